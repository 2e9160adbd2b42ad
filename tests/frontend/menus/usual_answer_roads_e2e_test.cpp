#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// The front end's windows reached as a person reaches them: by a click on
// the button that opens them, by a key (a button's letter, F1, Escape in a
// game) and on the road back from a window opened over them. In each, from
// the moment it shows, the button framed is the window's usual answer and
// no other, whatever control comes first in it; and Enter presses it: the
// next window of the road is the one that answer leads to. One start of the
// program for the whole road.

namespace {

constexpr int32_t kPassesToArrive = 60;
// "s", the main menu's letter for "High Scores".
constexpr int32_t kSScan = 31;

enum class EWay
{
    Click,
    Key,
};

struct CRoadStep
{
    // How the person goes on: a click on the caption, or a key.
    EWay way;
    const char* caption;
    int32_t scan;
    // The window in front after it, by its title ("" the main menu), or
    // null where a game plays with no window open.
    const char* window;
    // Its usual answer's caption, where the window names one by caption.
    const char* usual;
};

const CRoadStep kRoad[] = {
    {EWay::Click, "Options", 0, "Options", "Done"},
    {EWay::Click, "Configure Controls", 0, "Controls Configuration", "OK"},
    {EWay::Key, "Enter", kEnterScan, "Options", "Done"},
    {EWay::Key, "c", kCScan, "Controls Configuration", "OK"},
    {EWay::Key, "Enter", kEnterScan, "Options", "Done"},
    {EWay::Key, "Enter", kEnterScan, "", "Play Game"},
    {EWay::Key, "F1", kF1Scan, "Controls Configuration", "OK"},
    {EWay::Key, "Enter", kEnterScan, "", "Play Game"},
    {EWay::Key, "s", kSScan, "Statistics", "Close"},
    {EWay::Key, "Enter", kEnterScan, "", "Play Game"},
    {EWay::Click, "High Scores", 0, "Statistics", "Close"},
    {EWay::Key, "Enter", kEnterScan, "", "Play Game"},
    {EWay::Click, "Play Game", 0, "Select Player", nullptr},
    {EWay::Key, "Enter", kEnterScan, "New Game Options", nullptr},
    {EWay::Key, "Enter", kEnterScan, nullptr, nullptr},
    {EWay::Key, "Escape", kEscapeScan, "Pause", "Continue"},
    {EWay::Click, "Options", 0, "Options", "Done"},
    {EWay::Click, "Configure Controls", 0, "Controls Configuration", "OK"},
    {EWay::Key, "Enter", kEnterScan, "Options", "Done"},
    {EWay::Key, "Enter", kEnterScan, "Pause", "Continue"},
    {EWay::Key, "Enter", kEnterScan, nullptr, nullptr},
    {EWay::Key, "F1", kF1Scan, "Controls Configuration", "OK"},
    {EWay::Key, "Enter", kEnterScan, nullptr, nullptr},
};

std::string Trimmed(std::string text)
{
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class UsualAnswerRoads : public testing::Test
{
protected:
    void SetUp() override { StartAtTheMainMenu(m_Session, "wait 1000000\nquit\n"); }

    void TearDown() override { m_Session.ShutDown(); }

    void Go(const CRoadStep& step)
    {
        if (step.way == EWay::Key)
            Tap(m_Session, 0, step.scan);
        else
        {
            CJWindow* button = FindShownWindow(GetScreenWindow(), step.caption);
            ASSERT_NE(button, nullptr) << "nothing shows \"" << step.caption << "\"";
            ClickAt(m_Session, CentreOf(button), kLeftButton);
        }
        RunPasses(m_Session, kPassesToArrive);
        // The first round's page on how to launch, shown once play begins,
        // is no window of the road.
        if (step.window == nullptr)
        {
            DismissTutorialPages();
            RunPasses(m_Session, kPassesToArrive);
        }
    }

    // The window in front shows its usual answer framed, alone, and that is
    // the button Enter presses.
    void ExpectOpenOnItsUsualAnswer(const std::string& road, const char* title, const char* usual)
    {
        CJDialog* dialog = FrontDialog();
        if (title == nullptr)
        {
            ASSERT_EQ(dialog, nullptr) << road << ": \"" << dialog->GetText().GetText()
                                       << "\" stands in front of the game";
            ASSERT_TRUE(m_Session.GetController()->IsPlaying()) << road << ": no game plays";
            return;
        }
        ASSERT_NE(dialog, nullptr) << road << ": no window in front, not \"" << title << "\"";
        ASSERT_EQ(std::string(dialog->GetText().GetText()), title) << road;
        CJButton* usualAnswer = dialog->GetDefaultButton();
        ASSERT_NE(usualAnswer, nullptr) << road << ": \"" << title << "\" names no usual answer";
        if (usual != nullptr)
        {
            EXPECT_EQ(Trimmed(usualAnswer->GetText().GetText()), usual) << road;
        }
        CJButton* enter = dialog->GetEnterButton();
        EXPECT_EQ(enter, usualAnswer) << road << ": Enter presses "
                                      << (enter != nullptr ? QuotedCaption(*enter) : "nothing")
                                      << ", not the usual answer " << QuotedCaption(*usualAnswer);
        EXPECT_EQ(EnterFrameFault(*m_Session.GetController()->GetDirtyRectFrame(), *dialog), "") << road;
    }

    CGameSessionDriver m_Session;
};

} // namespace

TEST_F(UsualAnswerRoads, EveryFrontEndWindowOpensOnItsUsualAnswerByAClickAKeyAndTheRoadBack)
{
    ScopedMessageBoxCapture boxes;
    ASSERT_NO_FATAL_FAILURE(ExpectOpenOnItsUsualAnswer("the start", "", "Play Game"));
    std::string road = "the start";
    for (const CRoadStep& step : kRoad)
    {
        road += step.way == EWay::Click ? std::string(", a click on \"") + step.caption + "\""
                                        : std::string(", ") + step.caption;
        ASSERT_NO_FATAL_FAILURE(Go(step));
        ASSERT_NO_FATAL_FAILURE(ExpectOpenOnItsUsualAnswer(road, step.window, step.usual));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}
