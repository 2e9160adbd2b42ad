#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/app/demo_recorder.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/game_session_driver.h"
#include "tests/support/message_box_capture.h"

namespace {

std::string ReadFixture(const std::string& name)
{
    ScopedTempFolder folder;
    folder.CopyFixture(name);
    return folder.ReadFile(name);
}

// The box wraps its text to its width: the lines are joined again.
bool TessivueHolds(const CTessivueDisplay& display, const char* text)
{
    std::string joined;
    for (uint32_t i = 0; i < display.GetLineCount(); i++)
        joined += std::string(display.GetLine(i).GetText()) + " ";
    return joined.find(text) != std::string::npos;
}

// What the scripted run showed along the way, read between passes.
struct SessionObservations
{
    bool optionsPatternPlayed = false;
    int32_t mostBallsInMenu = 0;
    bool playbackShowedExitHint = false;
    int32_t exitCode = -1;
    std::string firstTga;
    std::string secondTga;
    std::string thirdTga;
    std::string jpeg;
    std::string demo;
};

SessionObservations RunMainMenuKeys()
{
    SessionObservations seen;
    CGameSessionDriver session;
    session.AddFile("main_menu_keys.txt", ReadFixture("autopilot/main_menu_keys.txt"));
    if (!session.Start(session.Folder() + "main_menu_keys.txt"))
        return seen;
    CGameController* controller = session.GetController();
    for (int32_t pass = 0; pass < 3000; pass++)
    {
        if (!session.Pass())
            break;
        CPlayfield* playfield = controller->GetPlayfield();
        const char* round = playfield->m_StandAloneRound >= 0
                                ? GetRoundLibrary().GetName(static_cast<uint32_t>(playfield->m_StandAloneRound))
                                : nullptr;
        if (controller->IsInMainMenuState() && round != nullptr &&
            std::string(round) == "Rounds/Main Menu Brick Patterns/Options")
            seen.optionsPatternPlayed = true;
        if (controller->IsInMainMenuState() && !CDemoRecorder::Get().IsRecording())
            seen.mostBallsInMenu = std::max(seen.mostBallsInMenu, playfield->m_pBallsInPlay->Count());
        if (CDemoRecorder::Get().IsPlaying() && controller->IsPlaying() &&
            TessivueHolds(*controller->GetTessivueDisplay(), "Press any key to exit"))
            seen.playbackShowedExitHint = true;
    }
    seen.exitCode = session.RunToEnd(600);
    session.ShutDown();
    seen.firstTga = session.ReadFile("Vantrell Screen Shot 00.TGA");
    seen.secondTga = session.ReadFile("Vantrell Screen Shot 01.TGA");
    seen.thirdTga = session.ReadFile("Vantrell Screen Shot 02.TGA");
    seen.jpeg = session.ReadFile("Vantrell Screen Shot 00.jpg");
    seen.demo = session.ReadFile("Data/Demo.Demo");
    return seen;
}

} // namespace

TEST(MainMenuKeysSession, TheScriptedRunShowsTheMenuAndAnswersTheCommandKeys)
{
    ScopedMessageBoxCapture boxes;
    const SessionObservations seen = RunMainMenuKeys();
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(seen.optionsPatternPlayed);
    EXPECT_EQ(seen.mostBallsInMenu, 1);
    EXPECT_TRUE(seen.playbackShowedExitHint);
    EXPECT_FALSE(seen.demo.empty());
    EXPECT_FALSE(seen.firstTga.empty());
    EXPECT_FALSE(seen.secondTga.empty());
    EXPECT_TRUE(seen.thirdTga.empty()) << "the F10 that stopped the playback took a picture";
    EXPECT_FALSE(seen.jpeg.empty());
}
