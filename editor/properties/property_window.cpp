#include "editor/properties/property_window.h"

#include "editor/properties/property_history.h"
#include "editor/properties/property_window_caption.h"
#include "editor/properties/property_window_extra.h"
#include "editor/properties/property_window_page.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/object_files.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/toolkit_state.h"

namespace {
CPropertyWindow* s_pOpenWindow = nullptr;

CLocalizedString s_BackCaption("Back", "The button of the property window that goes back to the object shown before");
CLocalizedString s_SaveRefused("Your changes to %s could not be saved: %s.",
                               "The property window could not write the edited object's file; the first %s is the "
                               "file, the second the system's reason");
CLocalizedString s_MessageTitle("Properties",
                                "The title of the property window's message boxes: an object not saved, a choice "
                                "refused");

CLocalizedString s_RoundComesWithTheGame("This round comes with the game and cannot be changed.",
                                         "Over the greyed properties of a round the game installed");
CLocalizedString s_FileComesWithTheGame("This file comes with the game and cannot be changed.",
                                        "Over the greyed properties of an object of a file the game installed");

const char* const PLACEMENT_NAME = "Property Window";
// Placement codes of the toolkit.
// The fourth mouse button goes back, as in browsers.
constexpr int32_t BACK_MOUSE_BUTTON = 3;
// The tallest page and window leave this much of the screen free.
constexpr int32_t SCREEN_ROOM = 40;
} // namespace

CPropertyWindow::CPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory)
    : CJDialog(owner, object->GetClassInfo()->GetClassName())
    , m_pObject(object)
    , m_pFileContext(fileContext)
{
    CPropertyHistory& history = CPropertyHistory::Get();
    if (!keepHistory)
        history.Clear();
    history.StartAgainAt(object);
    int32_t tab = 0;
    int32_t scroll = 0;
    CPropertyHistoryEntry* newest = history.GetNewest();
    if (newest != nullptr && newest->m_pObject == object)
    {
        tab = newest->m_Tab;
        scroll = newest->m_Scroll;
    }
    else
        history.Append(object, fileContext);

    SetTransparent(false);
    LoadPlacement(PLACEMENT_NAME, false);
    AddCloseBox();
    AddTransparencyToggle();
    AddResizeGrip();
    s_pOpenWindow = this;

    // Shift held while it opens lets a read-only file be edited anyway.
    m_Editable = IsShiftHeld() || fileContext == nullptr || CanSaveObject(fileContext);
    const int32_t fontHeight = m_pFont != nullptr ? m_pFont->GetHeight() : 0;
    m_Margin = fontHeight / 5 * 2;
    m_BevelWidth = m_Margin;

    BuildEditMenu();
    CFileName fileName;
    if (fileContext != nullptr)
        GetObjectFileName(fileContext, fileName);
    m_pTabControl = new CJTabControl(this);
    // Opened by a key, a double click or a menu row, or paged, the window
    // takes the keys but chooses no box: the next key typed must not
    // replace a name or a position the person never pointed at.
    m_pTabControl->SetPagesShownUnchosen(true);
    // Tab walks the rows of the page shown, as ever: Enter and Space on a
    // row are the row's.
    m_pTabControl->SetTabsWalkedByKeys(false);
    CreateEditors();
    for (uint32_t i = 0; i < m_Pages.GetCount(); i++)
        if (m_Pages[i]->m_pFirstLabel != nullptr)
            EqualizeWidths(m_Pages[i]->m_pFirstLabel, m_Pages[i]->m_pLastLabel, 0);
    AssignAutoHotkeys();
    CreateControls();
    AssignAutoHotkeys();
    object->AddCustomEditorControls(this);
    ScrollTallPages();
    AddPagesToTabs(tab, scroll);
    const bool toldWhy = AddReadOnlyNotice();
    AddChild(m_pTabControl, m_pMenuBar != nullptr || toldWhy ? place::BELOW_PREVIOUS : place::TOP_LEFT);
    if (history.GetCount() > 1)
        AddBackButton();
    // Shown whatever the stored placement says: a window that was hidden
    // under a target picker when it closed must not come back invisible.
    Show(true, false);
    BringToFront(m_pTabControl);
    TellEditorsOpened();
    MakeCaption(fileName);
    if (GetHeight() > GetHeightLimit())
        SetHeight(GetHeightLimit());
}

CPropertyWindow::~CPropertyWindow()
{
    for (uint32_t i = m_Editors.GetCount(); i-- > 0;)
        delete m_Editors[i];
    for (uint32_t i = m_Pages.GetCount(); i-- > 0;)
        delete m_Pages[i];
    for (uint32_t i = m_Extras.GetCount(); i-- > 0;)
        delete m_Extras[i];
}

// Whichever way the window goes (closed, or taken along with its owner),
// the close's work runs while the pages still exist.
void CPropertyWindow::TearDown()
{
    SaveAndLetGo();
    // A page asked for after the tabs were made never joined the tree.
    for (uint32_t i = 0; i < m_Pages.GetCount(); i++)
        if (m_Pages[i]->m_pPage->GetParent() == nullptr)
            m_Pages[i]->m_pPage->Destroy();
    CJDialog::TearDown();
}

int32_t CPropertyWindow::GetHeightLimit()
{
    CScreenWindow* root = GetToolkitState().m_pScreenWindow;
    return (root != nullptr ? root->GetHeight() : 0) - SCREEN_ROOM;
}

void CPropertyWindow::CreateEditors()
{
    const CClassInfo* classInfo = m_pObject->GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
    {
        const Property* property = classInfo->GetProperty(i);
        if (property->GetEditorMode() != EDITOR_HIDDEN)
            property->CreateEditor(this, m_pObject, property, property->GetName());
    }
}

void CPropertyWindow::CreateControls()
{
    for (uint32_t i = 0; i < m_Editors.GetCount(); i++)
    {
        PropertyEditor* editor = m_Editors[i];
        const bool enabled = m_Editable && editor->GetProperty()->GetEditorMode() != EDITOR_READ_ONLY;
        if (CJWindow* label = editor->GetLabelWindow())
        {
            label->GetParent()->SendToBack(label);
            label->SetEnabled(enabled);
        }
        editor->CreateControl(enabled);
    }
}

void CPropertyWindow::ScrollTallPages()
{
    const int32_t limit = GetHeightLimit();
    for (uint32_t i = 0; i < m_Pages.GetCount(); i++)
    {
        CJWindow* page = m_Pages[i]->m_pPage;
        if (page->GetHeight() <= limit)
            continue;
        page->SetContentSize(page->GetContentWidth(), page->GetHeight());
        page->SetHeight(limit);
        page->EnableScrollBars(true);
        page->UpdateScrollBars();
    }
}

void CPropertyWindow::AddPagesToTabs(int32_t tab, int32_t scroll)
{
    for (uint32_t i = 0; i < m_Pages.GetCount(); i++)
        m_pTabControl->AddPage(m_Pages[i]->m_pPage);
    if (m_pTabControl->GetPageCount() == 0)
        return;
    m_pTabControl->SelectPage(tab);
    if (CJWindow* page = m_pTabControl->GetPage(m_pTabControl->GetCurrentPage()))
        page->SetScrollY(scroll);
}

// Greyed fields alone say nothing of why: a window that cannot save its
// file says so above its pages.
bool CPropertyWindow::AddReadOnlyNotice()
{
    if (m_Editable)
        return false;
    const CString& why =
        IsEditedRoundFile(m_pFileContext) ? s_RoundComesWithTheGame.GetText() : s_FileComesWithTheGame.GetText();
    m_pReadOnlyNotice = new CJStaticText(this, why);
    AddChild(m_pReadOnlyNotice, m_pMenuBar != nullptr ? place::BELOW_PREVIOUS : place::TOP_LEFT);
    return true;
}

void CPropertyWindow::AddBackButton()
{
    CString caption("&");
    caption.Append(CString(LEFT_TRIANGLE));
    caption.Append(" ");
    caption.Append(s_BackCaption.GetText());
    m_pBackButton = new CJButton(this, caption);
    AddChild(m_pBackButton, place::AT, nullptr, 0, 0);
    m_pBackButton->SetHotkeyChar(KEY_LEFT);
    m_pBackButton->MoveTo(2, 2);
}

void CPropertyWindow::TellEditorsOpened()
{
    m_pObject->OnEditorOpened(this);
    const CClassInfo* classInfo = m_pObject->GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
    {
        const Property* property = classInfo->GetProperty(i);
        if (property->GetEditorMode() != EDITOR_HIDDEN)
            property->OnEditorOpened(this, m_pObject);
    }
}

void CPropertyWindow::MakeCaption(const CFileName& fileName)
{
    SetText(MakePropertyWindowCaption(fileName, m_pObject->GetClassInfo()->GetClassName()));
}

void CPropertyWindow::Destroy()
{
    SaveAndLetGo();
    CJDialog::Destroy();
}

// The close's visible work, done once, at the close itself rather than when
// the toolkit frees the window: whoever closed it may open the next window
// in the same pass and must find the history and placement up to date.
void CPropertyWindow::SaveAndLetGo()
{
    if (m_Closed)
        return;
    m_Closed = true;
    CFileName fileName;
    const bool hasFile = m_pFileContext != nullptr && GetObjectFileName(m_pFileContext, fileName);
    // The edits stay on the object for the session; the user must hear
    // that they did not reach the file.
    const SaveResult saved = hasFile ? SaveObject(m_pFileContext) : SaveResult::Saved();
    if (!saved && m_Editable && m_pParent != nullptr && !m_pParent->IsDying())
    {
        CString text = DescribeSaveFailure(s_SaveRefused, fileName, saved);
        AddWhereTheRoundCanBeKept(text, m_pFileContext);
        ShowMessage(text);
    }
    CPropertyHistoryEntry* newest = CPropertyHistory::Get().GetNewest();
    if (newest != nullptr && newest->m_pObject == m_pObject && m_pTabControl != nullptr)
    {
        newest->m_Tab = m_pTabControl->GetCurrentPage() < 0 ? 0 : m_pTabControl->GetCurrentPage();
        CJWindow* page = m_pTabControl->GetPage(m_pTabControl->GetCurrentPage());
        const CWindowScrollState* scroll = page != nullptr ? page->FindScrollState() : nullptr;
        newest->m_Scroll = scroll != nullptr ? scroll->m_ScrollY : 0;
    }
    CPropertyHistory::Get().End();
    if (s_pOpenWindow == this)
        s_pOpenWindow = nullptr;
}

void CPropertyWindow::GoBack()
{
    CPropertyHistory& history = CPropertyHistory::Get();
    if (history.GetCount() < 2 || !IsVisible())
        return;
    history.DropNewest();
    const CPropertyHistoryEntry previous = *history.GetNewest();
    OpenObjectProperties(previous.m_pObject, previous.m_pFileContext);
}

bool CPropertyWindow::OnButton(CJWindow* source, int32_t code)
{
    if (source != nullptr && source == m_pBackButton && code == 0)
    {
        GoBack();
        return true;
    }
    PropertyEditor* taker = nullptr;
    if (OfferToEditors(source, code, taker))
    {
        ShowChangeInTheEditor(taker);
        return true;
    }
    CJDialog::OnCommand(source, code);
    return false;
}

bool CPropertyWindow::OfferToEditors(CJWindow* source, int32_t code, PropertyEditor*& taker)
{
    for (uint32_t i = 0; i < m_Extras.GetCount(); i++)
        if (m_Extras[i]->OnControlEvent(source, code))
            return true;
    for (uint32_t i = 0; i < m_Editors.GetCount(); i++)
    {
        if (m_Editors[i]->OnControlEvent(source, code))
        {
            taker = m_Editors[i];
            return true;
        }
    }
    return false;
}

void CPropertyWindow::OnCommand(CJWindow* source, int32_t code)
{
    OnButton(source, code);
}

bool CPropertyWindow::MouseDown(int32_t button, CPoint point)
{
    if (button != BACK_MOUSE_BUTTON)
        return CJDialog::MouseDown(button, point);
    GoBack();
    return true;
}

bool CPropertyWindow::KeyDown(int32_t key)
{
    if (CJDialog::KeyDown(key))
        return true;
    if (key == KEY_ESCAPE)
    {
        Close();
        return true;
    }
    return RefuseTypingWithNoBoxChosen(key) || RefuseTypingIntoGreyedField(key);
}

// The page has the keys and no box of it was chosen yet: what is typed has
// nowhere to go, and is refused rather than run as a hotkey letter that
// would choose a box for the next key to replace.
bool CPropertyWindow::RefuseTypingWithNoBoxChosen(int32_t key)
{
    const CJWindow* focused = FindFocusedLeaf();
    if (focused == this || !focused->KeepsKeysFromChildren() || !IsTypedKey(key))
        return false;
    PlayToolkitSound("Player Error.wav");
    return true;
}

// A greyed field keeps the keys but takes no typing: what is typed into it
// is refused there, never passed on as a letter key of the level editor
// behind ("a" would open a browser, "x" close windows).
bool CPropertyWindow::RefuseTypingIntoGreyedField(int32_t key)
{
    const CJWindow* focused = FindFocusedLeaf();
    if (focused == this || focused->IsEnabled() || !IsTypedKey(key))
        return false;
    // A field greyed in a window that may change its object is read-only by
    // its kind, not by its file: the page about the round would be untrue.
    if (m_Editable)
        PlayToolkitSound("Player Error.wav");
    else
        RefuseChange();
    return true;
}

// The focused control takes its own clipboard keys (an edit box its text);
// the controls merely shown do not, so a key meant for the level editor
// behind reaches it while nothing here has the focus.
bool CPropertyWindow::ClipboardToFocusOrCurrentEditor(bool (CJWindow::*control)(bool),
                                                      bool (PropertyEditor::*editor)(bool), bool doIt)
{
    CJWindow* focused = FindFocusedLeaf();
    // A page that keeps the keys from its boxes lends none of them its
    // clipboard: no box was chosen.
    if (focused != this && !focused->KeepsKeysFromChildren() && (focused->*control)(doIt))
        return true;
    if (m_pTabControl == nullptr || m_pTabControl->GetPageCount() == 0)
        return false;
    PropertyEditor* current = FindEditorOnCurrentPage();
    return current != nullptr && (current->*editor)(!doIt);
}

// The greyed editors take no typing, but the clipboard keys reach the
// current one all the same: asked only whether it would act, it changes
// nothing, and its change is refused.
bool CPropertyWindow::ChangeFromClipboard(bool (CJWindow::*control)(bool), bool (PropertyEditor::*editor)(bool),
                                          bool doIt)
{
    if (m_Editable || !doIt)
    {
        const bool changed = ClipboardToFocusOrCurrentEditor(control, editor, doIt);
        if (changed && doIt)
            ShowChangeInTheEditor(FindEditorOnCurrentPage());
        return changed;
    }
    if (!ClipboardToFocusOrCurrentEditor(control, editor, false))
        return false;
    RefuseChange();
    return true;
}

// A brick of the edited round is refused as the round's other edits are,
// with the page that says why; another file's window says why above its
// pages, and the refusal only sounds.
void CPropertyWindow::RefuseChange()
{
    CLevelEditorWindow* editor = GetLevelEditor();
    if (editor != nullptr && IsEditedRoundFile(m_pFileContext))
        editor->RefuseEdit();
    else
        PlayToolkitSound("Player Error.wav");
}

// The level editor behind lays its round out again around the changed
// value, so that a brick's new style or a round's new name shows at once
// rather than when the round is next laid out for another reason.
void CPropertyWindow::ShowChangeInTheEditor(PropertyEditor* changed)
{
    if (CLevelEditorWindow* editor = GetLevelEditor())
        editor->ShowChangedValues(changed);
}

void CPropertyWindow::ShowMessage(const CString& text)
{
    ShowMessageBox(this, s_MessageTitle.GetText(), text);
}

// A clipboard key typed here that neither the focused control nor the
// current row takes is refused with the toolkit's sound and changes
// nothing: the person hears that it did nothing, and it goes no further.
bool CPropertyWindow::RefuseClipboardKeyNotTaken(bool taken, bool doIt)
{
    if (taken || !doIt || !IsFocused())
        return taken;
    PlayToolkitSound("Player Error.wav");
    return true;
}

bool CPropertyWindow::Cut(bool doIt)
{
    return RefuseClipboardKeyNotTaken(ChangeFromClipboard(&CJWindow::Cut, &PropertyEditor::Cut, doIt), doIt);
}

bool CPropertyWindow::Copy(bool doIt)
{
    return RefuseClipboardKeyNotTaken(ClipboardToFocusOrCurrentEditor(&CJWindow::Copy, &PropertyEditor::Copy, doIt),
                                      doIt);
}

bool CPropertyWindow::Paste(bool doIt)
{
    return RefuseClipboardKeyNotTaken(ChangeFromClipboard(&CJWindow::Paste, &PropertyEditor::Paste, doIt), doIt);
}

bool CPropertyWindow::Delete(bool doIt)
{
    return RefuseClipboardKeyNotTaken(ChangeFromClipboard(&CJWindow::Delete, &PropertyEditor::Clear, doIt), doIt);
}

void CPropertyWindow::Update(float step)
{
    CJDialog::Update(step);
    if (m_Closed)
        return;
    PropertyEditor* current = FindEditorOnCurrentPage();
    if (current == m_pCurrentEditor)
        return;
    m_pCurrentEditor = current;
    for (uint32_t i = 0; i < m_Editors.GetCount(); i++)
        m_Editors[i]->OnControlEvent(this, 1);
    for (uint32_t i = 0; i < m_Extras.GetCount(); i++)
        m_Extras[i]->OnControlEvent(this, 1);
}

void CPropertyWindow::SetRect(const CRect& rect)
{
    CJDialog::SetRect(rect);
    const int32_t width = GetWidth() - 2 * m_Margin;
    if (m_pMenuBar != nullptr && m_pMenuBar->GetWidth() != width)
        m_pMenuBar->SetWidth(width);
    if (m_pTabControl != nullptr && m_pTabControl->GetParent() == this)
    {
        const int32_t height = GetHeight() - m_pTabControl->GetRect().top - m_Margin;
        if (m_pTabControl->GetWidth() != width || m_pTabControl->GetHeight() != height)
            m_pTabControl->SetSize(width, height);
    }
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

namespace {
// The open window closes for the one about to open in its place, whose
// "Back" leads to it.
void CloseOpenPropertyWindowForNext()
{
    if (s_pOpenWindow == nullptr)
        return;
    s_pOpenWindow->Close();
    CPropertyHistory::Get().GoOn();
}
} // namespace

CPropertyWindow* OpenPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory)
{
    CPropertyWindow* window = new CPropertyWindow(owner, object, fileContext, keepHistory);
    owner->AddChildFront(window, 0);
    return window;
}

namespace {
// The level editor, else the window the open inspector stands in (a tool
// tree without the editor).
CJWindow* FindInspectorOwner()
{
    if (CLevelEditorWindow* editor = GetLevelEditor())
        return editor;
    return s_pOpenWindow != nullptr ? s_pOpenWindow->GetParent() : nullptr;
}
} // namespace

void OpenObjectProperties(CObject* object, CObject* fileContext)
{
    // A library item whose file does not read has no object to show; the
    // reader told the person why as it met the file.
    if (object == nullptr)
    {
        PlayToolkitSound("Player Error.wav");
        return;
    }
    CJWindow* owner = FindInspectorOwner();
    CloseOpenPropertyWindowForNext();
    if (owner != nullptr)
        OpenPropertyWindow(owner, object, fileContext, true);
}

void OpenObjectPropertiesInEditor(CObject* object, CObject* fileContext)
{
    CJWindow* owner = FindInspectorOwner();
    CloseOpenPropertyWindowForNext();
    if (IsPropertyWindowOpen())
        CloseOpenPropertyWindowForNext();
    if (owner != nullptr)
        OpenPropertyWindow(owner, object, fileContext, true);
}

PropertyEditor* FindOpenPropertyEditor(const void* object, const Property* property, int32_t n)
{
    if (s_pOpenWindow == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < s_pOpenWindow->GetEditorCount(); i++)
    {
        PropertyEditor* editor = s_pOpenWindow->GetEditor(i);
        if (editor->GetObject() == object && editor->GetProperty() == property && n-- == 0)
            return editor;
    }
    return nullptr;
}
