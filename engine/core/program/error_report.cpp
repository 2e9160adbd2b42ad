#include "engine/core/program/error_report.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/main_window.h"
#include "engine/core/program/person_notices.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/platform/display/cursor.h"
#include "engine/platform/display/message_box.h"

static bool s_FatalExitInProgress = false;
static FatalExitHook s_FatalExitHook = nullptr;
static void (*s_FatalExitCleanup)() = nullptr;
static int s_RefusingDepth = 0;
static NoticeFor s_RefusedReportsFor = NoticeFor::Stderr;
static bool s_EndFatalExitsAtOnce = false;

void ShowErrorReport(const CString& title, const CString& text)
{
    // A person's file the caller sets aside and does without: the line says
    // which file, that nothing stopped, and what the reader found. What a
    // report says after its first paragraph is what to do once the game
    // has stopped, which it has not.
    if (s_RefusingDepth > 0)
    {
        const CFileName& file = CurrentFileName();
        CString line;
        if (file.IsEmpty())
        {
            line = "A file of yours";
        }
        else
        {
            line = "\"";
            line += TextOfFileName(file);
            line += "\"";
        }
        line += " could not be read, so the game goes on without it. What was wrong: ";
        const int32_t advice = text.Find("\r\n\r\n");
        CString found;
        line += advice >= 0 ? text.Left(found, static_cast<uint32_t>(advice)) : text;
        ShowDataNotice(line, s_RefusedReportsFor);
        return;
    }
    CString caption("\"VivuVarur Explanation\" - ");
    caption += title;

    // The game hides the system cursor while it draws its own; the player
    // needs the arrow to press OK.
    ShowArrowCursor();
    ShowPlatformMessageBox(GetMainWindow(), ShownAsUtf8(caption).c_str(), ShownAsUtf8(text).c_str());
    HideSystemCursor();
}

void ShowDataNotice(const CString& text, NoticeFor told, const CString& forPerson)
{
    const std::string line = ShownAsUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    if (told == NoticeFor::Person)
        KeepNoticeForPerson(forPerson.HasText() ? forPerson : text);
}

void ShowDataNoticeOnce(const CString& text, NoticeFor told, const CString& forPerson)
{
    static std::mutex lock;
    static std::set<std::string> toldTexts;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!toldTexts.insert(ShownAsUtf8(text)).second)
            return;
    }
    ShowDataNotice(text, told, forPerson);
}

void ShowSystemMessageBox(const CString& caption, const CString& text)
{
    ShowPlatformMessageBox(GetMainWindow(), ShownAsUtf8(caption).c_str(), ShownAsUtf8(text).c_str());
}

FatalExitHook SetFatalExitHook(FatalExitHook hook)
{
    FatalExitHook previous = s_FatalExitHook;
    s_FatalExitHook = hook;
    return previous;
}

void ExitAfterFatalError()
{
    constexpr int exitCode = -1;
    if (s_RefusingDepth > 0)
        throw RefusedReport();
    // The process goes on after a hook, so the flag stays down for it.
    if (s_FatalExitHook)
        s_FatalExitHook();
    s_FatalExitInProgress = true;
    if (s_FatalExitCleanup)
        s_FatalExitCleanup();
    if (s_EndFatalExitsAtOnce)
    {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    std::exit(exitCode);
}

void EndFatalExitsAtOnce()
{
    s_EndFatalExitsAtOnce = true;
}

void SetFatalExitCleanup(void (*cleanup)())
{
    s_FatalExitCleanup = cleanup;
}

bool IsFatalExitInProgress()
{
    return s_FatalExitInProgress;
}

NoticeFor EnterRefusingReports(NoticeFor told)
{
    s_RefusingDepth++;
    const NoticeFor outer = s_RefusedReportsFor;
    s_RefusedReportsFor = told;
    return outer;
}

void LeaveRefusingReports(NoticeFor outerTold)
{
    s_RefusingDepth--;
    s_RefusedReportsFor = outerTold;
}

bool IsRefusingReports()
{
    return s_RefusingDepth > 0;
}

NoticeFor NoticeForFileBeingRead()
{
    return s_RefusedReportsFor;
}
