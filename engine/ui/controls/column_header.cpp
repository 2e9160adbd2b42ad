/*
 * Keeps the column model of a header: widths, left edges, sort settings and the sorting column.
 * Left edges are derived from widths, so SetColumnWidth clamps and stores a width, has
 * RecomputeOffsets rebuild the edges and then notifies the parent. A total width of 0 means none
 * is set; otherwise the last column takes up the remainder.
 */
#include "engine/ui/controls/column_header.h"

#include <algorithm>

#include "engine/graphics/fonts/font.h"
#include "engine/ui/tree/command_callback.h"

namespace {
constexpr int32_t DEFAULT_WIDTH = 100;
constexpr int32_t DEFAULT_TEXT_INSET = 3;
constexpr int32_t NARROWEST_COLUMN = 4;
} // namespace

CJHeader::CJHeader(CJWindow* parent)
    : CJWindow(parent, "~CJHeader")
    , m_LineColor(175, 146, 54, 255)
    , m_TotalWidth(0)
    , m_TextInset(DEFAULT_TEXT_INSET)
    , m_SortColumn(0)
    , m_ResizeColumn(-1)
    , m_StillInside(false)
    , m_ClickPending(false)
    , m_PressedColumn(-1)
    , m_pChangeCallback(nullptr)
{
    CFont* font = GetFont();
    SetSize(DEFAULT_WIDTH, font != nullptr ? font->GetPointSize() + 1 : 1);
}

CJHeader::~CJHeader()
{
    delete m_pChangeCallback;
}

void CJHeader::AddColumn(const CString& text, int32_t width, CFont* font, int32_t justification, bool sortAsText,
                         bool descending)
{
    int32_t offset = m_Columns.empty() ? 0 : m_Columns.back().m_Offset + m_Columns.back().m_Width;
    // The two literals fill m_Resizable and m_FixedDigits by position, so the order here must
    // follow CColumn. A total width has no effect on the new column until the next
    // RecomputeOffsets.
    m_Columns.push_back(CColumn{offset, width, text, font != nullptr ? font : GetFont(), true, false, justification,
                                sortAsText, descending});
}

const CJHeader::CColumn* CJHeader::Column(uint32_t column) const
{
    // A -1 passed as uint32_t becomes a huge index and yields null too. The pointer may go stale
    // once AddColumn grows the vector.
    return column < m_Columns.size() ? &m_Columns[column] : nullptr;
}

int32_t CJHeader::GetColumnWidth(uint32_t column) const
{
    const CColumn* found = Column(column);
    return found != nullptr ? found->m_Width : 0;
}

int32_t CJHeader::GetColumnOffset(uint32_t column) const
{
    const CColumn* found = Column(column);
    return found != nullptr ? found->m_Offset : 0;
}

int32_t CJHeader::GetColumnJustification(uint32_t column) const
{
    const CColumn* found = Column(column);
    return found != nullptr ? found->m_Justification : 0;
}

bool CJHeader::IsColumnNumeric(uint32_t column) const
{
    const CColumn* found = Column(column);
    return found != nullptr && !found->m_SortAsText;
}

bool CJHeader::IsColumnDescending(uint32_t column) const
{
    const CColumn* found = Column(column);
    return found != nullptr && found->m_Descending;
}

bool CJHeader::HasFixedDigits(uint32_t column) const
{
    const CColumn* found = Column(column);
    return found != nullptr && found->m_FixedDigits;
}

void CJHeader::SetFixedDigits(uint32_t column, bool fixedDigits)
{
    if (column < m_Columns.size())
        m_Columns[column].m_FixedDigits = fixedDigits;
}

void CJHeader::SetColumnResizable(uint32_t column, bool resizable)
{
    if (column < m_Columns.size())
        m_Columns[column].m_Resizable = resizable;
}

void CJHeader::SetColumnWidth(uint32_t column, int32_t width, bool clamp)
{
    if (column >= m_Columns.size())
        return;
    if (clamp)
    {
        width = std::max(width, NARROWEST_COLUMN);
        uint32_t last = static_cast<uint32_t>(m_Columns.size() - 1);
        // The last column is left out because RecomputeOffsets fits it to the total.
        if (m_TotalWidth != 0 && column != last)
        {
            // 64 bits: the widths come from dragging and from a file.
            int64_t others = 0;
            for (uint32_t other = 0; other < last; ++other)
                if (other != column)
                    others += m_Columns[other].m_Width;
            // With a total of 300, one other column of 80 and a wanted width of 250, room is 300 -
            // 80 - 4 = 216; the last column then starts at 296 and gets 4.
            int64_t room = m_TotalWidth - others - NARROWEST_COLUMN;
            if (width > room)
                width = static_cast<int32_t>(std::max<int64_t>(room, NARROWEST_COLUMN));
        }
    }
    m_Columns[column].m_Width = width;
    // The edges are rebuilt before the notices so that receivers read matching widths and offsets.
    RecomputeOffsets();
    // Both notices are sent on purpose: some owners listen only to the
    // command that climbs, others only to their own OnCommand; receivers
    // must take a repeated notice calmly.
    SendCommand(1);
    if (m_pParent != nullptr)
        m_pParent->OnCommand(this, 1);
}

uint32_t CJHeader::ColumnAt(int32_t x) const
{
    // Right ends are exclusive: with widths 50 and 70, x 49 is column 0 and x 50 is column 1. A
    // header without columns also answers 0, so the result does not prove that a column exists.
    for (uint32_t column = 0; column < m_Columns.size(); ++column)
        if (x < m_Columns[column].m_Offset + m_Columns[column].m_Width)
            return column;
    return m_Columns.empty() ? 0 : static_cast<uint32_t>(m_Columns.size() - 1);
}

void CJHeader::SetSortColumn(int32_t column)
{
    // Stored without a range check, and the callback runs even when the column stays the same.
    m_SortColumn = column;
    if (m_pChangeCallback != nullptr)
        m_pChangeCallback->Execute();
}

void CJHeader::RecomputeOffsets()
{
    int32_t offset = 0;
    for (CColumn& column : m_Columns)
    {
        column.m_Offset = offset;
        offset += column.m_Width;
    }
    // At a total of 300 a last column starting at 180 becomes 120 wide, whatever width it was
    // given. One starting at or past the total keeps its width, since the remainder would be zero
    // or negative.
    if (m_TotalWidth != 0 && !m_Columns.empty() && m_Columns.back().m_Offset < m_TotalWidth)
        m_Columns.back().m_Width = m_TotalWidth - m_Columns.back().m_Offset;
}

void CJHeader::SetChangeCallback(CCommandCallback* callback)
{
    // Without this return, setting the current callback again would delete the object being kept.
    if (callback == m_pChangeCallback)
        return;
    delete m_pChangeCallback;
    m_pChangeCallback = callback;
}
