/*
 * Turns a tree source into one flat vector of rows in display order, where an open folder's
 * descendants follow it directly with a greater depth. SetSource builds that vector, Expand and
 * Collapse splice runs into and out of it, and the sort functions permute siblings within it. Row
 * numbers therefore last only until the next such change, and RowsChanged must run after each one
 * to recompute the visible rows, the selected row and the scroll bar. Scrolling is measured in
 * pixels: selecting sets a target which StepScroll approaches, while the scroll bar sets position
 * and target together.
 */
#include "engine/ui/controls/list_box.h"

#include <algorithm>

#include "engine/core/lists/tree_source.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_filter.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/tree/window_font.h"

namespace {
// Lists this short open every folder when their rows are built.
constexpr uint32_t SMALL_TREE_ITEMS = 15;
// Tree lines are kept per depth in a 32-bit mask; deeper rows draw none.
constexpr int32_t MASK_DEPTHS = 32;

// Depths outside the mask give 0, so setting or clearing the bit leaves the mask unchanged. The
// test also keeps the shift below 32, beyond which it is undefined in C++.
uint32_t DepthBit(int32_t depth)
{
    return depth >= 0 && depth < MASK_DEPTHS ? 1u << depth : 0u;
}
} // namespace

CJListBox::CJListBox(CJWindow* parent, VirtualArray* ownerList, CListFilter* filter, int32_t maximumWidthUnits,
                     bool sorted)
    : CJWindow(parent, "~CJListBox")
    , m_FlatTree(ownerList)
{
    // A null list gives a null source, which SetSource turns into a list without rows.
    Init(ownerList != nullptr ? &m_FlatTree : nullptr, filter, maximumWidthUnits, sorted);
}

CJListBox::CJListBox(CJWindow* parent, CTreeSource* source, CListFilter* filter, int32_t maximumWidthUnits, bool sorted)
    : CJWindow(parent, "~CJListBox")
    , m_FlatTree(nullptr)
{
    Init(source, filter, maximumWidthUnits, sorted);
}

void CJListBox::Init(CTreeSource* source, CListFilter* filter, int32_t maximumWidthUnits, bool sorted)
{
    // The members get their values before SetSource runs, because it reads several of them: the
    // remembered id, the page rows, the sort flag, and the scroll bar pointer that JumpScroll
    // tests.
    m_Selection = -1;
    m_SelectedId = -1;
    m_ScrollPosition = 0;
    m_ScrollTarget = 0;
    m_VisibleRows = 0;
    m_PageRows = 1;
    m_Sorted = sorted;
    m_pSource = nullptr;
    m_WidestText = 0;
    m_pFilter = nullptr;
    m_MatchOffset = 0;
    m_LastSearchTime = 0;
    m_MaximumWidth = maximumWidthUnits * GetDialogUnit();
    m_TypingCaret = false;
    m_SingleRowDisplay = false;
    m_AutomaticPageRows = false;
    m_TreeMode = false;
    m_IndentOffset = 0;
    m_FirstChildConnector = false;
    m_FilesAsOpenFolders = false;
    m_pCompare = nullptr;
    m_pScrollBar = nullptr;
    m_Tooltips = true;
    m_SunkenBackground = true;
    m_KeepScrollBar = false;
    m_Greyed = false;
    m_ErrorBeep = true;
    m_HeadingsSelectable = true;
    m_RoutingDoubleClick = false;
    m_HoldingKeys = false;
    m_LastHeldKeyTime = 0;
    SetTabStop(true);
    SetAlwaysOutlined(true);
    SetSource(source, filter, false);
    // m_PageRows is still 1 here, so the first size has room for one row at most. Automatic page
    // rows are switched on only after that sizing; from then on SetRect derives the page from the
    // height.
    m_PageRows = std::max<uint32_t>(1, m_VisibleRows);
    SizeToRows();
    m_AutomaticPageRows = true;
}

CJListBox::~CJListBox()
{
    // The header outlives no list it sorts for: its command calls into us.
    if (CJHeader* header = m_Header.Get())
        header->SetChangeCallback(nullptr);
}

const CJHeader* CJListBox::GetHeader() const
{
    return m_Header.Get();
}

int32_t CJListBox::GetRowsRight() const
{
    return GetWidth() - (m_pScrollBar != nullptr ? m_pScrollBar->GetWidth() : 0);
}

int32_t CJListBox::GetDisplayUnit() const
{
    // Margins, row spacing and indents are all multiples of this unit, so they grow with the font.
    // The division drops the remainder: a font 12 high gives 2, and one under 5 high gives 0.
    return GetFontHeight(m_pFont) / 5;
}

void CJListBox::SizeToRows()
{
    int32_t unit = GetDisplayUnit();
    SetSize(std::min(m_WidestText, m_MaximumWidth) + 2 * unit + 3,
            GetRowHeight() * static_cast<int32_t>(m_VisibleRows) + 2 * unit + 2);
}

int32_t CJListBox::GetRowHeight() const
{
    // A face that did not open is 0 high; rows stay 1 high so that the
    // list can divide by them.
    return std::max(1, GetFontHeight(m_pFont) + GetRowSpacing());
}

int32_t CJListBox::GetRowSpacing() const
{
    return 2 * GetDisplayUnit();
}

int32_t CJListBox::GetIndentWidth() const
{
    return 4 * GetDisplayUnit();
}

void CJListBox::SetSourceWithOwner(VirtualArray* list, CListFilter* filter)
{
    // The flat view is replaced in place, so its address stays the same even when m_pSource
    // already points to it. SetSource must follow at once, since the rows still hold ids from the
    // previous list.
    m_FlatTree = CListFlatTree(list);
    SetSource(list != nullptr ? &m_FlatTree : nullptr, filter, false);
}

void CJListBox::SetSource(CTreeSource* source, CListFilter* filter, bool onlyRoot)
{
    // The selected id is put aside and cleared while the rows are rebuilt. Expanding calls
    // RowsChanged, which would otherwise miss the id in the half-built rows and report a lost
    // selection to the parent.
    int32_t remembered = m_SelectedId;
    m_pSource = source;
    m_pFilter = filter;
    m_ScrollTarget = 0;
    JumpScroll(0);
    m_Selection = -1;
    m_SelectedId = -1;
    m_TreeMode = false;
    m_Rows.clear();
    if (source != nullptr)
    {
        if (onlyRoot)
        {
            // The root is the only row at depth 0 and so also the last one there, hence bit 0 in
            // its mask. Expand hands that mask on to the children at depth 1.
            m_Rows.push_back(CListRow{source->GetRoot(), false, true, 0, source->GetParent(source->GetRoot()), 1u});
            Expand(0);
        }
        else
        {
            InsertChildren(source->GetRoot(), 0, 0, 0);
            VirtualArray* list = source->GetList();
            // The limit is exclusive: a list of 14 items opens every folder, one of 15 does not.
            if (list != nullptr && list->GetCount() < SMALL_TREE_ITEMS)
                ExpandEverySmallTree();
        }
    }
    MeasureWidestText();
    m_VisibleRows = std::min<uint32_t>(m_PageRows, static_cast<uint32_t>(m_Rows.size()));
    // The remembered item may lie in a folder that is closed again after the rebuild, so its path
    // is opened before giving it up. If it still has no row the selection becomes none, and this
    // function sends no command about it.
    if (remembered >= 0 && RowOfId(remembered) < 0)
        ExpandPathTo(remembered);
    m_SelectedId = RowOfId(remembered) >= 0 ? remembered : -1;
    m_Selection = RowOfId(m_SelectedId);
    UpdateScrollBar();
}

void CJListBox::ExpandEverySmallTree()
{
    // The size is read again on each pass because Expand inserts rows right behind the current
    // one. The loop reaches those too, so nested folders open as well.
    for (size_t row = 0; row < m_Rows.size(); ++row)
        if (m_Rows[row].m_HasChildren && !m_Rows[row].m_Expanded)
            Expand(static_cast<int32_t>(row));
}

void CJListBox::MeasureWidestText()
{
    m_WidestText = 0;
    CString text;
    for (size_t row = 0; row < m_Rows.size(); ++row)
    {
        GetRowText(text, static_cast<int32_t>(row));
        m_WidestText = std::max(m_WidestText, GetFontTextWidth(m_pFont, text));
        m_TreeMode = m_TreeMode || m_Rows[row].m_HasChildren;
    }
    if (m_TreeMode)
    {
        // Rows in closed folders are not measured, so a tree gets room for an icon and four
        // indents, and then half as much again. With a text of 100, an icon of 16 and an indent of
        // 8 this gives 148, then 222.
        m_WidestText += GetIconWidth() + 4 * GetIndentWidth();
        m_WidestText += m_WidestText / 2;
    }
}

bool CJListBox::Accepts(int32_t id)
{
    if (!m_pSource->IsShown(id))
        return false;
    VirtualArray* list = m_pSource->GetList();
    if (m_pFilter == nullptr || list == nullptr)
        return true;
    // Ids below the list's count are items, all others are folders judged by their path. With 20
    // items, id 19 goes to AcceptItem and id 20 to AcceptFolder. None items pass whatever the
    // filter says.
    if (id >= 0 && static_cast<uint32_t>(id) < list->GetCount())
        return list->IsNoneItem(static_cast<uint32_t>(id)) || m_pFilter->AcceptItem(list, static_cast<uint32_t>(id));
    return m_pFilter->AcceptFolder(m_pSource->GetPath(id));
}

void CJListBox::InsertChildren(int32_t folder, int32_t depth, int32_t atRow, uint32_t parentMask)
{
    std::vector<CListRow> inserted;
    uint32_t count = m_pSource->GetChildCount(folder);
    for (uint32_t n = 0; n < count; ++n)
    {
        int32_t child = m_pSource->GetChild(folder, n);
        // Whether a child counts as a folder is asked from the source before any filtering. The
        // new row starts with its parent's mask, so it carries the bits of its ancestors.
        if (Accepts(child))
            inserted.push_back(CListRow{child, false, m_pSource->GetChildCount(child) != 0, depth, folder, parentMask});
    }
    if (inserted.empty())
        return;
    m_Rows.insert(m_Rows.begin() + atRow, inserted.begin(), inserted.end());
    int32_t insertedCount = static_cast<int32_t>(inserted.size());
    // Sorting comes first because only then is it known which row ends the run. Its bit must be
    // set before Expand, which copies the mask into the rows below it.
    SortRows(atRow, insertedCount);
    int32_t last = atRow + insertedCount - 1;
    m_Rows[static_cast<size_t>(last)].m_LastChildMask |= DepthBit(depth);
    // A chain of single folders opens by itself.
    if (insertedCount <= 2)
        Expand(last);
}

CJListBox::CSortOrder CJListBox::GetSortOrder() const
{
    // Column -1 means that the whole row text is compared as text. It is also the answer when the
    // header's sort column is not among its columns.
    CSortOrder order{-1, false, false};
    const CJHeader* header = m_Header.Get();
    if (header == nullptr || header->GetSortColumn() < 0 ||
        static_cast<uint32_t>(header->GetSortColumn()) >= header->GetColumnCount())
        return order;
    auto column = static_cast<uint32_t>(header->GetSortColumn());
    return CSortOrder{header->GetSortColumn(), header->IsColumnNumeric(column), header->IsColumnDescending(column)};
}

// Entry n of the result is the index in ids of the row that belongs at place n: names b, a, c give
// 1, 0, 2.
std::vector<size_t> CJListBox::SortedOrder(const std::vector<int32_t>& ids) const
{
    // Each key is made once; the comparisons only read them.
    CSortOrder order = GetSortOrder();
    std::vector<CString> keys;
    std::vector<int32_t> numbers;
    keys.reserve(ids.size());
    for (int32_t id : ids)
    {
        CString key = m_pSource->GetDisplayName(id);
        if (order.m_Column >= 0)
            key = Field(key, static_cast<uint32_t>(order.m_Column));
        // Numeric cells lose their separators and units before conversion, so "1,250 MB" is
        // compared as 1250.
        if (order.m_Numeric)
            key.KeepOnly("0123456789.");
        key.TrimLeft();
        numbers.push_back(order.m_Numeric ? key.ToInt() : 0);
        keys.push_back(key);
    }
    auto compare = [&](size_t a, size_t b) {
        int result;
        if (m_pCompare != nullptr)
            result = m_pCompare(order.m_Column, keys[a], keys[b], m_pSource, ids[a], ids[b]);
        else if (order.m_Numeric)
            result = (numbers[a] > numbers[b]) - (numbers[a] < numbers[b]);
        else
            result = keys[a].Compare(keys[b]);
        // Descending order negates the result instead of reversing the sorted list, so equal keys
        // still compare as 0 and keep their order.
        return order.m_Descending ? -result : result;
    };
    std::vector<size_t> sorted(ids.size());
    for (size_t n = 0; n < sorted.size(); ++n)
        sorted[n] = n;
    // Stable, so that rows with equal keys keep the source's order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
    return sorted;
}

// The run must be siblings with no open rows between them, since each row is moved on its own.
// InsertChildren calls this before it expands anything.
void CJListBox::SortRows(int32_t first, int32_t count)
{
    if (!m_Sorted || count <= 0)
        return;
    auto begin = m_Rows.begin() + first;
    // The rows are copied first because writing them back in sorted order overwrites places that
    // are still to be read.
    std::vector<CListRow> rows(begin, begin + count);
    std::vector<int32_t> ids;
    for (const CListRow& row : rows)
        ids.push_back(row.m_Id);
    std::vector<size_t> sorted = SortedOrder(ids);
    for (size_t n = 0; n < sorted.size(); ++n)
        *(begin + static_cast<std::ptrdiff_t>(n)) = rows[sorted[n]];
}

void CJListBox::SortAllRows()
{
    if (!m_Sorted || m_Rows.empty())
        return;
    // Each folder's children are sorted as one run and keep their subtrees.
    std::vector<CListRow> sorted;
    sorted.reserve(m_Rows.size());
    // Splits the range into runs, one per row at this depth together with the deeper rows behind
    // it, then appends the runs in sorted order and recurses into each. Depths 0, 1, 1, 0 give the
    // runs 0 to 2 and 3 alone; if row 3 sorts first, it is followed by row 0 and then by rows 1
    // and 2 in their own order. The lambda receives itself as self because it cannot name itself.
    auto appendChildren = [this, &sorted](auto& self, size_t begin, size_t end, int32_t depth) -> void {
        std::vector<std::pair<size_t, size_t>> runs;
        std::vector<int32_t> ids;
        for (size_t row = begin; row < end;)
        {
            size_t next = row + 1;
            while (next < end && m_Rows[next].m_Depth > depth)
                ++next;
            runs.emplace_back(row, next);
            ids.push_back(m_Rows[row].m_Id);
            row = next;
        }
        std::vector<size_t> order = SortedOrder(ids);
        for (size_t n = 0; n < order.size(); ++n)
        {
            const auto& run = runs[order[n]];
            CListRow row = m_Rows[run.first];
            row.m_LastChildMask &= ~DepthBit(depth);
            if (n + 1 == order.size())
                row.m_LastChildMask |= DepthBit(depth);
            sorted.push_back(row);
            self(self, run.first + 1, run.second, depth + 1);
        }
    };
    appendChildren(appendChildren, 0, m_Rows.size(), m_Rows.front().m_Depth);
    m_Rows.swap(sorted);
    RowsChanged();
}

void CJListBox::Expand(int32_t row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    CListRow& expanded = m_Rows[static_cast<size_t>(row)];
    if (expanded.m_Expanded || !expanded.m_HasChildren)
        return;
    expanded.m_Expanded = true;
    // The arguments are copied before the insertion, which may move the vector's storage and leave
    // the reference expanded dangling. Nothing may use it after this call, and the expanded flag
    // is set beforehand for the same reason.
    InsertChildren(expanded.m_Id, expanded.m_Depth + 1, row + 1, expanded.m_LastChildMask);
    RowsChanged();
}

void CJListBox::Collapse(int32_t row)
{
    if (row < 0 || row >= GetRowCount() || !m_Rows[static_cast<size_t>(row)].m_Expanded)
        return;
    m_Rows[static_cast<size_t>(row)].m_Expanded = false;
    // The subtree ends at the first row that is no deeper than the folder. With depths 0, 1, 2, 1,
    // 0, collapsing row 0 erases rows 1 to 3. Which inner folders were open is lost with their
    // rows.
    size_t end = static_cast<size_t>(row) + 1;
    while (end < m_Rows.size() && m_Rows[end].m_Depth > m_Rows[static_cast<size_t>(row)].m_Depth)
        ++end;
    m_Rows.erase(m_Rows.begin() + row + 1, m_Rows.begin() + static_cast<std::ptrdiff_t>(end));
    RowsChanged();
}

void CJListBox::RowsChanged()
{
    m_VisibleRows = std::min<uint32_t>(m_PageRows, static_cast<uint32_t>(m_Rows.size()));
    RefindSelection();
    UpdateScrollBar();
}

void CJListBox::RefindSelection()
{
    if (m_SelectedId < 0)
        return;
    m_Selection = RowOfId(m_SelectedId);
    if (m_Selection >= 0)
        return;
    // The id is cleared before the command goes out, so a parent that asks for the selection while
    // handling it already gets none.
    m_SelectedId = -1;
    SendCommand(1);
}

CString CJListBox::Field(const CString& text, uint32_t column)
{
    // Skips one tab per column: in "a\tb\tc", column 1 starts at 2 and ends before the tab at 3,
    // giving "b". A column beyond the last tab gives an empty text, and the last column runs to
    // the end.
    int32_t start = 0;
    for (uint32_t n = 0; n < column && start >= 0; ++n)
    {
        int32_t tab = text.FindChar(u'\t', static_cast<uint32_t>(start), true);
        start = tab >= 0 ? tab + 1 : -1;
    }
    CString out;
    if (start < 0)
        return out;
    int32_t end = text.FindChar(u'\t', static_cast<uint32_t>(start), true);
    if (end < 0)
        text.Mid(out, static_cast<uint32_t>(start));
    else
        text.Mid(out, static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
    // A row is 16-bit text as a whole when one cell (a name) holds letters
    // beyond Latin-1; each other cell is its own 8-bit text again, so that
    // a compare reading it as such finds its number.
    out.NarrowWhereItFits();
    return out;
}

int32_t CJListBox::RowOfId(int32_t id) const
{
    for (size_t row = 0; row < m_Rows.size(); ++row)
        if (m_Rows[row].m_Id == id)
            return static_cast<int32_t>(row);
    return -1;
}

void CJListBox::ExpandPathTo(int32_t id)
{
    if (m_pSource == nullptr)
        return;
    std::vector<int32_t> ancestors;
    int32_t root = m_pSource->GetRoot();
    // Bounded by the row count a path can have: stale ids answer the root.
    for (int32_t parent = m_pSource->GetParent(id); parent != root && ancestors.size() < 4096;
         parent = m_pSource->GetParent(parent))
        ancestors.push_back(parent);
    // The ancestors were collected from the inside out and are opened from the outside in, because
    // a folder has no row until its parent is open. An ancestor without a row gives -1, which
    // Expand ignores.
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend() && RowOfId(id) < 0; ++ancestor)
        Expand(RowOfId(*ancestor));
}

void CJListBox::SelectId(int32_t id, bool silent)
{
    if (RowOfId(id) < 0)
        ExpandPathTo(id);
    // An id that gets no row even now arrives as -1 and clears the selection.
    Select(RowOfId(id), silent);
}

bool CJListBox::IsRowEnabled(int32_t row) const
{
    const CListRow& shown = m_Rows[static_cast<size_t>(row)];
    return m_pSource->IsEnabled(shown.m_Id) && (m_HeadingsSelectable || !shown.m_HasChildren);
}

void CJListBox::SetSelection(int32_t row)
{
    m_Selection = row;
    m_SelectedId = row >= 0 ? m_Rows[static_cast<size_t>(row)].m_Id : -1;
}

void CJListBox::Select(int32_t row, bool silent)
{
    if (m_Rows.empty())
        return;
    // A row beyond the end clears the selection, whereas a disabled row leaves the current one as
    // it is. With 5 rows, Select(5) selects none.
    if (row >= GetRowCount())
        row = -1;
    if (row >= 0 && !IsRowEnabled(row))
        return;
    bool changed = row != m_Selection;
    // The selection is stored before the command is sent, so the parent reads the new one.
    // Selecting the same row again sends nothing but still scrolls it into view.
    SetSelection(row);
    if (row >= 0)
        ScrollRowIntoView(row);
    if (changed && !silent)
        SendCommand(1);
}

int32_t CJListBox::GetMaximumScroll() const
{
    // The sizes are unsigned, so this test must come before the subtraction, which would wrap
    // round. With 20 rows of height 14 and 5 visible, the result is 210.
    if (m_Rows.size() <= m_VisibleRows)
        return 0;
    return GetRowHeight() * static_cast<int32_t>(m_Rows.size() - m_VisibleRows);
}

void CJListBox::ScrollRowIntoView(int32_t row)
{
    int32_t unit = GetDisplayUnit();
    int32_t rowHeight = GetRowHeight();
    int32_t shown = std::max(0, GetHeight() - (2 * unit + 2));
    int32_t top = row * rowHeight;
    if (top < m_ScrollPosition)
        m_ScrollTarget = top;
    else if (top - m_ScrollPosition + rowHeight > shown)
        m_ScrollTarget = m_ScrollPosition + (top - m_ScrollPosition + rowHeight - shown);
    m_ScrollTarget = std::clamp(m_ScrollTarget, 0, GetMaximumScroll());
    if (m_VisibleRows < 2)
        JumpScroll(m_ScrollTarget);
}

// Moves the position only; callers settle the target themselves, or StepScroll would move away
// again. The bar is updated silently because its command would reach OnCommand, which sets the
// target to the bar's value and so would end a smooth scroll midway.
void CJListBox::JumpScroll(int32_t position)
{
    m_ScrollPosition = position;
    if (m_pScrollBar != nullptr)
        m_pScrollBar->SetValue(static_cast<float>(position), true);
}

void CJListBox::StepScroll()
{
    int32_t distance = m_ScrollTarget - m_ScrollPosition;
    int32_t rowHeight = GetRowHeight();
    int32_t direction = distance > 0 ? 1 : -1;
    // A long way is cut to its last row height, which is then covered in steps of 4. With rows 14
    // high and a distance of 100, the distance left goes 14, 10, 6, 2, 0.
    if (distance * direction > rowHeight)
        m_ScrollPosition = m_ScrollTarget - direction * rowHeight;
    else if (distance * direction > 4)
        m_ScrollPosition += direction * 4;
    else
        m_ScrollPosition = m_ScrollTarget;
    JumpScroll(m_ScrollPosition);
}

int32_t CJListBox::GetSelectedId() const
{
    return m_SelectedId;
}

int32_t CJListBox::GetCurrentId() const
{
    return GetSelectedId();
}

void CJListBox::GetSelectedText(CString& out)
{
    if (m_Selection < 0)
        out.Empty();
    else
        GetRowText(out, m_Selection);
}

void CJListBox::GetRowText(CString& out, int32_t row)
{
    // Overriding this changes the measured width and the selected text but not the sort order,
    // because SortedOrder asks the source directly. The row must exist.
    out = m_pSource->GetDisplayName(m_Rows[static_cast<size_t>(row)].m_Id);
}

CJScrollBar* CJListBox::CreateScrollBar()
{
    return new CJScrollBar(this, CJScrollBar::VERTICAL);
}

void CJListBox::UpdateScrollBar()
{
    // A kept scroll bar is neither created, updated nor removed here. A list without a size waits
    // until SetRect gives it one.
    if (m_KeepScrollBar || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    size_t rows = m_Rows.size();
    // A bar needs at least two visible rows as well as more rows than fit; a list showing a single
    // row has none.
    if (m_VisibleRows < rows && rows > 1 && m_VisibleRows > 1)
    {
        if (m_pScrollBar == nullptr)
        {
            m_pScrollBar = CreateScrollBar();
            AddChild(m_pScrollBar, 0, nullptr, 0, 0, PLACE_NO_GROWTH | PLACE_GROW_WITHOUT_MARGIN);
            SetSpacing(0);
        }
        int32_t barWidth = m_pScrollBar->GetWidth();
        m_pScrollBar->SetRect(CRect{GetWidth() - barWidth, 0, GetWidth(), GetHeight()});
        m_pScrollBar->SetRange(0.0f, static_cast<float>(GetMaximumScroll()));
        m_pScrollBar->SetSmallStep(static_cast<float>(GetRowHeight()));
        m_pScrollBar->SetPage(static_cast<float>(GetHeight()));
        m_pScrollBar->SetValue(static_cast<float>(m_ScrollPosition), true);
    }
    else if (m_pScrollBar != nullptr)
    {
        CJScrollBar* bar = m_pScrollBar;
        // The pointer is cleared before Destroy, so anything that reaches the list during it finds
        // no bar.
        m_pScrollBar = nullptr;
        bar->Destroy();
    }
}

void CJListBox::SetVisibleRows(uint32_t rows)
{
    m_PageRows = rows;
    m_VisibleRows = std::min<uint32_t>(m_PageRows, static_cast<uint32_t>(m_Rows.size()));
    // This is the inverse of the division in SetRect, so the height leads back to the same number
    // of rows. With a unit of 2 and rows 14 high, 5 rows need 76, and (76 - 4 - 2) / 14 is 5
    // again.
    SetHeight(static_cast<int32_t>(rows) * GetRowHeight() + 2 * GetDisplayUnit() + 2);
    UpdateScrollBar();
}

void CJListBox::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    if (m_AutomaticPageRows)
    {
        int32_t fit = (GetHeight() - 2 * GetDisplayUnit() - 2) / GetRowHeight();
        // A height smaller than the margins can give a negative count, which would become a huge
        // page when cast to unsigned.
        m_PageRows = static_cast<uint32_t>(std::max(0, fit));
        m_VisibleRows = std::min<uint32_t>(m_PageRows, static_cast<uint32_t>(m_Rows.size()));
    }
    UpdateScrollBar();
}

void CJListBox::SetHeader(CJHeader* header)
{
    m_Header.Set(header);
    // SortAllRows reads the column and direction from the header each time it runs, so the command
    // carries no arguments. It does nothing while the list is not sorted.
    if (header != nullptr)
        header->SetChangeCallback(new CMemberCommand(this, &CJListBox::SortAllRows));
}

bool CJListBox::IsGreyed() const
{
    return m_Greyed;
}

void CJListBox::OnCommand(CJWindow* source, int32_t code)
{
    // The null test matters when there is no bar: a null source would equal m_pScrollBar and be
    // dereferenced below.
    if (source != nullptr && source == m_pScrollBar)
    {
        if (code == 1)
        {
            m_ScrollPosition = static_cast<int32_t>(m_pScrollBar->GetValue());
            // The target follows the bar, so StepScroll does not pull the list back to where it
            // was heading before.
            m_ScrollTarget = std::clamp(m_ScrollPosition, 0, GetMaximumScroll());
        }
        return;
    }
    CJWindow::OnCommand(source, code);
}
