/*
 * Exercises the tab control's layout, page switching, drawing and keyboard use through a window
 * tree fed with scripted keys and presses. One fixture puts a control straight on the root and
 * reads back its tab rectangles, visible pages and logged sounds. The other puts the control in a
 * screen beside an OK button, to see what Tab and Enter reach. The control joins the window tree,
 * and the fixture keeps a plain pointer to it for calls and checks. Steps within a test build on
 * one another, so an expected page or sound count depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_test_tree.h"

// Tab controls over the harness font (8 pixels a character, 15 high). With
// a bevel of three dialog units (9 pixels) a caption of ten characters
// makes a tab 80 + 18 + 2 = 100 wide and the tab row 15 + 18 + 2 = 35 high.

namespace {
constexpr int32_t TAB_ROW = 35;
// Compared by content with the sounds the tree logged, so it has to match the path the control
// plays to the letter.
const char* const TAB_SWITCH_SOUND = "UI/Button Switch.wav";

// The members are public because the step table's lambdas reach them through a TabControlTest
// reference, which protected access would refuse to the test class derived from it.
class TabControlTest : public testing::Test
{
public:
    // A focused control on the root, 200 high, with count pages captioned
    // "Page nr 10".., the last added current.
    CJTabControl* MakeTabs(int32_t count, int32_t width = 400, bool tabsShown = true)
    {
        m_pTabs = new CJTabControl(&m_Tree.Root());
        m_pTabs->SetBevelUnits(3);
        m_pTabs->SetTabsShown(tabsShown);
        m_Tree.Root().AddChild(m_pTabs);
        for (int32_t i = 0; i < count; ++i)
            AddPage(i);
        // The size comes after the pages, so the tabs must be laid out again for the new width:
        // three tabs of 100 in 240 pixels end up at 0, 70 and 140.
        m_pTabs->SetRectXYWH(0, 0, width, 200);
        m_Tree.Root().BringToFront(m_pTabs);
        return m_pTabs;
    }

    // Numbering from 10 keeps the caption at ten characters for i from 0 to 89, which the
    // 100-pixel tab width relies on. The name p0, p1 and so on is separate from the caption.
    void AddPage(int32_t i)
    {
        const std::string caption = "Page nr " + std::to_string(10 + i);
        const std::string name = "p" + std::to_string(i);
        m_pTabs->AddPage(new CProbeWindow(m_pTabs, name.c_str(), m_Tree.Log(), caption.c_str()));
    }

    // One flag per page in index order, so a comparison catches a second visible page as well as
    // none at all.
    std::vector<bool> Visibility() const
    {
        std::vector<bool> visible;
        for (int32_t i = 0; i < m_pTabs->GetPageCount(); ++i)
            visible.push_back(m_pTabs->GetPage(i)->IsVisible());
        return visible;
    }

    // Counts over the tree's whole sound log, which is not cleared here: expected values are
    // running totals, not sounds per step.
    int32_t SwitchSounds() const
    {
        const std::vector<std::string>& sounds = m_Tree.Sounds();
        return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), TAB_SWITCH_SOUND));
    }

    // Returns whether the tree consumed the Tab. Ctrl is down before Tab is typed and comes up
    // after it; Shift is released even when it was not held, so no modifier leaks into the next
    // step.
    bool CtrlTab(bool shift)
    {
        m_Tree.HoldKey(kCtrlScan);
        if (shift)
            m_Tree.HoldKey(kShiftScan);
        const bool consumed = m_Tree.Type(KEY_TAB);
        m_Tree.ReleaseKey(kShiftScan);
        m_Tree.ReleaseKey(kCtrlScan);
        return consumed;
    }

    CWindowTestTree m_Tree;
    CJTabControl* m_pTabs = nullptr;
};
} // namespace

// The last tab's left edge is the width less 100, and the others are spread evenly before it. Four
// tabs in 300 pixels: 200 / 3 rounds up to a step of 67, an overlap of 33. A third step would
// reach 201, but the last tab has to stay at 200 to end at 300.
TEST_F(TabControlTest, TabsTooWideForTheControlOverlapEvenlyAndTheLastEndsAtTheRightEdge)
{
    struct Case
    {
        int32_t pages;
        int32_t width;
        std::vector<int32_t> lefts;
        int32_t overlap;
    };
    const Case cases[] = {
        {3, 240, {0, 70, 140}, 30},
        {4, 300, {0, 67, 134, 200}, 33},
        {3, 400, {0, 100, 200}, 0},
        // A single caption wider than the control is not squeezed.
        {1, 50, {0}, 0},
    };
    for (const Case& c : cases)
    {
        MakeTabs(c.pages, c.width);
        ASSERT_EQ(m_pTabs->GetTabRectCount(), c.lefts.size()) << c.width;
        EXPECT_EQ(m_pTabs->GetTabRowHeight(), TAB_ROW);
        EXPECT_EQ(m_pTabs->GetOverlap(), c.overlap) << c.width;
        for (size_t i = 0; i < c.lefts.size(); ++i)
        {
            const CRect& tab = m_pTabs->GetTabRect(static_cast<int32_t>(i));
            // Squeezing moves only the left edges: each rectangle keeps its full width of 100 and
            // runs under its neighbour.
            EXPECT_EQ(RectText(tab), RectText(CRect{c.lefts[i], 0, c.lefts[i] + 100, TAB_ROW})) << c.width << " " << i;
        }
        // Takes this case's control off the root before MakeTabs adds the next one and overwrites
        // the pointer.
        m_pTabs->DeleteNow();
    }
}

TEST_F(TabControlTest, TheNewestPageIsCurrentAndVisibleUnderTheTabRowAndPagesShareTheWidestWidth)
{
    MakeTabs(2);
    // Pages of 50 and 600 pixels in a control of 400: the widest page sets the common width, even
    // beyond the control's own.
    m_pTabs->GetPage(0)->SetWidth(50);
    CProbeWindow* wide = new CProbeWindow(m_pTabs, "wide", m_Tree.Log(), "Wide");
    wide->SetSize(600, 20);
    EXPECT_EQ(m_pTabs->AddPage(wide), 2);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 2);
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, false, true}));
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_pTabs->GetPage(i)->GetRect().top, TAB_ROW);
        EXPECT_EQ(m_pTabs->GetPage(i)->GetWidth(), 600);
    }
    // The lookup goes by the caption "Wide", not by the probe's name "wide"; an unknown caption
    // gives null.
    EXPECT_EQ(m_pTabs->FindPage(CString("Wide")), wide);
    EXPECT_EQ(m_pTabs->FindPage(CString("None")), nullptr);
    EXPECT_EQ(SwitchSounds(), 0);
}

// The rows run in order on one control, each starting from the page the row above left. The last
// of three pages is current at first, so Ctrl+Tab wraps from 2 to 0 and Ctrl+Shift+Tab wraps back
// to 2. Calls by an owner change the page but leave the count; a target that is no page or out of
// range changes neither.
TEST_F(TabControlTest, KeysAndClicksSwitchWithOneSoundAndOwnersSwitchSilently)
{
    MakeTabs(3);
    struct Step
    {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as their
        // argument. They send presses without a release: the switch has to come with the press.
        void (*act)(TabControlTest& test);
        int32_t current;
        int32_t sounds;
    };
    const Step steps[] = {
        {"Ctrl+Tab on the last", [](TabControlTest& t) { EXPECT_TRUE(t.CtrlTab(false)); }, 0, 1},
        {"Ctrl+Shift+Tab on the first", [](TabControlTest& t) { EXPECT_TRUE(t.CtrlTab(true)); }, 2, 2},
        {"SelectPage", [](TabControlTest& t) { t.m_pTabs->SelectPage(1); }, 1, 2},
        {"SelectPageWindow", [](TabControlTest& t) { t.m_pTabs->SelectPageWindow(t.m_pTabs->GetPage(0)); }, 0, 2},
        {"not a page", [](TabControlTest& t) { t.m_pTabs->SelectPageWindow(&t.m_Tree.Root()); }, 0, 2},
        {"click on the current tab", [](TabControlTest& t) { t.m_Tree.Press(0, 10, 10); }, 0, 2},
        {"click on the third tab", [](TabControlTest& t) { t.m_Tree.Press(0, 250, 10); }, 2, 3},
        {"click below the tabs", [](TabControlTest& t) { t.m_Tree.Press(0, 10, 100); }, 2, 3},
        {"Tab without Ctrl", [](TabControlTest& t) { t.m_Tree.Type(KEY_TAB); }, 2, 3},
        {"an index past the pages", [](TabControlTest& t) { t.m_pTabs->SelectPage(7); }, 2, 3},
        {"a negative index", [](TabControlTest& t) { t.m_pTabs->ChangePage(-1, false); }, 2, 3},
    };
    for (const Step& step : steps)
    {
        step.act(*this);
        EXPECT_EQ(m_pTabs->GetCurrentPage(), step.current) << step.what;
        EXPECT_EQ(SwitchSounds(), step.sounds) << step.what;
        std::vector<bool> expected(3, false);
        expected[static_cast<size_t>(step.current)] = true;
        EXPECT_EQ(Visibility(), expected) << step.what;
    }
}

TEST_F(TabControlTest, WithTabsHiddenOnlyOwnersSwitchAndPagesStartAtTheTop)
{
    MakeTabs(2, 300, false);
    EXPECT_EQ(m_pTabs->GetTabRowHeight(), 0);
    EXPECT_EQ(m_pTabs->GetTabRectCount(), 0u);
    EXPECT_EQ(m_pTabs->GetPage(0)->GetRect().top, 0);
    EXPECT_EQ(m_pTabs->GetPage(1)->GetHeight(), 200);
    // With tabs shown this would wrap from page 1 to page 0; hidden, the page must stay at 1.
    CtrlTab(false);
    m_Tree.Press(0, 150, 5);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 1);
    m_pTabs->SelectPage(0);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0);
    EXPECT_EQ(SwitchSounds(), 0);
}

TEST_F(TabControlTest, ShowingTabsAfterPagesWereAddedGivesEveryPageATab)
{
    MakeTabs(3, 300, false);
    m_pTabs->SetTabsShown(true);
    EXPECT_EQ(m_pTabs->GetTabRectCount(), 3u);
    EXPECT_EQ(m_pTabs->GetPage(2)->GetRect().top, TAB_ROW);
    // The pages existed before the row did, so they have to move down by 35 and shrink from 200 to
    // 165.
    EXPECT_EQ(m_pTabs->GetPage(2)->GetHeight(), 200 - TAB_ROW);
    m_pTabs->SetTabsShown(false);
    EXPECT_EQ(m_pTabs->GetTabRectCount(), 0u);
}

// Follows the current index through removals: page 2 closes while current, so the index falls to
// 0, and Ctrl+Tab moves it to 1. Closing page 0 then shifts the same page down to index 0, and
// closing that leaves -1. The checks follow each Destroy directly, so the control must forget a
// page within the call.
TEST_F(TabControlTest, APageThatClosesItselfIsForgottenAndTheFirstRemainingTakesItsPlace)
{
    MakeTabs(3);
    m_pTabs->GetPage(2)->Destroy();
    ASSERT_EQ(m_pTabs->GetPageCount(), 2);
    EXPECT_EQ(m_pTabs->GetTabRectCount(), 2u);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0);
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(CtrlTab(false));
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 1);

    // A page behind the current one only moves the current index.
    m_pTabs->GetPage(0)->Destroy();
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0);
    m_pTabs->GetPage(0)->Destroy();
    EXPECT_EQ(m_pTabs->GetCurrentPage(), -1);
    // Without pages Ctrl+Tab is left to others.
    EXPECT_FALSE(CtrlTab(false));
    m_pTabs->SelectPage(0);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), -1);
}

TEST_F(TabControlTest, TabsBehindTheCurrentOneAreFadedWhileTheyAreDrawn)
{
    MakeTabs(3, 240);
    m_pTabs->SelectPage(1);
    CBlitTransparentMask& mask = GetBlitTransparentMask();
    // The mask is shared beyond this test, so it starts at a known opacity; the check after
    // drawing proves that the control puts back what it changed for the faded tabs.
    mask.SetOpacity(1.0f);
    CRecordingFrame frame;
    frame.bounds = CRect{0, 0, 240, 200};
    m_pTabs->Draw(frame);
    EXPECT_EQ(mask.GetOpacity(), 1.0f);

    // Where each caption's first glyph lands: the current tab's inset by
    // its bevel (70 + 9 + 1), the squeezed ones by nothing (left + 1).
    std::vector<std::pair<int32_t, float>> starts;
    for (const CRecordingFrame::Call& call : frame.calls)
    {
        const int32_t x = static_cast<int32_t>(call.x0);
        // In 240 pixels the tabs start at 0, 70 and 140, so these three positions pick one glyph
        // per caption and pass over the rest of the text.
        if (call.kind == CRecordingFrame::BLIT && call.blitType == &mask && (x == 1 || x == 80 || x == 141))
            starts.emplace_back(x, call.opacity);
    }
    // Comparing the whole list also fixes the order in which the three glyphs are drawn and that
    // each is drawn once.
    EXPECT_EQ(starts, (std::vector<std::pair<int32_t, float>>{{1, 0.8f}, {80, 1.0f}, {141, 0.8f}}));
}

namespace {

// A screen the keys walk through: a tab control of three pages ("First",
// "Second", "Third"), the first shown, and "OK", its usual answer.
class TabControlKeys : public testing::Test
{
protected:
    // Whether the tabs are walked is chosen before any page is added. Page 0 is selected
    // explicitly, since adding pages leaves the last one current.
    void Build(bool tabsWalked)
    {
        m_pScreen = new CJInputCaptureWindow(&m_Tree.Root());
        m_pTabs = new CJTabControl(m_pScreen);
        m_pTabs->SetTabsWalkedByKeys(tabsWalked);
        for (const char* caption : {"First", "Second", "Third"})
            m_pTabs->AddPage(new CProbeWindow(m_pTabs, caption, m_Tree.Log(), caption));
        m_pTabs->SelectPage(0);
        m_pScreen->AddChild(m_pTabs);
        auto* ok = new CJButton(m_pScreen, "OK");
        m_pScreen->AddChild(ok, 12);
        m_pScreen->SetDefaultButton(ok);
        m_Tree.Root().AddChildFront(m_pScreen, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, 0);
    }

    CWindowTestTree m_Tree;
    CJInputCaptureWindow* m_pScreen = nullptr;
    CJTabControl* m_pTabs = nullptr;
};

} // namespace

// In a screen the keys walk through, each tab is a choice: Tab reaches it,
// Enter shows its page, and the keys stay on the tab, so that the next Tab
// goes on to the next tab, whichever page shows.
TEST_F(TabControlKeys, TabReachesEveryTabAndEnterShowsItsPage)
{
    Build(true);
    // Page 0 shows at first, so this order makes every round a real change, and the last one has
    // to come round again from the third tab to the first.
    for (int32_t page : {1, 2, 0})
    {
        bool shown = false;
        // Ten presses bound the search, so a tab that is never reached fails the test instead of
        // looping for ever.
        for (int32_t step = 0; step < 10 && !shown; step++)
        {
            EXPECT_TRUE(m_Tree.Type(KEY_TAB));
            m_Tree.Type(KEY_ENTER);
            shown = m_pTabs->GetCurrentPage() == page;
        }
        EXPECT_TRUE(shown) << "Tab and Enter never showed page " << page;
        // Focus must be on the tab's own button, not on a control inside the page that Enter has
        // just shown.
        EXPECT_EQ(m_pScreen->FindFocusedLeaf(), m_pTabs->GetTabButton(page)) << "Enter took the keys off the tab";
    }
}

// Where Tab walks the controls of the page alone (the level editor's
// property window, whose rows take Enter), no tab is a stop: Tab and Enter
// never change the page.
TEST_F(TabControlKeys, WhereTheTabsAreNotWalkedTabAndEnterLeaveThePage)
{
    Build(false);
    for (int32_t step = 0; step < 10; step++)
    {
        EXPECT_TRUE(m_Tree.Type(KEY_TAB));
        m_Tree.Type(KEY_ENTER);
        EXPECT_EQ(m_pTabs->GetCurrentPage(), 0) << "Tab and Enter pressed " << step + 1 << " times changed the page";
    }
}
