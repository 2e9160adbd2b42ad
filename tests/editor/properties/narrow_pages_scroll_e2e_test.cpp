#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/property_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/resize_control.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/tab_control.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/sessions/scroll_bar_steps.h"

// A page narrower than its rows, in a window kept whole on the 800x600
// screen or narrowed by its grip, scrolls to its last row and to the right
// end of its widest row: each scroll bar's thumb dragged to its end, as a
// person drags it, brings them into view, clear of the bars.

namespace {

std::string RectText(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " to " + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// How far down the page's rows reach.
int32_t RowsBottom(const CJWindow& page)
{
    int32_t bottom = 0;
    for (const CJWindow* child = page.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (dynamic_cast<const CJScrollBar*>(child) == nullptr)
            bottom = std::max(bottom, child->GetRect().bottom);
    return bottom;
}

class NarrowPagesScroll : public PlugInPageTest
{
protected:
    static CJWindow* CurrentPage()
    {
        CJTabControl* tabs = GetOpenPropertyWindow()->GetTabControl();
        return tabs->GetPage(tabs->GetCurrentPage());
    }

    // The tab of the window's page of the most rows, clicked.
    void ClickTheTallestPagesTab()
    {
        CJTabControl* tabs = GetOpenPropertyWindow()->GetTabControl();
        int32_t tallest = 0;
        for (int32_t i = 1; i < tabs->GetPageCount(); i++)
            if (RowsBottom(*tabs->GetPage(i)) > RowsBottom(*tabs->GetPage(tallest)))
                tallest = i;
        RunPasses(m_Session, 30);
        ClickAt(m_Session, TabCentreOf(*tabs, tallest), kLeftButton);
        ASSERT_EQ(tabs->GetCurrentPage(), tallest);
    }

    // The grip dragged by the distance, as a person narrows or shortens
    // the window.
    void DragTheGrip(CPoint by)
    {
        CJResizeControl* grip = GetOpenPropertyWindow()->GetResizeGrip();
        ASSERT_NE(grip, nullptr) << "the window has no grip";
        const CPoint from = CentreOf(grip);
        RunPasses(m_Session, 30);
        DragAt(m_Session, from, CPoint{from.x + by.x, from.y + by.y}, kLeftButton);
    }

    // What of the page's rows stays out of its view, each bar dragged to
    // its end; empty when the last row's foot and the widest row's end are
    // shown. The page must be narrower than its rows, or, for a window only
    // shortened, lower.
    std::string RowsOutOfReach(bool onlyShortened = false)
    {
        CJWindow* page = CurrentPage();
        int32_t right = 0;
        int32_t bottom = 0;
        for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (dynamic_cast<CJScrollBar*>(child) == nullptr && child->IsVisible())
            {
                right = std::max(right, child->GetRect().right);
                bottom = std::max(bottom, child->GetRect().bottom);
            }
        std::string told;
        if (!onlyShortened && right <= page->GetWidth())
            return "the page is as wide as its rows: nothing to try";
        if (onlyShortened && (right > page->GetWidth() || bottom <= page->GetHeight()))
            return "the page is not only lower than its rows: nothing to try";
        for (bool vertical : {true, false})
        {
            const bool needed = vertical ? bottom > page->GetHeight() : right > page->GetWidth();
            CJScrollBar* bar = ScrollBarOf(*page, vertical);
            if (bar == nullptr)
            {
                if (needed)
                    told += std::string("no ") + (vertical ? "vertical" : "horizontal") + " scroll bar; ";
                continue;
            }
            DragThumbPastItsEnd(m_Session, *bar, true);
            if (bar->GetValue() != bar->GetMaximum())
                told += std::string("the ") + (vertical ? "vertical" : "horizontal") + " thumb stops short; ";
        }
        // The view: the page less its bars, on the screen.
        const CRect& at = page->GetScreenRect();
        const CRect view{at.left, at.top, at.left + page->GetClientWidth(), at.top + page->GetClientHeight()};
        for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (dynamic_cast<CJScrollBar*>(child) != nullptr || !child->IsVisible())
                continue;
            const CRect& rect = child->GetScreenRect();
            // The last row's foot and the widest row's end, in view.
            const bool lastRow = child->GetRect().bottom == bottom;
            const bool rightEnd = child->GetRect().right == right;
            if ((lastRow && (rect.bottom <= view.top || rect.bottom > view.bottom)) ||
                (rightEnd && (rect.right <= view.left || rect.right > view.right)))
                told += "\"" + std::string(child->GetText().GetText()) + "\" stands at " + RectText(rect) +
                        ", out of the view " + RectText(view) + "; ";
        }
        return told;
    }
};

} // namespace

// The plug-in's page that "Advance To Next Item In Sequence" widens past
// the screen: the window keeps whole on the screen, its page narrower than
// its rows.
TEST_F(NarrowPagesScroll, APageWidenedPastTheScreenScrollsToItsLastRow)
{
    CPropertyWindow* window = OpenTheBricksWindowWithEnter();
    ASSERT_NO_FATAL_FAILURE(ChooseANewPlugIn(window, "Trigger Action", "Brick Plug In Trigger Action When Hit"));
    ASSERT_NO_FATAL_FAILURE(OpenTheLastPlugInsPage());
    ObjectPointerEditor* action = nullptr;
    CPropertyWindow* page = GetOpenPropertyWindow();
    for (uint32_t i = 0; i < page->GetEditorCount() && action == nullptr; i++)
        if (auto* row = dynamic_cast<ObjectPointerEditor*>(page->GetEditor(i)))
            if (row->GetPointed() == nullptr && row->GetClassChooser() != nullptr)
                action = row;
    ASSERT_NE(action, nullptr) << "the plug-in's page offers no action";
    ClickAt(m_Session, CentreOf(action->GetClassChooser()->GetArrowButton()), kLeftButton);
    ASSERT_NO_FATAL_FAILURE(ClickListRow("Advance To Next Item In Sequence"));
    RunPasses(m_Session, 2);
    EXPECT_EQ(RowsOutOfReach(), "");
}

// The brick's window on its page of the most rows, narrowed by its grip
// as far as it goes: its page scrolls to its last row and to its widest
// row's end.
TEST_F(NarrowPagesScroll, AWindowNarrowedByItsGripScrollsToItsLastRow)
{
    ASSERT_NE(OpenTheBricksWindowWithEnter(), nullptr);
    GetOpenPropertyWindow()->MoveTo(0, 0);
    RunPasses(m_Session, 2);
    ASSERT_NO_FATAL_FAILURE(ClickTheTallestPagesTab());
    ASSERT_NO_FATAL_FAILURE(DragTheGrip(CPoint{-400, 0}));
    EXPECT_EQ(RowsOutOfReach(), "");
}

// The brick's window on its page of the most rows, only shortened by its
// grip, as wide as its rows: its page still scrolls to its last row, as
// one narrowed does.
TEST_F(NarrowPagesScroll, AWindowOnlyShortenedByItsGripScrollsToItsLastRow)
{
    ASSERT_NE(OpenTheBricksWindowWithEnter(), nullptr);
    GetOpenPropertyWindow()->MoveTo(0, 0);
    RunPasses(m_Session, 2);
    ASSERT_NO_FATAL_FAILURE(ClickTheTallestPagesTab());
    ASSERT_NO_FATAL_FAILURE(DragTheGrip(CPoint{0, -60}));
    EXPECT_EQ(RowsOutOfReach(true), "");
}
