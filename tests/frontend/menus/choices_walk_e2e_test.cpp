#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/main_menu_options.h"
#include "tests/support/pictures/colours_in.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/kind_name.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// The front end's windows, from the main menu to "New Game Options",
// opened in the real program as a person opens them: in each, Tab and
// Shift+Tab, and where no control of it takes the arrows itself the arrows
// too, go round every button of it (each button of a ring as well: "Easy",
// "Hard" and "Insane" beside the ticked "Normal"), and at every step the
// button Enter presses stands in the double frame, alone: the one the keys
// reached. Each stop shows where the keys are: what a person sees there
// changes as the keys arrive, a list or a slider as a button. One start of
// the program for the whole walk.

namespace {

constexpr int32_t kPassesToSettle = 60;
// A picture of fewer bits a pixel keeps a colour to within this much.
constexpr int32_t kChannelTolerance = 8;
// The fewest pixels that show a stop: the outline of a ten-pixel square (a
// slider's thumb is larger).
constexpr int32_t kPixelsShowingAStop = 40;

struct CWalkingKey
{
    const char* name;
    int32_t modifier;
    int32_t scan;
    // The arrows go no further than a control that takes them itself.
    bool arrow;
};

const CWalkingKey kWalkingKeys[] = {
    {"Tab", 0, kTabScan, false},    {"Shift+Tab", kShiftScan, kTabScan, false},
    {"Right", 0, kRightScan, true}, {"Left", 0, kLeftScan, true},
    {"Down", 0, kDownScan, true},   {"Up", 0, kUpScan, true},
};

// What a person can pick in the window: each shown, enabled button that
// takes the keys or belongs to a ring, and the other controls that take
// them (a slider, a list); none of a dialog within it, nor its corner
// controls.
// Whether some was found within the window.
bool CollectChoices(CJWindow& window, std::vector<CJWindow*>& buttons, std::vector<CJWindow*>& others)
{
    bool found = false;
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible() || child->IsDying() || !child->IsEnabled() || dynamic_cast<CJDialog*>(child) != nullptr)
            continue;
        auto* button = dynamic_cast<CJButton*>(child);
        if (button != nullptr && (button->IsTabStop() || button->GetNextInRing() != nullptr))
        {
            buttons.push_back(button);
            found = true;
        }
        else if (CollectChoices(*child, buttons, others))
            found = true;
        else if (child->IsTabStop())
        {
            others.push_back(child);
            found = true;
        }
    }
    return found;
}

// Where a stop shows the keys, on the screen: the framed rectangle and the
// two pixels round it.
CRect WhereTheKeysShow(const CJWindow& stop)
{
    const CRect& own = stop.GetRect();
    const CRect& screen = stop.GetScreenRect();
    CRect rect = OffsetRect(stop.GetFramedRect(), screen.left - own.left, screen.top - own.top);
    rect.left -= 2;
    rect.top -= 2;
    rect.right += 2;
    rect.bottom += 2;
    return rect;
}

int32_t ChangedPixels(const std::vector<CColor>& before, const std::vector<CColor>& after)
{
    auto apart = [](uint8_t a, uint8_t b) { return std::abs(int32_t{a} - int32_t{b}) > kChannelTolerance; };
    int32_t changed = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); i++)
        if (apart(before[i].m_Red, after[i].m_Red) || apart(before[i].m_Green, after[i].m_Green) ||
            apart(before[i].m_Blue, after[i].m_Blue))
            changed++;
    return changed;
}

std::string Caption(const CJWindow* window)
{
    // A tab's button draws nothing: the tab it stands over names it.
    if (const CJWindow* row = window->GetParent(); row != nullptr)
        if (const auto* tabs = dynamic_cast<const CJTabControl*>(row->GetParent()))
            for (int32_t page = 0; page < tabs->GetPageCount(); page++)
                if (tabs->GetTabButton(page) == window)
                    return "the tab \"" + std::string(tabs->GetPage(page)->GetText().GetText()) + "\"";
    const auto* button = dynamic_cast<const CJButton*>(window);
    if (button != nullptr)
        return QuotedCaption(*button);
    return "a " + KindName(typeid(*window).name());
}

class ChoicesWalk : public testing::Test
{
protected:
    void SetUp() override { StartAtTheMainMenu(m_Session, "wait 1000000\nquit\n"); }

    void TearDown() override { m_Session.ShutDown(); }

    // Each walking key pressed round the window in front, once more than it
    // has choices: every button reached, the one Enter presses framed at
    // every step.
    void WalkTheWindow(const std::string& name)
    {
        RunPasses(m_Session, kPassesToSettle);
        CJDialog* dialog = FrontDialog();
        ASSERT_NE(dialog, nullptr) << "no window in front for " << name;
        std::vector<CJWindow*> buttons;
        std::vector<CJWindow*> others;
        CollectChoices(*dialog, buttons, others);
        ASSERT_FALSE(buttons.empty()) << name << " shows no button";
        for (const CWalkingKey& key : kWalkingKeys)
        {
            if (key.arrow && !others.empty())
                continue;
            std::set<CJWindow*> reached;
            const size_t steps = buttons.size() + others.size() + 1;
            const CFrameInterface& picture = *m_Session.GetController()->GetDirtyRectFrame();
            for (size_t step = 1; step <= steps; step++)
            {
                CJWindow* left = StopWithTheKeys(buttons, others);
                const CJButton* framedBefore = dialog->GetEnterButton();
                std::map<CJWindow*, std::vector<CColor>> before;
                for (const std::vector<CJWindow*>* choices : {&buttons, &others})
                    for (CJWindow* choice : *choices)
                        before[choice] = ColoursIn(picture, WhereTheKeysShow(*choice));
                Tap(m_Session, key.modifier, key.scan);
                RunPasses(m_Session, 1);
                ASSERT_EQ(FrontDialog(), dialog) << key.name << " left " << name;
                const std::string after =
                    key.name + std::string(" pressed ") + std::to_string(step) + " times in " + name;
                const std::string fault = EnterFrameFault(picture, *dialog);
                EXPECT_EQ(fault, "") << after;
                // The stop the keys reached shows them; the usual answer,
                // framed while they were elsewhere, shows them by the mark
                // going from the stop they left.
                CJWindow* stop = StopWithTheKeys(buttons, others);
                CJWindow* showing = stop == framedBefore ? left : stop;
                if (stop != nullptr && stop != left && showing != nullptr)
                {
                    const int32_t changed =
                        ChangedPixels(before[showing], ColoursIn(picture, WhereTheKeysShow(*showing)));
                    EXPECT_GE(changed, kPixelsShowingAStop)
                        << after << ": the keys moved from " << (left != nullptr ? Caption(left) : "nowhere") << " to "
                        << Caption(stop) << ", yet only " << changed << " pixels changed at " << Caption(showing)
                        << ": the stop shows no change";
                }
                CJButton* enter = dialog->GetEnterButton();
                EXPECT_NE(enter, nullptr) << after << ": Enter presses no button, and none stands framed";
                CJWindow* holding = StopWithTheKeys(buttons, {});
                if (holding != nullptr)
                {
                    reached.insert(holding);
                    EXPECT_EQ(enter, holding)
                        << after << ": the keys are on " << Caption(holding) << ", yet Enter presses "
                        << (enter != nullptr ? QuotedCaption(*enter) : "nothing");
                }
            }
            for (CJWindow* button : buttons)
                EXPECT_TRUE(reached.count(button) != 0)
                    << key.name << ", pressed round " << name << ", never reached " << Caption(button);
        }
    }

    // The choice on the chain of windows holding the keys, if any.
    static CJWindow* StopWithTheKeys(const std::vector<CJWindow*>& buttons, const std::vector<CJWindow*>& others)
    {
        for (CJWindow* up = GetScreenWindow()->FindFocusedLeaf(); up != nullptr; up = up->GetParent())
            for (const std::vector<CJWindow*>* choices : {&buttons, &others})
                for (CJWindow* choice : *choices)
                    if (choice == up)
                        return choice;
        return nullptr;
    }

    // Reached by the keys, the logo's area is framed around the whole logo
    // a person sees, not around the part of it the pointer answers over.
    void ExpectTheLogoFramedAroundTheLogo()
    {
        CMainMenu* menu = GetOpenMainMenu();
        ASSERT_NE(menu, nullptr);
        CMainMenuOptions& options = GetMainMenuOptions();
        const CFrame* logo = options.GetChannelLogo();
        ASSERT_NE(logo, nullptr) << "the main menu shows no logo";
        CJWindow* area = menu->GetChannelLogoArea();
        for (int32_t step = 0; step < 20 && !HoldsTheKeys(area); step++)
        {
            Tap(m_Session, 0, kTabScan);
            RunPasses(m_Session, 1);
        }
        ASSERT_TRUE(HoldsTheKeys(area)) << "Tab never reached the logo";
        const CPoint at = options.m_ChannelLogoPosition;
        const CRect seen{at.x, at.y, at.x + logo->GetWidth(), at.y + logo->GetHeight()};
        const CFrameInterface& picture = *m_Session.GetController()->GetDirtyRectFrame();
        EXPECT_TRUE(ShowsEnterFrameAround(picture, seen, *menu))
            << "Tab reached the logo, yet no frame stands around the logo"
            << (ShowsEnterFrameAround(picture, area->GetScreenRect(), *menu) ? ": it is a small box across the emblem"
                                                                             : "");
    }

    void Click(const std::string& caption)
    {
        CJWindow* window = FindShownWindow(GetScreenWindow(), caption);
        ASSERT_NE(window, nullptr) << "nothing shows \"" << caption << "\"";
        ClickAt(m_Session, CentreOf(window), kLeftButton);
        RunPasses(m_Session, 2);
    }

    void AwaitShown(const std::string& text)
    {
        ASSERT_TRUE(m_Session.RunUntil(600, [&] { return IsShownOnScreen(text); }))
            << "\"" << text << "\" never showed";
    }

    CGameSessionDriver m_Session;
};

} // namespace

TEST_F(ChoicesWalk, TheKeysReachEveryChoiceOfEveryFrontEndWindowWithEntersButtonFramed)
{
    ScopedMessageBoxCapture boxes;
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("the main menu"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLogoFramedAroundTheLogo());

    ASSERT_NO_FATAL_FAILURE(Click("Options"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Configure Sound"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"Options\""));
    ASSERT_NO_FATAL_FAILURE(Click("Configure Sound"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"Sound Options\""));
    ASSERT_NO_FATAL_FAILURE(Click("DONE"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Configure Video"));
    ASSERT_NO_FATAL_FAILURE(Click("Configure Video"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"Configure Video\""));
    ASSERT_NO_FATAL_FAILURE(Click(" Done "));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Configure Controls"));
    ASSERT_NO_FATAL_FAILURE(Click("Configure Controls"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Controls Configuration"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"Controls Configuration\""));
    ASSERT_NO_FATAL_FAILURE(Click(" CANCEL "));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Configure Sound"));
    ASSERT_NO_FATAL_FAILURE(Click("Done"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Level Editor"));

    ASSERT_NO_FATAL_FAILURE(Click("High Scores"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Statistics"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"Statistics\""));
    ASSERT_NO_FATAL_FAILURE(Click("Close"));

    ASSERT_NO_FATAL_FAILURE(Click("Play Game"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Select Player"));
    ASSERT_NO_FATAL_FAILURE(Click("New Player"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Name:"));
    InjectText("Ada");
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("the new player's window"));
    ASSERT_NO_FATAL_FAILURE(Click("Save"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("Ada"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"Select Player\""));
    ASSERT_NO_FATAL_FAILURE(Click("Ada"));
    ASSERT_NO_FATAL_FAILURE(AwaitShown("New Game Options"));
    ASSERT_NO_FATAL_FAILURE(WalkTheWindow("\"New Game Options\""));

    // Enter presses the difficulty the arrows reached: it is ticked.
    CJDialog* options = FrontDialog();
    CJButton* hard = dynamic_cast<CJButton*>(FindShownWindow(options, "Hard"));
    ASSERT_NE(hard, nullptr);
    for (int32_t step = 0; step < 40 && options->GetEnterButton() != hard; step++)
        Tap(m_Session, 0, kRightScan);
    ASSERT_EQ(options->GetEnterButton(), hard) << "Right never reached \"Hard\" in \"New Game Options\"";
    Tap(m_Session, 0, kEnterScan);
    EXPECT_NE(hard->GetChecked(), 0) << "Enter did not tick the \"Hard\" the arrows reached";
    EXPECT_EQ(FrontDialog(), options) << "Enter on \"Hard\" left \"New Game Options\"";
    EXPECT_TRUE(boxes.Boxes().empty());
}
