/*
 * Shows the items of one registered list and lets the user open or create them. A change in the
 * selector leads to FillItems, which replaces the new-item request and then has ShowItems refresh
 * the rows and both buttons. OnCommand turns presses into OpenSelectedItem or CreateNewItem, and a
 * created item comes back through the request's callback to AddCreatedItem. SetRect depends on two
 * distances that the constructor measures once its controls are laid out.
 */
#include "editor/browsers/list_browser.h"

#include "editor/browsers/browser_placement.h"
#include "editor/browsers/new_item_dialog.h"
#include "editor/browsers/registry_list_choice.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CLocalizedString s_ListBrowserTitle("List Browser", "Editor dialog: every registered list and its items");
CLocalizedString s_Edit("Edit", "Browser button: open the selected item in the property window");
CLocalizedString s_New("New", "Browser button: create a new item in the selected list");
constexpr int32_t kListSelectorWidthUnits = 100;
constexpr uint32_t kListItemRows = 15;
// ArrangeRow's gap meaning the dialog's own spacing.
constexpr int32_t kOwnSpacing = -999;
constexpr int32_t kNarrowestList = 10;
constexpr int32_t kListBrowserLowestList = 29;
constexpr int32_t kListNarrowestSelector = 30;
} // namespace

CListBrowser::CListBrowser(CJWindow* parent)
    : CJDialog(parent, s_ListBrowserTitle.GetText())
    , m_pListSelector(nullptr)
    , m_pItemList(nullptr)
    , m_pEditButton(nullptr)
    , m_pNewButton(nullptr)
    , m_ListBottomSpace(0)
    , m_ButtonBottomSpace(0)
    , m_pNewItemRequest(nullptr)
    , m_pSelectedList(nullptr)
{
    AddCloseBox();
    AddTransparencyToggle();
    AddResizeGrip();
    m_pListSelector = new CJDropDown(this, &GetListRegistry(), kListSelectorWidthUnits, nullptr);
    AddChild(m_pListSelector, place::TOP_LEFT);
    // The title doubles as the settings section. This selection sends no command, so FillItems has
    // to be called below, once the item list and the buttons it uses exist.
    SelectStoredList(m_pListSelector, GetText());
    m_pItemList = new CJListBox(this, static_cast<CTreeSource*>(nullptr), nullptr, kListSelectorWidthUnits, true);
    m_pItemList->SetVisibleRows(kListItemRows);
    m_pItemList->SetWidth(m_pListSelector->GetWidth());
    AddChild(m_pItemList, place::BELOW_PREVIOUS, m_pListSelector);
    m_pEditButton = new CJButton(this, &s_Edit.GetText());
    AddChild(m_pEditButton, place::CENTRED_BELOW_PREVIOUS, m_pItemList);
    m_pNewButton = new CJButton(this, &s_New.GetText());
    AddChild(m_pNewButton, place::RIGHT_OF_PREVIOUS, m_pEditButton);
    ArrangeRow(m_pEditButton, m_pNewButton, 0, false, true, kOwnSpacing);
    SetDefaultButton(m_pEditButton);
    // Taken from the layout as built, before a loaded placement can change the size. In a dialog
    // 300 high, a list ending at 260 and buttons starting at 268 give 40 and 32. The second value
    // also switches on the layout in SetRect, so it must come last.
    m_ListBottomSpace = GetHeight() - m_pItemList->GetRect().bottom;
    m_ButtonBottomSpace = GetHeight() - m_pEditButton->GetRect().top;
    FillItems();
    BringToFront(m_pItemList);
    LoadBrowserPlacement(*this, GetText().GetText());
}

CListBrowser::~CListBrowser()
{
    delete m_pNewItemRequest;
}

void CListBrowser::ShowItems()
{
    m_pSelectedList = GetChosenList(m_pListSelector);
    ShowListItems(m_pItemList, m_pSelectedList);
    m_pEditButton->SetEnabled(m_pSelectedList != nullptr && m_pSelectedList->HoldsObjects());
    m_pNewButton->SetEnabled(m_pNewItemRequest != nullptr);
}

void CListBrowser::FillItems()
{
    VirtualArray* list = GetChosenList(m_pListSelector);
    delete m_pNewItemRequest;
    // The request belongs to this dialog and to one list, so a change of list replaces it. It has
    // to be settled before ShowItems, which enables New by it.
    m_pNewItemRequest = list != nullptr ? list->CreateNewItemChooser() : nullptr;
    ShowItems();
}

void CListBrowser::CreateNewItem()
{
    if (m_pNewItemRequest == nullptr)
        return;
    AimNewItemRequest(m_pNewItemRequest, m_pItemList, m_pSelectedList);
    m_pNewItemRequest->SetCallback(new CMemberCommand(this, [this] { AddCreatedItem(); }));
    OpenNewItemDialog(*this, m_pNewItemRequest);
}

void CListBrowser::AddCreatedItem()
{
    const int32_t index = m_pSelectedList->AddFromRequest(m_pNewItemRequest);
    // The request stays: its dialog is still finishing with it.
    ShowItems();
    // The index is looked for among the rows, so the selection has to follow the refresh.
    m_pItemList->SelectId(index, false);
}

void CListBrowser::OnCommand(CJWindow* source, int32_t code)
{
    if ((source == m_pEditButton || source == m_pItemList) && code == 0)
        OpenSelectedItem(m_pItemList, m_pSelectedList);
    else if (source == m_pNewButton && code == 0)
        CreateNewItem();
    else if (source == m_pListSelector && code == 1)
    {
        StoreSelectedList(m_pListSelector, GetText());
        FillItems();
    }
    else
        CJDialog::OnCommand(source, code);
}

bool CListBrowser::KeyDown(int32_t key)
{
    // The base class has first call on the key: Escape reaches HandleBrowserKey only if the dialog
    // left it unused.
    return CJDialog::KeyDown(key) || HandleBrowserKey(*this, key);
}

void CListBrowser::SetRect(const CRect& rect)
{
    CJDialog::SetRect(rect);
    if (m_ButtonBottomSpace == 0)
        return;
    const int32_t width = GetWidth() - GetMargin() - m_pItemList->GetRect().left;
    if (width > kNarrowestList && width != m_pItemList->GetWidth())
        m_pItemList->SetWidth(width);
    // With spaces of 40 and 32, a dialog grown to 400 with the list's top at 30 gives a list of
    // 400 - 30 - 40 = 330 and buttons at 400 - 32 = 368. A height of 29 or less leaves the list as
    // it was, while the buttons still move.
    const int32_t height = GetHeight() - m_pItemList->GetRect().top - m_ListBottomSpace;
    if (height > kListBrowserLowestList && height != m_pItemList->GetHeight())
        m_pItemList->SetHeight(height);
    // The selector stops shrinking before the list does: at a width of 20 the list follows and the
    // selector keeps its last width.
    if (width > kListNarrowestSelector && width != m_pListSelector->GetWidth())
        m_pListSelector->SetWidth(width);
    const int32_t buttonTop = GetHeight() - m_ButtonBottomSpace;
    m_pEditButton->SetY(buttonTop);
    m_pNewButton->SetY(buttonTop);
    ArrangeRow(m_pEditButton, m_pNewButton, 0, false, true, kOwnSpacing);
}
