/*
 * Opens dialogs through function pointers filled in elsewhere, so this code needs no link to the
 * window toolkit, and manages what a request owns.
 */
#include "engine/object/libraries/new_object_request.h"

#include "engine/core/program/executable_command.h"

namespace {
// Set at compile time, so no start-up initialiser can run later and wipe makers already filled in.
constinit CFileNameDialogMakers s_Makers = {nullptr, nullptr};
} // namespace

CFileNameDialogMakers& GetFileNameDialogMakers()
{
    return s_Makers;
}

CFileNameRequest::~CFileNameRequest()
{
    // Members of a derived request are already destroyed here; the done command still exists.
    if (m_pWatcher != nullptr)
        m_pWatcher->RequestGone();
    delete m_pDoneCommand;
}

void CFileNameRequest::Unwatch(CFileNameRequestWatcher* watcher)
{
    if (m_pWatcher == watcher)
        m_pWatcher = nullptr;
}

void CFileNameRequest::SetCallback(CExecutableCommand* command)
{
    // Setting the same command again must not delete it and keep a dangling pointer.
    if (command == m_pDoneCommand)
        return;
    delete m_pDoneCommand;
    m_pDoneCommand = command;
}

CFileNameDialog* CFileNameRequest::OpenDialog(CJWindow* parent)
{
    if (s_Makers.MakeFileNameDialog == nullptr)
        return nullptr;
    return s_Makers.MakeFileNameDialog(parent, this);
}

CFileNameDialog* CNewObjectRequest::OpenDialog(CJWindow* parent)
{
    if (s_Makers.MakeNewObjectDialog == nullptr)
        return nullptr;
    return s_Makers.MakeNewObjectDialog(parent, this);
}
