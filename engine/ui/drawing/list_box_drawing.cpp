// How a list draws: the sunken background, the selection bar with the
// search match (and a blinking caret in a one-row display), the rows that
// fit, split into header columns at tabs, and in tree mode the icons and
// the tree lines. Each draw moves the scroll position a step towards its
// target: a jump to one row short of it, then 4 pixels a frame.

#include <algorithm>
#include <optional>

#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/types/scoped_blit_opacity.h"
#include "engine/core/lists/tree_source.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/drawing/bevel.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/tree/window_font.h"

namespace {
constexpr float DISABLED_LIST_TEXT_OPACITY = 0.4f;
constexpr float DISABLED_LIST_SHADE_OPACITY = 0.6f;
constexpr float DISABLED_ROW_OPACITY = 0.5f;
constexpr uint32_t SEARCH_TIMEOUT_MS = 2000;
// Tested against the millisecond tick count, this bit flips every 256 ms, so the caret shows for
// 256 ms and hides for the next 256.
constexpr uint32_t LIST_CARET_BLINK_BIT = 256;
// The line under the letters a search matched.
constexpr int32_t SEARCH_MARK_HEIGHT = 2;
constexpr int32_t MASK_DEPTHS = 32;

int32_t IconWidth(const CFrameInterface* icon)
{
    return icon != nullptr ? icon->GetWidth() : 0;
}

// Aims a clip at the frame for one row's text and lets the frame go after.
class CAimedClip
{
public:
    // The clip is the list's own m_RowClip, borrowed by reference. Setting a target resets the
    // clip rectangle to the target's bounds, so build this guard first and call SetClipRect after
    // it.
    CAimedClip(COffsetClippedProxyFrame& clip, CFrameInterface& frame)
        : m_Clip(clip)
    {
        m_Clip.SetTarget(&frame);
    }
    // The list outlives the frame it was handed, so the member clip must not keep a pointer to it
    // between draws.
    ~CAimedClip() { m_Clip.SetTarget(nullptr); }
    CAimedClip(const CAimedClip&) = delete;
    CAimedClip& operator=(const CAimedClip&) = delete;

private:
    COffsetClippedProxyFrame& m_Clip;
};

void DrawIconCentred(CFrameInterface& frame, CFrameInterface* icon, int32_t x, int32_t y)
{
    if (icon != nullptr)
        frame.BlitAt(icon, x - icon->GetWidth() / 2, y - icon->GetHeight() / 2, &GetBlitNormal());
}
} // namespace

// The rows are drawn before the scroll moves, so this frame shows the position as it stood and the
// step appears in the next draw.
void CJListBox::Draw(CFrameInterface& frame)
{
    DrawRows(frame, false);
    StepScroll();
}

// The widest of the three icons sets the slot for every row, so captions at one depth line up
// whichever icon each row shows. A missing icon counts as 0.
int32_t CJListBox::GetIconWidth() const
{
    const CToolkitState& state = GetToolkitState();
    return std::max(
        {IconWidth(state.m_pFolderOpenIcon), IconWidth(state.m_pFolderClosedIcon), IconWidth(state.m_pFileIcon)});
}

// Paints from back to front: background, selection bar, search mark, rows, then child windows. The
// bar and the mark must come before the text, or they would cover the letters.
void CJListBox::DrawRows(CFrameInterface& frame, bool raised)
{
    // Both fades stay empty for an enabled list. When filled they last until this method returns,
    // so they also cover the child windows drawn at the end.
    std::optional<CScopedBlitOpacity> textFade;
    std::optional<CScopedBlitOpacity> shadeFade;
    if (!IsEnabledInTree() || IsGreyed())
    {
        textFade.emplace(GetBlitTransparentMask(), DISABLED_LIST_TEXT_OPACITY);
        shadeFade.emplace(GetBlitBlendBlackBias(), DISABLED_LIST_SHADE_OPACITY);
    }
    int32_t width = GetWidth();
    int32_t height = GetHeight();
    if (m_SunkenBackground)
        DrawBevel(m_pFont, frame, CRect{0, 0, width, height}, m_HighlightColor, m_TextColor, raised, BEVEL_ALL_EDGES,
                  false);
    bool decorated = m_TreeMode && !m_TypingCaret && !m_SingleRowDisplay;
    int32_t indentWidth = m_TypingCaret || m_SingleRowDisplay ? 0 : GetIndentWidth();
    int32_t iconWidth = decorated ? GetIconWidth() : 0;
    int32_t unit = GetDisplayUnit();
    int32_t rowHeight = GetRowHeight();
    // A negative selection means none. Otherwise the row's top follows from the scroll: with unit
    // 3, row height 16, scroll 70 and selection 5, y is 3 + 80 - 70 + 1 = 14.
    if (m_Selection >= 0)
    {
        int32_t y = unit + m_Selection * rowHeight - m_ScrollPosition + 1;
        // With room for one row, the bar is left out unless that row is the whole list. The search
        // mark and caret are still drawn.
        if (m_VisibleRows > 1 || m_Rows.size() == 1)
            DrawSelectionBar(frame, y);
        DrawSearchHighlight(frame, y, iconWidth, indentWidth);
    }
    if (m_pSource != nullptr)
    {
        // Starting below depth 0 makes the first row drawn count as deeper than the one before it.
        int32_t previousDepth = -1;
        // Starts at the row cut by the top edge, not the first whole one: scroll 70 with row
        // height 16 gives row 4, whose top lies at -2 when unit is 3. The loop ends at the first
        // row that starts below the window.
        for (int32_t row = m_ScrollPosition / rowHeight; row < GetRowCount(); ++row)
        {
            int32_t y = unit + row * rowHeight - m_ScrollPosition + 1;
            if (y >= height)
                break;
            const CListRow& drawn = m_Rows[static_cast<size_t>(row)];
            DrawRow(frame, unit + 1, y, GetRowTextIndent(row), GetRowSpacing() / 2, row);
            if (decorated)
                DrawTreeDecoration(frame, row, y, indentWidth, iconWidth, previousDepth < drawn.m_Depth);
            previousDepth = drawn.m_Depth;
            // A drop-down's box shows its one choice: the next row's top
            // would stand under it as a second line cut short.
            if (m_SingleRowDisplay)
                break;
        }
    }
    CJWindow::Draw(frame);
}

// Must agree with the decoration and indent rules in DrawRows, since GetShownField relies on it to
// cut text just as the draw does. With offset 1, depth 2, indent width 10 and a 16 pixel icon
// slot, the text starts 3 * 10 + 16 = 46 pixels in.
int32_t CJListBox::GetRowTextIndent(int32_t row) const
{
    const bool decorated = m_TreeMode && !m_TypingCaret && !m_SingleRowDisplay;
    const int32_t indentWidth = m_TypingCaret || m_SingleRowDisplay ? 0 : GetIndentWidth();
    const int32_t depth = m_Rows[static_cast<size_t>(row)].m_Depth;
    return (m_IndentOffset + depth) * indentWidth + (decorated ? GetIconWidth() : 0);
}

void CJListBox::DrawSelectionBar(CFrameInterface& frame, int32_t y)
{
    if (IsGreyed())
        return;
    int32_t unit = GetDisplayUnit();
    int32_t right = GetRowsRight() - unit - 1;
    frame.FillRect(CRect{unit + 1, y, right, y + GetRowHeight()}, GetFifthColor());
}

// Works on the selected row, so the caller must have checked that there is a selection. Without
// search text it draws neither mark nor caret.
void CJListBox::DrawSearchHighlight(CFrameInterface& frame, int32_t y, int32_t iconWidth, int32_t indentWidth)
{
    if (m_SearchText.IsEmpty())
        return;
    // Drawing is also what ends a stale search: the first draw more than two seconds after the
    // last search time clears it.
    if (GetTickCount() - m_LastSearchTime > SEARCH_TIMEOUT_MS)
    {
        ClearSearch();
        return;
    }
    CString text;
    GetRowText(text, m_Selection);
    CString before;
    CString matched;
    // The row text is cut in two to measure where the mark goes. For row "Castle", offset 0 and
    // search "cas", the part before is empty and the matched part is "Cas", which the comparison
    // below accepts because it ignores case.
    text.Left(before, static_cast<uint32_t>(m_MatchOffset));
    text.Mid(matched, static_cast<uint32_t>(m_MatchOffset), m_SearchText.GetLength());
    int32_t unit = GetDisplayUnit();
    int32_t depth = m_Rows[static_cast<size_t>(m_Selection)].m_Depth;
    int32_t left = iconWidth + depth * indentWidth + unit + 1 + GetFontTextWidth(m_pFont, before);
    int32_t right = left + GetFontTextWidth(m_pFont, matched);
    // The match is underlined, not filled: the letters are drawn over this
    // mark in the list's ink, and a fill in a colour near that ink (the
    // game's skin highlights in gold, its lists write in gold) hid them. A
    // fresh search keeps a first key that matched nothing: the row shows
    // no mark for it, as none of its letters answers the key.
    if (matched.CompareNoCaseN(m_SearchText, m_SearchText.GetLength()) == 0)
        frame.FillRect(CRect{left, y + GetRowHeight() - SEARCH_MARK_HEIGHT, right, y + GetRowHeight()},
                       m_HighlightColor);
    // The caret stands at the right end of the matched part, one pixel wide, and needs a focused,
    // enabled list with a single visible row.
    bool caretShown = (GetTickCount() & LIST_CARET_BLINK_BIT) != 0;
    if (m_TypingCaret && m_VisibleRows == 1 && IsFocused() && IsEnabledInTree() && caretShown)
        frame.FillRect(CRect{right, y, right + 1, y + GetRowHeight()}, m_TextColor);
}

void CJListBox::DrawRow(CFrameInterface& frame, int32_t x, int32_t y, int32_t indent, int32_t halfSpacing, int32_t row)
{
    CString text;
    GetRowText(text, row);
    std::optional<CScopedBlitOpacity> disabledFade;
    // Multiplies the opacity already in force instead of replacing it, so a disabled row in a
    // disabled list is fainter still: 0.4 * 0.5 = 0.2.
    if (!IsRowEnabled(row))
        disabledFade.emplace(GetBlitTransparentMask(), GetBlitTransparentMask().GetOpacity() * DISABLED_ROW_OPACITY);
    DrawRowText(frame, x + indent, y + halfSpacing, text);
}

void CJListBox::DrawRowText(CFrameInterface& frame, int32_t x, int32_t y, const CString& text)
{
    if (m_pFont == nullptr)
        return;
    int32_t unit = GetDisplayUnit();
    // Undoes the offset DrawRow's caller added, leaving the row's indent, which only the first
    // column uses once the text is split.
    int32_t indent = x - (unit + 1);
    int32_t listRight = GetRowsRight();
    const CAimedClip aimed(m_RowClip, frame);
    COffsetClippedProxyFrame& clipped = m_RowClip;
    const CJHeader* header = m_Header.Get();
    // With no header, or a header of one column, the text is drawn whole and is not split into
    // fields.
    if (header == nullptr || header->GetColumnCount() <= 1)
    {
        clipped.SetClipRect(CRect{0, 0, listRight, GetHeight()});
        m_pFont->DrawText(clipped, x, y, ShownField(text, 0, indent));
        return;
    }
    int32_t inset = header->GetInset();
    for (uint32_t column = 0; column < header->GetColumnCount(); ++column)
    {
        int32_t left = unit + 1 + header->GetColumnOffset(column);
        int32_t columnWidth = header->GetColumnWidth(column);
        int32_t justification = header->GetColumnJustification(column);
        // This is the anchor for the justification, not always the left edge of the text. With
        // left 4, width 100 and inset 3, a centred column anchors at 54, a right one at 101 and a
        // left one at 7.
        int32_t textX = justification == JUSTIFY_CENTER  ? left + columnWidth / 2
                        : justification == JUSTIFY_RIGHT ? left + columnWidth - inset
                                                         : left + inset;
        // The first column keeps the row's indent.
        if (column == 0)
            textX += indent;
        // Each column gets its own clip, so a long field can't run into its neighbour, and the
        // last one stops at the right edge of the rows.
        clipped.SetClipRect(CRect{left, 0, std::min(left + columnWidth, listRight), GetHeight()});
        m_pFont->DrawText(clipped, textX, y, ShownField(Field(text, column), column, indent), justification,
                          header->HasFixedDigits(column) ? '8' : 0);
    }
}

// Both DrawRowText and GetShownField get their text here, so what is reported as shown matches
// what is drawn. Change the room rules together with the anchors in DrawRowText.
CString CJListBox::ShownField(const CString& field, uint32_t column, int32_t indent)
{
    const int32_t unit = GetDisplayUnit();
    const int32_t listRight = GetRowsRight();
    const CJHeader* header = m_Header.Get();
    if (header == nullptr || header->GetColumnCount() <= 1)
        return FitTextToWidth(m_pFont, field, listRight - (unit + 1 + indent));
    // A column of fixed digits lines its figures up rather than cutting them.
    if (header->HasFixedDigits(column))
        return field;
    // A column reaching past the rows' right edge counts only its visible part: left 180, width 50
    // and a right edge of 200 leave a span of 20.
    const int32_t left = unit + 1 + header->GetColumnOffset(column);
    const int32_t span = std::min(left + header->GetColumnWidth(column), listRight) - left;
    const int32_t justification = header->GetColumnJustification(column);
    // With span 100, inset 3 and indent 10, a centred field has 100 pixels, a right one 97, and a
    // left one 87 in the first column or 97 in the others.
    const int32_t room = justification == JUSTIFY_CENTER  ? span
                         : justification == JUSTIFY_RIGHT ? span - header->GetInset()
                                                          : span - header->GetInset() - (column == 0 ? indent : 0);
    return FitTextToWidth(m_pFont, field, room);
}

// Repeats the split and fit of the draw without a frame. The row must be a valid index, as its
// depth is read from m_Rows.
CString CJListBox::GetShownField(int32_t row, uint32_t column)
{
    CString text;
    GetRowText(text, row);
    const CJHeader* header = m_Header.Get();
    const bool columns = header != nullptr && header->GetColumnCount() > 1;
    return ShownField(columns ? Field(text, column) : text, column, GetRowTextIndent(row));
}

void CJListBox::DrawTreeDecoration(CFrameInterface& frame, int32_t row, int32_t y, int32_t indentWidth,
                                   int32_t iconWidth, bool previousShallower)
{
    const CListRow& drawn = m_Rows[static_cast<size_t>(row)];
    int32_t unit = GetDisplayUnit();
    int32_t rowHeight = GetRowHeight();
    int32_t indent = (m_IndentOffset + drawn.m_Depth) * indentWidth;
    const CToolkitState& state = GetToolkitState();
    // A row without children takes the file icon, or the open folder if the list asks for it. A
    // row with children shows whether it is expanded.
    CFrameInterface* icon = !drawn.m_HasChildren ? (m_FilesAsOpenFolders ? state.m_pFolderOpenIcon : state.m_pFileIcon)
                            : drawn.m_Expanded   ? state.m_pFolderOpenIcon
                                                 : state.m_pFolderClosedIcon;
    DrawIconCentred(frame, icon, indent + iconWidth / 2 + unit + 1, y + rowHeight / 2);

    // Lines stand one indent left of their level. Without an offset, level 0 would fall outside
    // the list (unit 3 and indent width 10 give x = -6), so it is skipped.
    int32_t firstLevel = m_IndentOffset != 0 ? 0 : 1;
    // The mask holds 32 depths; paths come from data and may go deeper.
    int32_t lastLevel = std::min(drawn.m_Depth, MASK_DEPTHS - 1);
    // Each level up to the row's depth adds one piece of line. A row deeper than 31 never reaches
    // its own level here, so it gets the lines of its ancestors but no connector of its own.
    for (int32_t level = firstLevel; level <= lastLevel; ++level)
    {
        int32_t x = unit + 1 + (level + m_IndentOffset - 1) * indentWidth;
        bool lastChild = (drawn.m_LastChildMask & (1u << level)) != 0;
        if (level == drawn.m_Depth)
        {
            // The last child ends the line in a corner from above, a first child may start it with
            // a corner going down, and other rows get a full tee.
            if (lastChild)
                DrawTreeLine(frame, x, y, true, false, true);
            else if (m_FirstChildConnector && previousShallower)
                DrawTreeLine(frame, x, y, false, true, true);
            else
                DrawTreeLine(frame, x, y, true, true, true);
        }
        else if (!lastChild)
        {
            // The ancestor at this level has more siblings below, so its line passes through this
            // row. After a last child the column stays blank.
            DrawTreeLine(frame, x, y, true, true, false);
        }
    }
}

// Joins up to three arms at the middle of the cell. With y 20 and row height 16 the middle is 28:
// the upright starts at 20 or 28 and ends at 36 or 29, so the middle pixel is filled in every case
// and the rows' lines meet without a gap.
void CJListBox::DrawTreeLine(CFrameInterface& frame, int32_t x, int32_t y, bool up, bool down, bool right)
{
    int32_t indentWidth = GetIndentWidth();
    int32_t middleX = x + indentWidth / 2;
    int32_t middleY = y + GetRowHeight() / 2;
    int32_t top = up ? y : middleY;
    int32_t bottom = down ? y + GetRowHeight() : middleY + 1;
    frame.FillRect(CRect{middleX, top, middleX + 1, bottom}, m_BackgroundColor);
    if (right)
        frame.FillRect(CRect{middleX, middleY, x + indentWidth, middleY + 1}, m_BackgroundColor);
}

// The colour passed in is ignored: a list is outlined in its own text colour.
void CJListBox::DrawFocusOutline(CFrameInterface& frame, const CColor&)
{
    DrawOutline(frame, m_TextColor);
}
