#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/platform/input/input_injection.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/command_keys.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/stats.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"

namespace {

// The box wraps its text to its width: the lines are joined again.
std::string Joined(const CTessivueDisplay& display)
{
    std::string text;
    for (uint32_t i = 0; i < display.GetLineCount(); i++)
        text += (i == 0 ? "" : " ") + std::string(display.GetLine(i).GetText());
    return text;
}

} // namespace

// "!" records with a blinking note in the text box; while it records the
// play keys are refused with the error sound and the menu, its state and
// the attract round stay; "!" again saves the demo and says so.
TEST(DemoKeys, RecordingShowsItsNoteRefusesPlaybackAndSavesTheDemo)
{
    CHeldMenuSession held(120);
    CGameSessionDriver& session = held.Driver();
    CGameController& controller = *session.GetController();
    CTessivueDisplay& box = *controller.GetTessivueDisplay();
    CDemoRecorder& recorder = CDemoRecorder::Get();

    EXPECT_FALSE(controller.OnCharacterTyped(kKeyExclamationMark));
    EXPECT_TRUE(recorder.IsRecording());
    EXPECT_EQ(Joined(box), "Recording Demo");
    EXPECT_FLOAT_EQ(box.GetTimeout(), 999.0f);
    EXPECT_TRUE(box.IsBlinking());
    for (int32_t i = 0; i < 30; i++)
        session.Pass();

    CMainMenu* menu = GetOpenMainMenu();
    const int32_t round = controller.GetPlayfield()->m_StandAloneRound;
    const int32_t bricks = controller.GetPlayfield()->m_pBricks->Count();
    for (int32_t key : {kKeyAtSign, kKeyNumberSign})
    {
        const uint32_t errors = TimesSoundPlayed("Player Error.wav");
        EXPECT_FALSE(controller.OnCharacterTyped(key));
        EXPECT_EQ(TimesSoundPlayed("Player Error.wav"), errors + 1) << key;
        EXPECT_TRUE(recorder.IsRecording()) << key;
        EXPECT_TRUE(controller.IsInMainMenuState()) << key;
        EXPECT_EQ(GetOpenMainMenu(), menu) << key;
        EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, round) << key;
        EXPECT_EQ(controller.GetPlayfield()->m_pBricks->Count(), bricks) << key;
    }

    EXPECT_TRUE(session.ReadFile("Data/Demo.Demo").empty());
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyExclamationMark));
    EXPECT_FALSE(recorder.IsRecording());
    // The box says the demo is stored, by the file's name.
    EXPECT_EQ(Joined(box), "Demo saved Demo.Demo");
    // The recording begins by applying the round's theme, so it plays back
    // over the same background.
    const std::string demo = session.ReadFile("Data/Demo.Demo");
    EXPECT_NE(demo.find("ApplyBackgroundThemeFromStream"), std::string::npos);

    // "@" now plays it: menu closed, lists cleared, state 0, the demo's
    // note and how to leave.
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyAtSign));
    EXPECT_TRUE(recorder.IsPlaying());
    EXPECT_TRUE(controller.IsPlaying());
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(controller.GetPlayfield()->m_pBricks->Count(), 0);
    EXPECT_EQ(controller.GetPlayfield()->m_pBallsInPlay->Count(), 0);
    EXPECT_EQ(Joined(box), "Demo Mode Press any key to exit");
    EXPECT_TRUE(box.IsBlinking());
    // Played to its end: the menu is back and the demo's note is gone (the
    // attract round's own banner may follow once its bricks are laid).
    EXPECT_TRUE(session.RunUntil(600, [&] { return !recorder.IsPlaying(); }));
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(Joined(box).find("Demo Mode"), std::string::npos) << Joined(box);
    EXPECT_EQ(Joined(box).find("Press any key"), std::string::npos) << Joined(box);
}

// The main menu shows no score board, nor its box: a file that "!" or
// F10, typed at the menu, stores is told by a notice that passes below the
// menu's buttons.
TEST(DemoKeys, AtTheMenuAStoredFileIsToldBelowTheMenu)
{
    CHeldMenuSession held(120);
    const struct
    {
        const char* what;
        std::function<void()> type;
        const char* notice;
    } cases[] = {
        {"demo",
         [&] {
             InjectText("!");
             held.Passes(30);
             InjectText("!");
         },
         "Demo saved: Demo.Demo"},
        {"screenshot",
         [] {
             InjectKey(kF10Scan, true);
             InjectKey(kF10Scan, false);
         },
         "Screenshot saved: Vantrell Screen Shot 00.TGA"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.type();
        held.Passes(2);
        ASSERT_TRUE(held.Controller().IsInMainMenuState());
        const COnScreenMessage& notice = *GetOnScreenMessage();
        EXPECT_EQ(std::string(notice.GetText().GetText()), c.notice);
        EXPECT_GT(notice.GetTimeLeft(), 3.0f);
        CMainMenu* menu = GetOpenMainMenu();
        ASSERT_NE(menu, nullptr);
        // "Exit" is the menu's lowest button.
        EXPECT_GT(notice.GetBox().top, menu->GetExitButton()->GetScreenRect().bottom) << "below the buttons, not under them";
        EXPECT_LE(notice.GetBox().bottom, notice.GetArea().bottom);
        held.Passes(300);
        EXPECT_TRUE(notice.GetText().IsEmpty()) << "gone after its four seconds";
    }
}

// The screenshot note stays four seconds and does not blink.
TEST(DemoKeys, TheScreenshotNoteStaysFourSeconds)
{
    CHeldMenuSession held(120);
    CGameSessionDriver& session = held.Driver();
    CGameController& controller = *session.GetController();
    CTessivueDisplay& box = *controller.GetTessivueDisplay();
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyF10));
    EXPECT_EQ(Joined(box), "Screenshot saved Vantrell Screen Shot 00.TGA");
    EXPECT_FLOAT_EQ(box.GetTimeout(), 4.0f);
    EXPECT_FALSE(box.IsBlinking());
    ASSERT_GT(box.GetLineCount(), 1u);
    EXPECT_EQ(box.GetLineFont(0), box.GetLineFont(box.GetLineCount() - 1)) << "the name in the same font";

    // While the bricks are laid, Space finishes the laying and goes no
    // further.
    controller.ShowBrickPatternFor("Options");
    ASSERT_TRUE(controller.GetPlayfield()->IsLayingBricks());
    EXPECT_TRUE(controller.OnCharacterTyped(' '));
    EXPECT_FALSE(controller.GetPlayfield()->IsLayingBricks());
}

// "@" before any demo was recorded plays nothing, with the error sound, and
// says so below the menu's buttons, and how "!" records one.
TEST(DemoKeys, WithoutADemoAtSaysThereIsNoneAndHowToRecordOne)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    ASSERT_TRUE(held.Driver().ReadFile("Data/Demo.Demo").empty());
    const uint32_t errors = TimesSoundPlayed("Player Error.wav");
    InjectText("@");
    held.Passes(2);
    EXPECT_EQ(TimesSoundPlayed("Player Error.wav"), errors + 1);
    EXPECT_FALSE(CDemoRecorder::Get().IsPlaying());
    EXPECT_TRUE(controller.IsInMainMenuState());
    const COnScreenMessage& notice = *GetOnScreenMessage();
    EXPECT_EQ(std::string(notice.GetText().GetText()), "No demo yet: \"!\" records one, \"!\" again stops it");
    EXPECT_GT(notice.GetTimeLeft(), 3.0f);
}

// A demo file that opens but holds no recording plays nothing: the next
// passes bring the menu back, state 1, the demo's note gone.
TEST(DemoKeys, ADemoThatHoldsNoRecordingBringsTheMenuBack)
{
    CHeldMenuSession held(120, [](const std::string& folder) {
        std::ofstream(folder + "Data/Demo.Demo", std::ios::binary) << "not a recording";
    });
    CGameController& controller = held.Controller();
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyAtSign));
    held.Passes(3);
    EXPECT_FALSE(CDemoRecorder::Get().IsPlaying());
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(Joined(*controller.GetTessivueDisplay()).find("Demo Mode"), std::string::npos);
}

// Without a round on show "!" still records, only without a theme to
// apply first.
TEST(DemoKeys, WithoutARoundTheRecordingHasNoTheme)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    CPlayfield& playfield = *controller.GetPlayfield();
    playfield.m_StandAloneRound = -1;
    playfield.m_RoundIndex = -1;
    ASSERT_EQ(playfield.GetCurrentRound(), nullptr);
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyExclamationMark));
    EXPECT_TRUE(CDemoRecorder::Get().IsRecording());
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyExclamationMark));
    const std::string demo = held.Driver().ReadFile("Data/Demo.Demo");
    EXPECT_FALSE(demo.empty());
    EXPECT_EQ(demo.find("ApplyBackgroundThemeFromStream"), std::string::npos);
}

namespace {
constexpr int32_t kScanEscape = 1;
constexpr int32_t kScanP = 25;
} // namespace

// "@" and "#" during a game in progress ask first; answered with their own
// button (Alt+P: "Play Demo", "Play Commercial") they end it as the pause
// menu's "End Game" ends it: into the statistics and the high scores
// (saved), where once the show threw it away; then the demo or the
// commercial plays.
TEST(DemoKeys, AGameInProgressEndsIntoTheRecordsBeforeTheShow)
{
    CHeldMenuSession held(120);
    CGameSessionDriver& session = held.Driver();
    CGameController& controller = held.Controller();
    // A demo to play: "!" twice at the menu records one.
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyExclamationMark));
    held.Passes(10);
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyExclamationMark));
    GetStats().ApplyPlayerRules();
    uint32_t points = 1200;
    for (const char* key : {"@", "#"})
    {
        SCOPED_TRACE(key);
        CloseMainMenu();
        ASSERT_TRUE(controller.StartNewGame(1, 0));
        held.Passes(30);
        points += 11;
        controller.GetPlayfield()->AddScore(static_cast<int32_t>(points));
        const uint32_t kept = GetStats().GetCurrentRoundSetStats()->m_AllGamesPlayedCount;
        const uint32_t finished = GetStats().GetCurrentRoundSetStats()->m_CareerTotals.m_GamesFinished;

        InjectText(key);
        held.Passes(2);
        EXPECT_FALSE(CDemoRecorder::Get().IsPlaying()) << "the show played without asking";
        const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
        EXPECT_EQ(record.m_AllGamesPlayedCount, kept) << "the game ended without asking";
        InjectKey(kAltScan, true);
        InjectKey(kScanP, true);
        InjectKey(kScanP, false);
        InjectKey(kAltScan, false);
        held.Passes(2);
        EXPECT_TRUE(CDemoRecorder::Get().IsPlaying());
        EXPECT_EQ(record.m_CareerTotals.m_GamesFinished, finished + 1);
        ASSERT_EQ(record.m_AllGamesPlayedCount, kept + 1) << "the game is not in the high scores";
        EXPECT_EQ(record.m_AllGamesPlayed[kept]->m_PointsScored, points);
        EXPECT_NE(session.ReadFile("Stats.dat").find("Points Scored=" + std::to_string(points)), std::string::npos)
            << "the records were not saved";

        // Stopped, the show leaves for the menu; the game is not back.
        InjectKey(kScanEscape, true);
        InjectKey(kScanEscape, false);
        EXPECT_TRUE(held.Driver().RunUntil(60, [&] { return controller.IsInMainMenuState(); }));
        EXPECT_FALSE(CDemoRecorder::Get().IsPlaying());
    }
}
