/*
 * Builds the image browser and connects its folder list, grid and buttons. Control flows one way:
 * a chosen list goes through SetBrowsedList to ShowFolders, which selects the root folder; a
 * selected folder comes back through OnCommand to FillGrid; a cell selected in the grid leads to
 * SelectionChanged, and an opened one to Confirm. The folder list, its source and the grid must
 * all refer to the same tree, so ShowFolders replaces them together. Settings are read once in the
 * constructor and written by the handlers that change them.
 */
#include "editor/browsers/image_browser.h"

#include <algorithm>

#include "editor/browsers/browser_placement.h"
#include "editor/browsers/folder_only_source.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/split_bar.h"
#include "editor/properties/property_window.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/settings/settings.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window_font.h"

namespace {
CLocalizedString s_AutoLoad("Auto Load", "Image browser: load the pictures of the shown items one by one");
CLocalizedString s_LoadNow("Load Now", "Image browser: load every picture not loaded yet at once");
const char kSplitBarKey[] = "Split Bar Pos";
const char kPopupTreeKey[] = "Popup Tree";
const char kAutoLoadKey[] = "Auto Load";
constexpr int32_t kDefaultSplitBarX = 130;
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;
constexpr int32_t kCorner = 20;
constexpr int32_t kImageSelectorWidthUnits = 24;
constexpr int32_t kFolderListWidthUnits = 24;
constexpr int32_t kGridContentHeight = 2001;
// The toggle's captions: "<" until first used, then a triangle pointing
// down (folded) or left (beside the grid).
const char16_t kToggleFirst[] = u"<";
const char16_t* const kToggleFolded = DOWN_TRIANGLE;
const char16_t* const kToggleBeside = LEFT_TRIANGLE;

// The width the toggle needs for the widest of its captions inside its bevel.
int32_t WidestToggleCaptionRoom(const CJButton& toggle)
{
    int32_t widest = 0;
    for (const char16_t* caption : {kToggleFirst, kToggleFolded, kToggleBeside})
        widest = std::max(widest, GetFontTextWidth(toggle.GetFont(), CString(caption)));
    // Each side needs the bevel plus one pixel: a widest caption of 9 with a bevel of 2 gives 9 +
    // 2 * 3 = 15. Taking the widest of all captions keeps the width the same when the toggle
    // changes its text.
    return widest + 2 * (toggle.GetBevelWidth() + 1);
}
} // namespace

// The mode and the confirm text decide which controls exist. m_pListSelector stays null outside
// mode 1. m_pNameField and m_pConfirmButton are made together or not at all, so a test of the name
// field covers both.
CImageBrowser::CImageBrowser(CJWindow* parent, const CString& caption, int32_t mode, const char* confirmText,
                             CCommandCallback* confirmCommand, VirtualArray* list)
    : CJDialog(parent, caption)
    , m_pListSelector(nullptr)
    , m_pFolderList(nullptr)
    , m_pSplitBar(nullptr)
    , m_pGrid(nullptr)
    , m_pNameField(nullptr)
    , m_pConfirmButton(nullptr)
    , m_pConfirmCommand(confirmCommand)
    , m_pPopupTreeToggle(nullptr)
    , m_pAutoLoadBox(nullptr)
    , m_pLoadNowButton(nullptr)
    , m_pFolderTree(nullptr)
    , m_pFolderSource(nullptr)
    , m_pMaker(nullptr)
    , m_Initialised(0)
    , m_Top(0)
    , m_Left(0)
    , m_Mode(mode)
    , m_PopupTree(0)
{
    AddCloseBox();
    AddTransparencyToggle();
    AddResizeGrip();
    SetSize(kWidth, kHeight);
    MoveTo(kCorner, kCorner);

    CListRegistry& registry = GetListRegistry();
    // With no list given and none registered, list stays null and the browser opens empty.
    if (list == nullptr && registry.GetCount() != 0)
        list = registry.GetEntry(0).list;

    m_pFolderList = new CJListBox(this, static_cast<CTreeSource*>(nullptr), nullptr, kFolderListWidthUnits, false);
    CJWindow* first = m_pFolderList;
    if (mode == kWithListSelector)
    {
        m_pListSelector = new CJDropDown(this, &registry, kImageSelectorWidthUnits, nullptr);
        AddChild(m_pListSelector, place::TOP_LEFT);
        AddChild(m_pFolderList, place::BELOW_PREVIOUS, m_pListSelector);
        first = m_pListSelector;
        const int32_t listIndex = list != nullptr ? registry.IndexOf(list) : -1;
        // The grid does not exist yet, so this selection must not run through OnCommand, whose
        // handling of a chosen list uses m_pGrid. The list is browsed at the end of the
        // constructor instead.
        if (listIndex >= 0)
            m_pListSelector->SelectItem(listIndex, true);
    }
    else
        AddChild(m_pFolderList, place::TOP_LEFT);
    // The corner where the dialog placed its first control: the selector in mode 1, otherwise the
    // folder list.
    m_Top = first->GetRect().top;
    m_Left = first->GetRect().left;

    m_pAutoLoadBox = new CJCheckBox(this, &s_AutoLoad.GetText());
    AddChild(m_pAutoLoadBox, place::TOP_LEFT);
    m_pLoadNowButton = new CJButton(this, &s_LoadNow.GetText());
    AddChild(m_pLoadNowButton, place::RIGHT_OF_PREVIOUS, m_pAutoLoadBox);
    m_pSplitBar = new CSplitBar(this);
    AddChild(m_pSplitBar, place::RIGHT_OF_ANCHOR, first);
    m_pPopupTreeToggle = new CJButton(this, CString(kToggleFirst));
    AddChild(m_pPopupTreeToggle, place::RIGHT_OF_ANCHOR, m_pFolderList);
    // Never narrower than the split bar, even if the captions would fit in less.
    m_ToggleWidth = std::max(CSplitBar::kThickness, WidestToggleCaptionRoom(*m_pPopupTreeToggle));
    m_pPopupTreeToggle->SetWidth(m_ToggleWidth);
    m_pGrid = new CImageBrowserWindow(this);
    // At the front: the grid has the focus.
    AddChildFront(m_pGrid, place::RIGHT_OF_PREVIOUS, m_pSplitBar);
    m_pGrid->EnableScrollBars(true);
    m_pGrid->SetContentSize(m_pGrid->GetContentWidth(), kGridContentHeight);

    if (confirmText != nullptr)
    {
        m_pNameField = new CJStaticText(this, "");
        AddChild(m_pNameField, place::BELOW_ANCHOR, m_pGrid);
        m_pConfirmButton = new CJButton(this, confirmText);
        AddChild(m_pConfirmButton, place::RIGHT_OF_PREVIOUS, m_pNameField);
        // Nothing is selected yet; SelectionChanged enables it once an item cell is.
        m_pConfirmButton->SetEnabled(false);
        SetDefaultButton(m_pConfirmButton);
    }

    // Loaded before the settings are read, because SettingsSection prefers a placement name to the
    // caption.
    LoadBrowserPlacement(*this, caption.GetText());
    const CString section = SettingsSection();
    const char* file = GetEditorSettingsFileName();
    if (file != nullptr)
    {
        // A hand-edited position is held within the bar's range by the
        // layout below.
        m_pSplitBar->SetX(ReadSettingInt(file, section.GetText(), kSplitBarKey, kDefaultSplitBarX));
        // Any stored value but 0 counts as 1. Without a stored value the folders stand beside the
        // grid and auto load is on.
        m_PopupTree = ReadSettingInt(file, section.GetText(), kPopupTreeKey, 0) != 0 ? 1 : 0;
        m_pGrid->SetAutoLoad(ReadSettingInt(file, section.GetText(), kAutoLoadKey, 1) != 0);
    }
    else
        m_pSplitBar->SetX(kDefaultSplitBarX);
    // Taken from the grid rather than from the setting, so the box is also right when there is no
    // settings file.
    m_pAutoLoadBox->SetChecked(m_pGrid->IsAutoLoad() ? 1 : 0);

    // Set only when every control exists and the split bar has its position, just before the first
    // layout.
    m_Initialised = 1;
    LayOut();
    if (list != nullptr)
    {
        // A list that is not registered can still be browsed: it has no entry, so its maker is
        // null.
        CListRegistryEntry* entry = registry.FindEntry(list);
        SetBrowsedList(list->GetFolderTree(), entry != nullptr ? entry->referenceFactory : nullptr);
    }
}

CImageBrowser::~CImageBrowser()
{
    // Owned from construction on, whether or not the command was ever run.
    delete m_pConfirmCommand;
    // The folder list reads its source no more once the browser goes.
    delete m_pFolderSource;
}

CString CImageBrowser::SettingsSection() const
{
    // Reads and writes both go through this name, so a value is found again under the section it
    // was stored in.
    return HasPlacementName() ? GetPlacementName() : GetText();
}

void CImageBrowser::SetBrowsedList(CListFolderTree* tree, ReferenceFactory maker)
{
    // A null tree is accepted and leaves the grid without a list or a new-item request.
    VirtualArray* list = tree != nullptr ? tree->GetList() : nullptr;
    m_pGrid->SetNewItemRequest(list != nullptr ? list->CreateNewItemChooser() : nullptr);
    ShowFolders(tree, maker);
}

void CImageBrowser::ShowFolders(CListFolderTree* tree, ReferenceFactory maker)
{
    m_pMaker = maker;
    m_pFolderTree = tree;
    // The old source is kept until the folder list has been given the new one; deleted earlier,
    // the list would still point at freed memory.
    CFolderOnlySource* old = m_pFolderSource;
    m_pFolderSource = tree != nullptr ? new CFolderOnlySource(tree) : nullptr;
    m_pFolderList->SetSource(m_pFolderSource, nullptr, true);
    delete old;
    // The cells belong to the old list, so they go before the grid is given another.
    m_pGrid->Empty();
    m_pGrid->SetList(tree != nullptr ? tree->GetList() : nullptr, maker);
    if (tree != nullptr)
        m_pFolderList->SelectId(tree->GetRoot(), false);
    RefreshLoadNow();
}

void CImageBrowser::FillGrid()
{
    // With Ctrl held the folder's cells are added to those already shown. Alt is passed on to
    // FillFolder.
    if (!IsCtrlHeld())
        m_pGrid->Empty();
    // A negative id means that no folder is selected; the grid then stays as it is after the step
    // above.
    const int32_t node = m_pFolderList->GetSelectedId();
    if (m_pFolderTree != nullptr && node >= 0)
        m_pGrid->FillFolder(m_pFolderTree, node, IsAltHeld());
    RefreshLoadNow();
}

void CImageBrowser::RefreshLoadNow()
{
    // Only placeholders give the button something to do, so this is called after each step here
    // that may add or replace them.
    m_pLoadNowButton->SetEnabled(m_pGrid->HasPlaceholder());
}

void CImageBrowser::ShowItem(int32_t itemIndex)
{
    VirtualArray* list = m_pGrid->GetList();
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (m_pFolderTree == nullptr || list == nullptr || itemIndex < 0 ||
        static_cast<uint32_t>(itemIndex) >= list->GetCount())
        return;
    // The item's index serves as its handle in the tree, so its folder is simply its parent.
    const int32_t folder = m_pFolderTree->GetParent(itemIndex);
    m_pFolderList->ExpandPathTo(folder);
    m_pFolderList->SelectId(folder, false);
    // Searched for only after the folder is selected, since the cell exists once that selection
    // has filled the grid. If it is not found, the grid's selection is left alone.
    const int32_t cell = m_pGrid->FindItemCell(itemIndex);
    if (cell >= 0)
        m_pGrid->Select(cell);
    RefreshLoadNow();
}

void CImageBrowser::SelectItem(int32_t itemIndex)
{
    ShowItem(itemIndex);
}

int32_t CImageBrowser::GetSelectedItem() const
{
    const CImageBrowserItem* cell = m_pGrid->GetSelectedCell();
    // Folder cells are not singled out here; their -1 comes from GetItemIndex.
    return cell != nullptr ? cell->GetItemIndex() : -1;
}

void CImageBrowser::SelectionChanged()
{
    const CImageBrowserItem* cell = m_pGrid->GetSelectedCell();
    // A folder cell counts as no choice: the name is cleared and the confirm button disabled.
    const bool item = cell != nullptr && !cell->IsFolder();
    if (m_pNameField != nullptr)
    {
        m_pNameField->SetTextOnly(item ? cell->m_Label : CString());
        m_pConfirmButton->SetEnabled(item);
    }
    RefreshLoadNow();
}

// What opening a cell does depends on the cell first and the browser second. A folder is entered,
// a chooser runs its command and closes, and a plain browser opens the object's properties.
void CImageBrowser::Confirm()
{
    const CImageBrowserItem* cell = m_pGrid->GetSelectedCell();
    if (cell == nullptr)
        return;
    if (cell->IsFolder())
    {
        m_pFolderList->ExpandPathTo(cell->m_FolderNode);
        m_pFolderList->SelectId(cell->m_FolderNode, false);
        // Returns before the command, so opening a folder in a chooser neither confirms nor closes
        // it.
        return;
    }
    if (m_pConfirmCommand != nullptr)
    {
        // Runs before the close request, while the selection can still be read through
        // GetSelectedItem.
        m_pConfirmCommand->Execute();
        RequestClose();
        return;
    }
    VirtualArray* list = m_pGrid->GetList();
    // Items of a list that holds no objects have no properties to open, so nothing happens.
    if (list != nullptr && list->HoldsObjects())
    {
        CObject* object = list->GetItem(static_cast<uint32_t>(cell->GetItemIndex()));
        OpenObjectProperties(object, object);
    }
}

void CImageBrowser::TogglePopupTree()
{
    m_PopupTree = m_PopupTree != 0 ? 0 : 1;
    // Without a settings file the change still takes effect but is not stored.
    if (const char* file = GetEditorSettingsFileName())
        WriteSettingInt(file, SettingsSection().GetText(), kPopupTreeKey, m_PopupTree);
    // Follows the new state: going from 0 to 1 shows the down triangle, going back shows the left
    // one.
    m_pPopupTreeToggle->SetText(CString(m_PopupTree != 0 ? kToggleFolded : kToggleBeside));
    LayOut();
}

void CImageBrowser::SetAutoLoad(bool autoLoad)
{
    m_pGrid->SetAutoLoad(autoLoad);
    if (const char* file = GetEditorSettingsFileName())
        WriteSettingInt(file, SettingsSection().GetText(), kAutoLoadKey, autoLoad ? 1 : 0);
}

void CImageBrowser::OnCommand(CJWindow* source, int32_t code)
{
    // Code 1 reports a changed selection or position, code 0 a press or an opened cell. The grid
    // sends both, so source and code must be tested together. Whatever matches no branch goes to
    // the dialog.
    if (source == m_pFolderList && code == 1)
        FillGrid();
    else if (source == m_pSplitBar && code == 1)
    {
        // The left edge is stored because the constructor hands the value back to SetX.
        if (const char* file = GetEditorSettingsFileName())
            WriteSettingInt(file, SettingsSection().GetText(), kSplitBarKey, m_pSplitBar->GetRect().left);
        LayOut();
    }
    else if (source == m_pGrid && code == 1)
        SelectionChanged();
    else if (source == m_pListSelector && code == 1)
    {
        const int32_t selected = m_pListSelector->GetSelectedId();
        // The selected id is used as the registry index, so "none" and anything past the end are
        // turned away first.
        if (selected >= 0 && static_cast<uint32_t>(selected) < GetListRegistry().GetCount())
        {
            CListRegistryEntry& entry = GetListRegistry().GetEntry(static_cast<uint32_t>(selected));
            SetBrowsedList(entry.list->GetFolderTree(), entry.referenceFactory);
        }
    }
    else if (source == m_pPopupTreeToggle && code == 0)
        TogglePopupTree();
    else if (source == m_pAutoLoadBox && code == 0)
    {
        SetAutoLoad(m_pAutoLoadBox->GetChecked() != 0);
        RefreshLoadNow();
    }
    else if (source == m_pLoadNowButton && code == 0)
    {
        // The button is refreshed afterwards, as the placeholders it stands for may now be gone.
        m_pGrid->LoadEveryPlaceholder();
        RefreshLoadNow();
    }
    else if ((source == m_pConfirmButton || source == m_pGrid) && code == 0)
        Confirm();
    else
        CJDialog::OnCommand(source, code);
}

bool CImageBrowser::KeyDown(int32_t key)
{
    // The dialog has the first say, so Backspace and Escape get here only if it did not use them.
    if (CJDialog::KeyDown(key))
        return true;
    if (key == KEY_BACKSPACE)
    {
        const int32_t folder = m_pFolderList->GetSelectedId();
        // The root has no folder above it to go to. The key still counts as used there, so it does
        // not travel on.
        if (m_pFolderTree != nullptr && folder >= 0 && folder != m_pFolderTree->GetRoot())
            m_pFolderList->SelectId(m_pFolderTree->GetParent(folder), false);
        return true;
    }
    if (key == KEY_ESCAPE)
    {
        RequestClose();
        return true;
    }
    return false;
}

bool CImageBrowser::MouseWheel(int32_t steps, CPoint point)
{
    // Over the grid the wheel is reported as unused and kept from the dialog's own handling;
    // elsewhere the dialog decides.
    if (RectContains(m_pGrid->GetVisibleRect(), point))
        return false;
    return CJDialog::MouseWheel(steps, point);
}
