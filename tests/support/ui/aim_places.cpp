/*
 * Records the screen rectangles of all visible windows under a root, and of image browser cells,
 * in a map keyed by a path of window texts. Taking such a map before and after an action lets
 * ExpectNothingMoved match places by path and report those whose rectangle changed.
 */
#include "tests/support/ui/aim_places.h"

#include <gtest/gtest.h>

#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "engine/ui/tree/window.h"

namespace {

constexpr int32_t kPlacesNamed = 5;

std::string Named(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") - (" + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

// The grid's cells on the screen: content coordinates less the scroll.
void CollectCells(const CImageBrowserWindow& grid, const std::string& path, AimPlaces& places)
{
    // A grid without a scroll state counts as unscrolled. With the grid's left at 100 and a scroll
    // of 30, a cell at 50 stands at 100 - 30 + 50 = 120.
    const CWindowScrollState* scroll = grid.FindScrollState();
    const int32_t x = grid.GetScreenRect().left - (scroll != nullptr ? scroll->m_ScrollX : 0);
    const int32_t y = grid.GetScreenRect().top - (scroll != nullptr ? scroll->m_ScrollY : 0);
    for (uint32_t i = 0; i < grid.GetCellCount(); i++)
    {
        const CImageBrowserItem& cell = *grid.GetCell(i);
        places[path + "/cell " + std::to_string(i)] =
            CRect{x + cell.m_CellLeft, y + cell.m_CellTop, x + cell.m_CellRight, y + cell.m_CellBottom};
    }
}

void Collect(CJWindow& window, const std::string& path, AimPlaces& places)
{
    // Counts equal texts among one parent's visible children, front to back: three "OK" buttons
    // become "/OK", "/OK #1" and "/OK #2". Hiding or reordering one of them therefore changes the
    // paths of the others.
    std::map<std::string, int32_t> seen;
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        const std::string text = child->GetText().IsWide() ? "(wide)" : child->GetText().GetText();
        const int32_t nth = seen[text]++;
        const std::string childPath = path + "/" + text + (nth > 0 ? " #" + std::to_string(nth) : "");
        places[childPath] = child->GetScreenRect();
        if (const auto* grid = dynamic_cast<const CImageBrowserWindow*>(child))
            CollectCells(*grid, childPath, places);
        // Hidden windows were skipped above, so nothing below them is recorded either.
        Collect(*child, childPath, places);
    }
}

} // namespace

AimPlaces CollectAimPlaces(CJWindow& root)
{
    AimPlaces places;
    Collect(root, "", places);
    return places;
}

void ExpectNothingMoved(const AimPlaces& before, const AimPlaces& after)
{
    std::string moved;
    int32_t count = 0;
    for (const auto& [place, rect] : before)
    {
        // Only places found in both maps are compared; windows that appeared or went away are not
        // counted as moved.
        const auto later = after.find(place);
        if (later == after.end())
            continue;
        const CRect& now = later->second;
        if (now.left == rect.left && now.top == rect.top && now.right == rect.right && now.bottom == rect.bottom)
            continue;
        // The first few say enough.
        if (count++ < kPlacesNamed)
            moved += "\n  \"" + place + "\" from " + Named(rect) + " to " + Named(now);
    }
    // The count covers every move though the text names at most five, so eight moves read as 8
    // with five listed.
    EXPECT_EQ(count, 0) << count << " places moved, among them:" << moved;
}
