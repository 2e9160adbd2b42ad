#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/core/strings/ref_string.h"
#include "engine/ui/tree/window.h"

class CCommandCallback;

// The column titles above a multi-column list. The list reads its column
// model: widths and left edges, which column it sorts by and how, how each
// column's cells are justified. Rows split their text at tabs, one field per
// column.
//
// The user drags a column's right border to resize it and clicks a title to
// sort by that column; a second click on the sorting column flips its
// direction. A press counts as a click only when it is released over the
// title it started on. The owner saves and loads the widths; the header
// never does so by itself.
class CJHeader : public CJWindow
{
public:
    explicit CJHeader(CJWindow* parent);
    ~CJHeader() override;

    // font null: the header's own. justification 0 left, 1 centred, 2 right.
    void AddColumn(const CString& text, int32_t width, CFont* font, int32_t justification, bool sortAsText,
                   bool descending);
    uint32_t GetColumnCount() const { return static_cast<uint32_t>(m_Columns.size()); }
    // 0 beyond the last column, like every question below.
    int32_t GetColumnWidth(uint32_t column) const;
    int32_t GetColumnOffset(uint32_t column) const;
    int32_t GetColumnJustification(uint32_t column) const;
    bool IsColumnNumeric(uint32_t column) const;
    bool IsColumnDescending(uint32_t column) const;
    bool HasFixedDigits(uint32_t column) const;
    void SetFixedDigits(uint32_t column, bool fixedDigits);
    void SetColumnResizable(uint32_t column, bool resizable);
    // With clamp the column stays at least 4 wide and, under a total width,
    // leaves 4 pixels for the last column; a column too wide for that keeps
    // 4 anyway and passes the total. The parent hears code 1 twice: once
    // through SendCommand and once directly.
    void SetColumnWidth(uint32_t column, int32_t width, bool clamp);
    // "<title> Column Width" for every column in the editor settings file,
    // in the section of the parent's placement; nothing without one. A
    // stored width outside 4..10,000 (or not a number) keeps the current.
    void SaveColumnWidths() const;
    void LoadColumnWidths();
    // The column whose left edge is at or left of x and whose right end is
    // beyond it; the last column for x past the end.
    uint32_t ColumnAt(int32_t x) const;
    int32_t GetInset() const { return m_TextInset; }
    int32_t GetSortColumn() const { return m_SortColumn; }
    // Runs the change callback, so that the list sorts again.
    void SetSortColumn(int32_t column);
    // Offsets become running sums of the widths; with a total width the
    // last column stretches to end there.
    void RecomputeOffsets();
    void SetTotalWidth(int32_t width) { m_TotalWidth = width; }
    // Owned; replaces (and deletes) the one before.
    void SetChangeCallback(CCommandCallback* callback);
    const CColor& GetLineColor() const { return m_LineColor; }

    // Titles clipped to their columns, a line at each resizable column's
    // right border and one along the bottom.
    void Draw(CFrameInterface& frame) override;
    // The resize shape near a resizable border.
    const CSequence* GetCursor(CPoint localPoint) override;
    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;
    bool MouseUp(int32_t button, CPoint point) override;
    void CancelCapture(uint32_t buttons) override;

private:
    struct CColumn
    {
        int32_t m_Offset;
        int32_t m_Width;
        CString m_Text;
        CFont* m_pFont;
        bool m_Resizable;
        bool m_FixedDigits;
        int32_t m_Justification;
        bool m_SortAsText;
        bool m_Descending;
    };

    const CColumn* Column(uint32_t column) const;
    // The first resizable column whose right border is within 3 pixels of
    // x, or -1.
    int32_t ResizableBorderAt(int32_t x) const;
    // The first column whose right end is at or beyond x (x not left of the
    // header), or -1.
    int32_t TitleAt(int32_t x) const;
    // x in column coordinates: scrolled with the header's content.
    int32_t ColumnX(int32_t localX) const;
    void EndPress();

    std::vector<CColumn> m_Columns;
    CColor m_LineColor;
    int32_t m_TotalWidth;
    int32_t m_TextInset;
    int32_t m_SortColumn;
    // The column whose border is being dragged, or -1.
    int32_t m_ResizeColumn;
    // The pointer is over the pressed title.
    bool m_StillInside;
    bool m_ClickPending;
    int32_t m_PressedColumn;
    CCommandCallback* m_pChangeCallback;
};
