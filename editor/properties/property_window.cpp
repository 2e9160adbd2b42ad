#include "editor/properties/property_window.h"

#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/object_files.h"
#include "engine/ui/tree/modifier_keys.h"

namespace {

CPropertyWindow* s_pOpenWindow = nullptr;

} // namespace

CPropertyWindow::CPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory)
    : CJDialog(owner, object->GetClassInfo()->GetClassName())
    , m_pObject(object)
    , m_pFileContext(fileContext)
    , m_Editable(false)
    , m_KeepHistory(keepHistory)
    , m_Saved(false)
{
    s_pOpenWindow = this;
    // Shift held while it opens lets a read-only file be edited anyway.
    m_Editable = IsShiftHeld() || (fileContext != nullptr && CanSaveObject(fileContext));
}

CPropertyWindow::~CPropertyWindow()
{
    SaveAndLetGo();
}

void CPropertyWindow::Destroy()
{
    SaveAndLetGo();
    CJDialog::Destroy();
}

void CPropertyWindow::SaveAndLetGo()
{
    if (m_Saved)
        return;
    m_Saved = true;
    if (m_pFileContext != nullptr)
        SaveObject(m_pFileContext);
    if (s_pOpenWindow == this)
        s_pOpenWindow = nullptr;
}

CPropertyWindow* GetOpenPropertyWindow()
{
    return s_pOpenWindow;
}

bool IsPropertyWindowOpen()
{
    return s_pOpenWindow != nullptr;
}

void CloseOpenPropertyWindow()
{
    if (s_pOpenWindow != nullptr)
        s_pOpenWindow->Close();
}

CPropertyWindow* OpenPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory,
                                    bool atFront)
{
    CPropertyWindow* window = new CPropertyWindow(owner, object, fileContext, keepHistory);
    if (atFront)
        owner->AddChildFront(window, 0);
    else
        owner->AddChild(window, 0);
    return window;
}

void OpenObjectProperties(CObject* object, CObject* fileContext)
{
    CloseOpenPropertyWindow();
    if (CLevelEditorWindow* editor = GetLevelEditor())
        OpenPropertyWindow(editor, object, fileContext, true, true);
}

void OpenObjectPropertiesInEditor(CObject* object, CObject* fileContext)
{
    CloseOpenPropertyWindow();
    if (IsPropertyWindowOpen())
        CloseOpenPropertyWindow();
    if (CLevelEditorWindow* editor = GetLevelEditor())
        OpenPropertyWindow(editor, object, fileContext, true, true);
}
