/*
 * Builds a dialog with a list selector and an item list in the middle, the items that refer to the
 * selected one above, and those it refers to below. Selecting an item runs ShowDependencies, which
 * fills two visitors: m_Upward by scanning the objects of every list that holds objects,
 * m_Downward by visiting the selected object alone. The result lists show the visitors' own rows,
 * and opening a result selects that item and searches again. m_pSelectedList is the list the item
 * rows belong to, and FillItems keeps it in step with the selector.
 */
#include "editor/browsers/asset_dependency_browser.h"

#include <algorithm>

#include "editor/browsers/browser_placement.h"
#include "editor/browsers/registry_list_choice.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/pump_system_events.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/window_font.h"

namespace {
CLocalizedString s_DependencyTitle("Asset Dependency Browser",
                                   "Editor dialog: what refers to an item, and what the item refers to");
CLocalizedString s_EditItem("Edit", "Browser button: open the selected item in the property window");
// The column titles carry no comment for the translators.
CLocalizedString s_TypeColumn("Type");
CLocalizedString s_NameColumn("Name");
CLocalizedString s_PropertyColumn("Property");
CLocalizedString s_PathColumn("Path");
// Room for a row's list, name and property whole with a third of the list
// left for its path.
constexpr int32_t kResultWidth = 700;
constexpr int32_t kTypeWidth = 120;
constexpr int32_t kNameWidth = 120;
constexpr int32_t kPropertyWidth = 90;
constexpr int32_t kPathWidth = 190;
constexpr uint32_t kTypeColumn = 0;
constexpr uint32_t kNameColumn = 1;
constexpr uint32_t kPropertyColumn = 2;
constexpr uint32_t kPathColumn = 3;
// The list, the name and the property are a word or a few: their columns
// grow to hold them whole, up to this share of the list; a longer name
// and the paths show their start.
constexpr int32_t kWidestShortColumnShare = 3;
// Between a field's end and the next column's line.
constexpr int32_t kFieldGap = 2;

constexpr uint32_t kResultRows = 9;
constexpr uint32_t kItemRows = 7;
constexpr int32_t kSelectorWidthUnits = 40;
constexpr int32_t kResultWidthUnits = 100;
// SetRect resizes a child only to sizes above these limits; at or below them the child keeps the
// size it had.
constexpr int32_t kNarrowest = 10;
constexpr int32_t kLowestList = 29;
constexpr int32_t kNarrowestSelector = 30;
} // namespace

CAssetDependencyBrowser::CAssetDependencyBrowser(CJWindow* parent)
    : CJDialog(parent, s_DependencyTitle.GetText())
    , m_pUpperHeader(nullptr)
    , m_pReferencedBy(nullptr)
    , m_pLowerHeader(nullptr)
    , m_pReferences(nullptr)
    , m_pListSelector(nullptr)
    , m_pItemList(nullptr)
    , m_pEditButton(nullptr)
    , m_ListBottomSpace(0)
    , m_ButtonBottomSpace(0)
    , m_pSelectedList(nullptr)
    , m_WidthsSaved(false)
{
    AddCloseBox();
    AddTransparencyToggle();
    AddResizeGrip();
    // Each child from here on is placed relative to one added before it, so the order of creation
    // is also the layout from top to bottom.
    m_pUpperHeader = MakeHeader();
    AddChild(m_pUpperHeader, place::TOP_LEFT);
    m_pReferencedBy = MakeResultList(m_Upward, m_pUpperHeader);
    AddChild(m_pReferencedBy, place::BELOW_PREVIOUS, m_pUpperHeader, DEFAULT_GAP, 0);
    m_pListSelector = new CJDropDown(this, &GetListRegistry(), kSelectorWidthUnits, nullptr);
    AddChild(m_pListSelector, place::BELOW_PREVIOUS, m_pReferencedBy);
    SelectStoredList(m_pListSelector, GetText());
    m_pItemList = new CJListBox(this, static_cast<CTreeSource*>(nullptr), nullptr, kSelectorWidthUnits, true);
    m_pItemList->SetVisibleRows(kItemRows);
    m_pItemList->SetWidth(m_pListSelector->GetWidth());
    AddChild(m_pItemList, place::BELOW_PREVIOUS, m_pListSelector);
    m_pLowerHeader = MakeHeader();
    AddChild(m_pLowerHeader, place::BELOW_PREVIOUS, m_pItemList);
    m_pReferences = MakeResultList(m_Downward, m_pLowerHeader);
    AddChild(m_pReferences, place::BELOW_PREVIOUS, m_pLowerHeader, DEFAULT_GAP, 0);
    m_pEditButton = new CJButton(this, &s_EditItem.GetText());
    AddChild(m_pEditButton, place::CENTRED_BELOW_PREVIOUS, m_pReferences);
    SetDefaultButton(m_pEditButton);
    // Distances from the dialog's bottom edge, taken at the opening layout. They must be measured
    // before the stored placement is loaded, since SetRect uses them to fit the children to a new
    // size.
    m_ListBottomSpace = GetHeight() - m_pReferences->GetRect().bottom;
    m_ButtonBottomSpace = GetHeight() - m_pEditButton->GetRect().top;
    FillItems();
    BringToFront(m_pItemList);
    LoadBrowserPlacement(*this, GetText().GetText());
    // Both headers load the widths that the upper one saved, so their columns start out aligned.
    m_pUpperHeader->LoadColumnWidths();
    m_pLowerHeader->LoadColumnWidths();
}

CAssetDependencyBrowser::~CAssetDependencyBrowser()
{
    SaveColumnWidths();
}

void CAssetDependencyBrowser::TearDown()
{
    // Before the children go: the headers are among them.
    SaveColumnWidths();
    CJDialog::TearDown();
}

void CAssetDependencyBrowser::SaveColumnWidths()
{
    // TearDown and the destructor both come here. The flag lets only the first call through, so
    // the destructor does not reach for a header that went with the children.
    if (m_WidthsSaved)
        return;
    m_WidthsSaved = true;
    // The lower header shares the keys: both open with these widths.
    m_pUpperHeader->SaveColumnWidths();
}

CJHeader* CAssetDependencyBrowser::MakeHeader()
{
    CJHeader* header = new CJHeader(this);
    header->SetWidth(kResultWidth);
    header->AddColumn(s_TypeColumn.GetText(), kTypeWidth, nullptr, 0, true, false);
    header->AddColumn(s_NameColumn.GetText(), kNameWidth, nullptr, 0, true, false);
    header->AddColumn(s_PropertyColumn.GetText(), kPropertyWidth, nullptr, 0, true, false);
    header->AddColumn(s_PathColumn.GetText(), kPathWidth, nullptr, 0, true, false);
    header->SetTotalWidth(kResultWidth);
    // The path is the last column and takes what the others leave, so it has no width of its own
    // to drag.
    header->SetColumnResizable(kPathColumn, false);
    header->RecomputeOffsets();
    return header;
}

CJListBox* CAssetDependencyBrowser::MakeResultList(CAssetReferenceVisitor& search, CJHeader* header)
{
    // The list is given the address of the visitor's rows, so the visitor must outlive its use by
    // the list; both visitors are members of the dialog.
    CJListBox* rows = new CJListBox(this, &search.GetRows(), nullptr, kResultWidthUnits, true);
    rows->SetHeader(header);
    rows->SetVisibleRows(kResultRows);
    rows->SetWidth(kResultWidth);
    return rows;
}

void CAssetDependencyBrowser::FillItems()
{
    m_pSelectedList = GetChosenList(m_pListSelector);
    ShowListItems(m_pItemList, m_pSelectedList);
    // Only lists that hold objects have something to open in the property window. With no list
    // chosen the null test comes first and the button is disabled.
    m_pEditButton->SetEnabled(m_pSelectedList != nullptr && m_pSelectedList->HoldsObjects());
}

void CAssetDependencyBrowser::SelectItem(int32_t listIndex, int32_t itemIndex)
{
    CListRegistry& registry = GetListRegistry();
    // An index outside the registry leaves the selection and the results as they are.
    if (listIndex < 0 || static_cast<uint32_t>(listIndex) >= registry.GetCount())
        return;
    m_pListSelector->SelectItem(listIndex, true);
    // Compares with the list shown so far, so the items are refilled and the choice is stored only
    // when the list really changes; a jump within one list keeps its rows.
    if (GetChosenList(m_pListSelector) != m_pSelectedList)
    {
        StoreSelectedList(m_pListSelector, GetText());
        FillItems();
    }
    const bool inside = itemIndex >= 0 && static_cast<uint32_t>(itemIndex) < m_pSelectedList->GetCount();
    // An item index out of range selects nothing, and ShowDependencies then empties both result
    // lists.
    m_pItemList->SelectId(inside ? itemIndex : -1, true);
    ShowDependencies();
}

void CAssetDependencyBrowser::FindReferencesTo(VirtualArray* list, int32_t itemIndex)
{
    // The target must be set before the scan starts, because the visits below only report
    // references and the visitor decides which of them match.
    m_Upward.StartUpward(list, itemIndex);
    // Loading every object may end the program on a broken file: the round
    // being edited is written first.
    SaveEditedRound();
    CListRegistry& registry = GetListRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); ++i)
    {
        // Called once per list, so that system events are still handled during a long scan.
        PumpSystemEvents();
        VirtualArray* scanned = registry.GetEntry(i).list;
        if (!scanned->HoldsObjects())
            continue;
        const uint32_t count = scanned->GetCount();
        for (uint32_t j = 0; j < count; ++j)
        {
            CObject* object = scanned->GetItem(j);
            if (object == nullptr)
                continue;
            // Tells the visitor whose references come next, so that a match can be recorded under
            // this list and index. It has to precede the visit, or matches would be credited to
            // the item scanned before.
            m_Upward.SetScannedItem(scanned, static_cast<int32_t>(j));
            object->VisitReferences(m_Upward);
        }
    }
}

void CAssetDependencyBrowser::ShowDependencies()
{
    const int32_t row = m_pItemList->GetSelectedId();
    // Without a valid row the results of the previous item are cleared, not left standing. The
    // range test also guards the GetItem call below.
    if (m_pSelectedList == nullptr || row < 0 || static_cast<uint32_t>(row) >= m_pSelectedList->GetCount())
    {
        m_Upward.Clear();
        m_Downward.Clear();
        ShowResults();
        return;
    }
    FindReferencesTo(m_pSelectedList, row);
    m_Downward.StartDownward();
    // An item of a list without objects can be referred to but has no references of its own to
    // visit, so the lower list then shows only what StartDownward left.
    if (m_pSelectedList->HoldsObjects())
        if (CObject* object = m_pSelectedList->GetItem(static_cast<uint32_t>(row)))
            object->VisitReferences(m_Downward);
    ShowResults();
}

void CAssetDependencyBrowser::ShowResults()
{
    // The source is the same as before but its rows have changed, so it is set again after every
    // search.
    m_pReferencedBy->SetSourceWithOwner(&m_Upward.GetRows(), nullptr);
    m_pReferences->SetSourceWithOwner(&m_Downward.GetRows(), nullptr);
    FitColumnsToResults();
}

void CAssetDependencyBrowser::FitColumnsToResults()
{
    CFont* font = m_pReferencedBy->GetFont();
    if (font == nullptr)
        return;
    // 700 / 3 gives 233 pixels. The limit comes from the opening width and does not follow later
    // resizing.
    const int32_t widest = kResultWidth / kWidestShortColumnShare;
    for (const uint32_t column : {kTypeColumn, kNameColumn, kPropertyColumn})
    {
        // Starts from the present width, so a column can only grow. Rows of both searches are
        // measured, as the two headers share one set of widths.
        int32_t needed = m_pUpperHeader->GetColumnWidth(column);
        for (CNamedValueList* rows : {&m_Upward.GetRows(), &m_Downward.GetRows()})
        {
            for (uint32_t row = 0; row < rows->GetCount(); ++row)
            {
                const CString field = CJListBox::Field(rows->GetItemDisplayName(row), column);
                needed = std::max(needed, GetFontTextWidth(font, field) + m_pUpperHeader->GetInset() + kFieldGap);
            }
        }
        // A column already wider than the limit stays as it is: at 300 pixels, needed drops to 233
        // and the test below fails.
        needed = std::min(needed, widest);
        if (needed > m_pUpperHeader->GetColumnWidth(column))
        {
            m_pUpperHeader->SetColumnWidth(column, needed, true);
            m_pLowerHeader->SetColumnWidth(column, needed, true);
        }
    }
}

void CAssetDependencyBrowser::OpenResult(const CAssetReferenceVisitor& search, CJListBox* rows)
{
    const int32_t row = rows->GetSelectedId();
    // The row number is used as an index into the results, so rows and results must be kept in the
    // same order. With nothing selected the negative row ends the call.
    if (row < 0 || static_cast<size_t>(row) >= search.GetResults().size())
        return;
    // A copy: the search starts again and replaces its results.
    const CAssetReferenceVisitor::CResult result = search.GetResults()[static_cast<size_t>(row)];
    SelectItem(GetListRegistry().IndexOf(result.list), result.itemIndex);
}

void CAssetDependencyBrowser::OnCommand(CJWindow* source, int32_t code)
{
    // Code 0 opens the selected item or jumps to a result; code 1, from the selector or the item
    // list, refreshes what depends on the selection. The rest goes to the base class.
    if ((source == m_pEditButton || source == m_pItemList) && code == 0)
        OpenSelectedItem(m_pItemList, m_pSelectedList);
    else if (source == m_pReferencedBy && code == 0)
        OpenResult(m_Upward, m_pReferencedBy);
    else if (source == m_pReferences && code == 0)
        OpenResult(m_Downward, m_pReferences);
    else if (source == m_pListSelector && code == 1)
    {
        StoreSelectedList(m_pListSelector, GetText());
        FillItems();
    }
    else if (source == m_pItemList && code == 1)
        ShowDependencies();
    else
        CJDialog::OnCommand(source, code);
}

bool CAssetDependencyBrowser::KeyDown(int32_t key)
{
    // The base class goes first; the browsers' shared keys are tried only if it did not handle the
    // key.
    return CJDialog::KeyDown(key) || HandleBrowserKey(*this, key);
}

void CAssetDependencyBrowser::SetRect(const CRect& rect)
{
    CJDialog::SetRect(rect);
    // Zero until the constructor has placed the button and measured the layout. A resize before
    // that stops here, as children used below may not exist yet.
    if (m_ButtonBottomSpace == 0)
        return;
    // The width from the item list's left side to the right margin; both headers and both result
    // lists take it too, which keeps their columns in line.
    const int32_t width = GetWidth() - GetMargin() - m_pItemList->GetRect().left;
    if (width > kNarrowest && width != m_pItemList->GetWidth())
    {
        m_pItemList->SetWidth(width);
        for (CJHeader* header : {m_pUpperHeader, m_pLowerHeader})
        {
            header->SetWidth(width);
            header->SetTotalWidth(width);
            header->RecomputeOffsets();
        }
        m_pReferencedBy->SetWidth(width);
        m_pReferences->SetWidth(width);
    }
    // Only the lower result list takes up a change in height. With a dialog 600 high, the list's
    // top at 400 and 50 kept free below, it becomes 150 high.
    const int32_t height = GetHeight() - m_pReferences->GetRect().top - m_ListBottomSpace;
    if (height > kLowestList && height != m_pReferences->GetHeight())
        m_pReferences->SetHeight(height);
    if (width > kNarrowestSelector && width != m_pListSelector->GetWidth())
        m_pListSelector->SetWidth(width);
    // Keeps the button at its opening distance from the bottom edge, below the list that was just
    // resized.
    m_pEditButton->SetY(GetHeight() - m_ButtonBottomSpace);
    m_pEditButton->CentreHorizontallyInParent();
}
