#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/app/game_base.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/window_text_fits.h"

namespace {

constexpr int32_t kMaxPasses = 20000;

} // namespace

// Every text fits inside its control: the captions of buttons (clear of
// the skin's frame and with the space the skin asks around them), the
// arrows of spin boxes, labels and the shown choice of drop-downs; every
// tooltip reads against its box and every value against its box on the
// screen; and every window stands whole on the screen, title bar and close
// box included, so that it can be moved and closed. In every window met on the way
// through the menus, a game and the level editor at 800 x 600 ("" is the
// main menu's column of buttons, "Editor" the editor's palette).
TEST(WindowTexts, EveryTextFitsItsControlAndEveryTooltipReads)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("dialog_buttons_session.txt", ReadFixtureFile("autopilot/dialog_buttons_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "dialog_buttons_session.txt"));

    ShownTexts shown;
    const int exitCode = session.RunToEnd(kMaxPasses, [&] {
        MeasureShownTexts(*GetGameObject()->GetScreenWindow(), *session.GetController()->GetDirtyRectFrame(), shown);
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::set<std::string> measured = ExpectEveryTextFitsAndReads(shown);
    EXPECT_FALSE(shown.tooltips.empty());
    EXPECT_FALSE(shown.values.empty());
    const std::set<std::string> expected = {"",
                                            "Options",
                                            "Sound Options",
                                            "Configure Video",
                                            "Controls Configuration",
                                            "Credits",
                                            "Select Player",
                                            "New Player",
                                            "New Game Options",
                                            "Select Round Set",
                                            "New Round Set",
                                            "Pause",
                                            "Statistics",
                                            "Suspend Game Confirmation",
                                            "End Game Confirmation",
                                            "Game Suspended",
                                            "Editor",
                                            "Rounds",
                                            "Power Up Weights",
                                            "Round 01 : CBrickLayout",
                                            "Round 01 : CBrickNormal",
                                            "List Browser",
                                            "Asset Dependency Browser",
                                            "Image Browser"};
    EXPECT_EQ(measured, expected);
}
