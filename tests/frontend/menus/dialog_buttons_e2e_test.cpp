#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/app/demo_recorder.h"
#include "game/playfield/effects/tessivue_display.h"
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

// A screen met on a way the menus' tour does not take, from the main menu,
// and the places measured on it ("Tessivue" the text box of a playback).
struct ShownScreen
{
    const char* name;
    const char* script;
    std::set<std::string> measured;
};

const char* const kAtTheMainMenu = "wait-until state 1 600\nwait 30\n";

const ShownScreen kScreens[] = {
    {"a demo recorded at the main menu, played back",
     "type \"!\"\nwait 200\ntype \"!\"\nwait 30\ntype \"@\"\nwait 240\nkey Esc\nwait 60\nquit\n",
     {"Tessivue"}},
    {"a commercial played from the main menu", "type \"#\"\nwait 300\nkey Esc\nwait 60\nquit\n", {"Tessivue"}},
    {"a player's own round set in the new game's options",
     "click-window \"Play Game\"\nwait-until window \"Select Player\" 120\nwait 5\n"
     "click-window \"New Player\"\nwait-until window \"Name:\" 120\nwait 5\ntype \"Ada\"\n"
     "click-window \"Save\"\nwait-until window \"Ada\" 120\nwait 5\nkey Enter\n"
     "wait-until window \"New Game Options\" 120\nwait 5\nclick-window \"Change\"\n"
     "wait-until window \"Select Round Set\" 120\nwait 5\nclick-window \"New\"\n"
     "wait-until window \"New Round Set\" 120\nwait 5\ntype \"Mine\"\nkey Enter\nwait 30\n"
     "click 200 216\nwait 10\n"
     "click-window \"Select\"\nwait-until window \"Select Player\" 120\nwait 5\nkey Enter\n"
     "wait-until window \"New Game Options\" 120\nwait 30\nquit\n",
     {"New Game Options", "Select Round Set", "Select Player", "New Player", "New Round Set", ""}},
};

} // namespace

// Every text fits inside its control: the captions of buttons, whose
// letters every button shows whole (clear of the skin's frame and with the
// space the skin asks around them), the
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
    shown.readsInks = true;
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
    // The box asking to lose a change of the controls has no title: its
    // answers count among the untitled windows'.
    for (const char* answer : {"Yes", "No"})
        EXPECT_EQ(shown.fits.count({"", "button", answer}), 1u) << "\"" << answer << "\" was not measured";
}

// Texts drawn over pictures read on them: the round numbers on the pictures
// of a player's own round set (a new set's rounds show a folder), and the
// lines of the text box ("Demo Mode", "Press any key to exit") while a
// demo recorded at the main menu or a commercial plays from there; as the
// windows' texts, every text fits and reads.
TEST(WindowTexts, TextsOverPicturesReadOnThem)
{
    for (const ShownScreen& screen : kScreens)
    {
        SCOPED_TRACE(screen.name);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        session.AddFile("shown_screen.txt", std::string(kAtTheMainMenu) + screen.script);
        ASSERT_TRUE(session.Start(session.Folder() + "shown_screen.txt"));

        ShownTexts shown;
        shown.readsInks = true;
        const int exitCode = session.RunToEnd(kMaxPasses, [&] {
            const CFrameInterface& drawn = *session.GetController()->GetDirtyRectFrame();
            MeasureShownTexts(*GetGameObject()->GetScreenWindow(), drawn, shown);
            if (CDemoRecorder::Get().IsPlaying())
                MeasureHudTexts(*session.GetController()->GetTessivueDisplay(), drawn, shown);
        });
        session.ShutDown();
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(boxes.Boxes().empty());
        const std::set<std::string> measured = ExpectEveryTextFitsAndReads(shown);
        for (const std::string& place : screen.measured)
            EXPECT_EQ(measured.count(place), 1u) << "\"" << place << "\" was not measured";
    }
}
