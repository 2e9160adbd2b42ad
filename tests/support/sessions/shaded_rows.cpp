/*
 * Finds which rows of a property page are drawn with the darker band and compares them with the
 * row that holds the keyboard focus. The labels of the current tab's page give the rows and their
 * screen positions. The band is measured from pixels of the page's left margin, while the focus is
 * found by climbing the window tree, so the two answers are independent and BandApartFromTheKeys
 * can set one against the other.
 */
#include "tests/support/sessions/shaded_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "editor/properties/property_window.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/sessions/editor_session.h"

namespace {

// A margin this much darker than the rows' median is banded: the band
// halves the background's brightness, a texture's own shading varies it
// far less.
constexpr int32_t kBandedPercent = 80;

// Null when the window has no tab control; the callers take that as a page without rows.
CJWindow* CurrentPage(CPropertyWindow& window)
{
    CJTabControl* tabs = window.GetTabControl();
    return tabs != nullptr ? tabs->GetPage(tabs->GetCurrentPage()) : nullptr;
}

// The labels of the page's rows wholly shown, top to bottom.
std::vector<CJWindow*> LabelsShown(CPropertyWindow& window)
{
    std::vector<CJWindow*> labels;
    CJWindow* page = CurrentPage(window);
    if (page == nullptr)
        return labels;
    const CRect& view = page->GetVisibleRect();
    for (uint32_t i = 0; i < window.GetEditorCount(); i++)
    {
        // The window's editors are spread over all its tabs, so a label counts only when its
        // parent is the current page.
        CJWindow* label = window.GetEditor(i)->GetLabelWindow();
        if (label == nullptr || label->GetParent() != page || !label->IsVisible())
            continue;
        const CRect& rect = label->GetScreenRect();
        if (rect.top >= view.top && rect.bottom <= view.bottom)
            labels.push_back(label);
    }
    // Editors need not come in screen order, and callers read the first and last entries as the
    // top and bottom rows.
    std::sort(labels.begin(), labels.end(),
              [](const CJWindow* a, const CJWindow* b) { return a->GetScreenRect().top < b->GetScreenRect().top; });
    return labels;
}

// The sum of the red, green and blue of a 5-6-5 pixel, each on 0 to 255.
int32_t Brightness(uint32_t pixel)
{
    // Scaling each channel to 255 gives green's 6 bits the same weight as the 5 of red and blue:
    // white sums to 765, and a red of 16 gives 16 * 255 / 31 = 131.
    const int32_t red = static_cast<int32_t>((pixel >> 11) & 31u) * 255 / 31;
    const int32_t green = static_cast<int32_t>((pixel >> 5) & 63u) * 255 / 63;
    const int32_t blue = static_cast<int32_t>(pixel & 31u) * 255 / 31;
    return red + green + blue;
}

} // namespace

std::vector<std::string> RowsShown(CPropertyWindow& window)
{
    std::vector<std::string> rows;
    for (const CJWindow* label : LabelsShown(window))
        rows.emplace_back(label->GetText().GetText());
    return rows;
}

std::vector<std::string> BandedRowsDrawn(CGameSessionDriver& session, CPropertyWindow& window)
{
    std::vector<std::string> banded;
    const std::vector<CJWindow*> labels = LabelsShown(window);
    CJWindow* page = CurrentPage(window);
    if (labels.empty() || page == nullptr)
        return banded;
    // The page's margin left of the labels, past the page's own edge.
    const int32_t left = page->GetVisibleRect().left + 2;
    std::vector<int32_t> margins;
    for (const CJWindow* label : labels)
    {
        const CRect& rect = label->GetScreenRect();
        // The strip is at most four pixels wide, ends where the label begins and keeps at least
        // one pixel. With left at 102, a label at 120 gives 102 to 106, one at 104 gives 102 to
        // 104, and one at 101 still gives 102 to 103.
        const int32_t right = std::max(left + 1, std::min(rect.left, left + 4));
        const std::vector<uint32_t> pixels = DrawnPixels(session, CRect{left, rect.top, right, rect.bottom});
        int64_t sum = 0;
        for (const uint32_t pixel : pixels)
            sum += Brightness(pixel);
        margins.push_back(pixels.empty() ? 0 : static_cast<int32_t>(sum / static_cast<int64_t>(pixels.size())));
    }
    // Sorting works on a copy because margins must stay in step with labels for the loop that
    // follows.
    std::vector<int32_t> sorted = margins;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    // With an even number of rows this is the upper of the two middle values. For margins of 300
    // and 600 the median is 600, and 300 * 100 is below 600 * 80, so the darker row counts as
    // banded.
    const int32_t median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < labels.size(); i++)
        if (margins[i] * 100 < median * kBandedPercent)
            banded.emplace_back(labels[i]->GetText().GetText());
    return banded;
}

std::string RowWithTheKeys(CPropertyWindow& window)
{
    CJWindow* page = CurrentPage(window);
    CJWindow* focused = GetScreenWindow()->FindFocusedLeaf();
    // The control of the page the keys end in (or below).
    while (focused != nullptr && focused->GetParent() != page)
        focused = focused->GetParent();
    // Without a page the climb above ends at null or at a window with no parent, and this check
    // still answers with an empty text.
    if (focused == nullptr || page == nullptr || page->KeepsKeysFromChildren())
        return std::string();
    // The row it stands in: the label whose middle is nearest its own.
    const CRect& control = focused->GetScreenRect();
    const int32_t middle = (control.top + control.bottom) / 2;
    const CJWindow* nearest = nullptr;
    // Rows scrolled out of view are searched too, because the keys can be on a row that isn't
    // shown. On a tie the earlier editor wins, as only a strictly smaller distance replaces it.
    for (uint32_t i = 0; i < window.GetEditorCount(); i++)
    {
        const CJWindow* label = window.GetEditor(i)->GetLabelWindow();
        if (label == nullptr || label->GetParent() != page)
            continue;
        const CRect& rect = label->GetScreenRect();
        const CRect& best = nearest != nullptr ? nearest->GetScreenRect() : rect;
        if (nearest == nullptr || std::abs((rect.top + rect.bottom) / 2 - middle) <
                                      std::abs((best.top + best.bottom) / 2 - middle))
            nearest = label;
    }
    return nearest != nullptr ? nearest->GetText().GetText() : std::string();
}

std::string BandApartFromTheKeys(CGameSessionDriver& session, CPropertyWindow& window)
{
    const std::string keys = RowWithTheKeys(window);
    const std::vector<std::string> shown = RowsShown(window);
    const bool keysShown = std::find(shown.begin(), shown.end(), keys) != shown.end();
    const std::vector<std::string> banded = BandedRowsDrawn(session, window);
    // The whole lists are compared, so a second banded row fails as surely as a missing one. When
    // the row with the keys is scrolled away, or no row has them, the list of banded rows must be
    // empty.
    if (banded == (keysShown ? std::vector<std::string>{keys} : std::vector<std::string>{}))
        return std::string();
    std::string drawn;
    for (const std::string& row : banded)
        drawn += (drawn.empty() ? "" : ", ") + row;
    return "the band is drawn on [" + drawn + "] where \"" + keys + "\" has the keys (rows shown " +
           (shown.empty() ? std::string("none") : shown.front() + " to " + shown.back()) + ")";
}
