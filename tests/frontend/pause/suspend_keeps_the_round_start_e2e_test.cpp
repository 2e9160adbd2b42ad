#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "game/records/game_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/guest_game_script.h"
#include "tests/support/sessions/resume_game_script.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"

// A guest's game on the first round scores and loses a Quellorb, then is
// suspended from the pause menu and resumed from "Play Game": the
// confirmation says what the resumed game holds, and it holds that. The
// round starts again with the score and the rings of its start, and with
// the Quellorbs of the moment it was suspended: suspending cannot win a
// lost one back.

namespace {

constexpr const char* kQuestionTitle = "Suspend Game Confirmation";

constexpr const char* kQuestionText =
    "This option will stop the game in progress and allow you to continue playing it at a later time.  When you "
    "continue later, you will have to re-start from the beginning of this round.  Your score and the number of "
    "rings will be reset to the number you had when this round began.  You will keep the Quellorbs you have now, "
    "but never more than you had when this round began: a Quellorb lost in this round stays lost.";

// Played until it scores, the ball then dropped ("DropBallz" drops the
// ball in play, never one held on the ship, so one Quellorb goes); Escape,
// Alt+S, Alt+S suspends; the guest's "Resume Game" takes it up again.
const std::string kScript = std::string("wait-until state 1 600\nwait 30\n") + kGuestGameScript +
                            "tutorials dismiss\n"
                            "follow-ball on\n"
                            "wait-until score > 0 6000\n"
                            "follow-ball off\n"
                            "wait-until no-window 300\n"
                            "wait 30\n"
                            "type \"DropBallz\"\n"
                            "wait 120\n"
                            "key Esc\n"
                            "wait-until window \"Pause\" 60\n"
                            "wait 20\n"
                            "key Alt+S\n"
                            "wait-until window \"Suspend Game Confirmation\" 60\n"
                            "wait 5\n"
                            "key Alt+S\n"
                            "wait-until window \"Game Suspended\" 60\n"
                            "wait 5\n"
                            "key Enter\n"
                            "wait 30\n" +
                            ResumeGameScript("Anonymous Guest") + "wait 100000\n";

} // namespace

TEST(SuspendKeepsTheRoundStart, TheConfirmationSaysWhatTheResumedGameHolds)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("suspend.txt", kScript);
    ASSERT_TRUE(session.Start(session.Folder() + "suspend.txt"));
    CGameController& controller = *session.GetController();
    const CPlayfield& playfield = *controller.GetPlayfield();
    CJMessageBox* question = nullptr;

    ASSERT_TRUE(session.RunUntil(9000, [&] {
        question = FrontMessageBox(GetScreenWindow());
        return question != nullptr && std::string(question->GetText().GetText()) == kQuestionTitle;
    })) << "no confirmation";
    EXPECT_PRED2(ReadsAsWrapped, MessageBoxText(question), kQuestionText);
    // What the round began with, and what the game holds as it is put aside.
    const CSuspendedGameStats& roundStart = GetStats().GetSuspendScratch();
    const uint32_t startScore = roundStart.m_PointsScored;
    const uint32_t startRings = roundStart.m_CoinsCollected;
    const uint32_t startQuellorbs = roundStart.m_BallsLeft;
    const uint32_t score = playfield.GetScore();
    const uint32_t quellorbs = playfield.m_BallsInReserve;
    EXPECT_GT(score, startScore);
    EXPECT_EQ(quellorbs + 1, startQuellorbs) << "no Quellorb was lost";

    ASSERT_TRUE(session.RunUntil(3000, [&] { return !controller.IsPlaying(); })) << "not suspended";
    ASSERT_TRUE(session.RunUntil(3000, [&] { return controller.IsPlaying(); })) << "not resumed";
    EXPECT_EQ(playfield.m_RoundIndex, 0);
    EXPECT_EQ(playfield.GetScore(), startScore);
    EXPECT_EQ(GetStats().GetCurrentGame().m_CoinsCollected, startRings);
    EXPECT_EQ(playfield.m_BallsInReserve, quellorbs);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
