#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"

// "Easy" ticked in "New Game Options", then the person goes away from the
// dialog and comes back to it by each road there is: "Change" and the set
// screen's "Select" (the player list comes back, the player chosen),
// "Change" and the set screen closed, the dialog closed and the player
// chosen again. "Easy" is still ticked, and the game started from there
// plays on Easy.

namespace {

constexpr int32_t kPasses = 6000;
constexpr uint32_t kEasy = 0;
const char* const kDifficultyNames[] = {"Easy", "Normal", "Hard", "Insane"};

const char* const kToTheOptions = "wait-until state 1 600\nwait 30\n"
                                  "click-window \"Play Game\"\nwait-until window \"Select Player\" 120\nwait 5\n"
                                  "key Enter\nwait-until window \"New Game Options\" 120\nwait 5\n"
                                  "click-window \"Easy\"\nwait 5\n";
const char* const kBackAndStart = "wait-until window \"Select Player\" 120\nwait 5\n"
                                  "key Enter\nwait-until window \"New Game Options\" 120\nwait 5\n"
                                  "click-window \"1\"\nwait-until state 0 120\nwait 5\nquit\n";

struct CRoadBack
{
    const char* what;
    const char* away;
};

const CRoadBack kRoads[] = {
    {"\"Change\", \"Select\" on the set chosen (\"Standard\")",
     "click-window \"Change\"\nwait-until window \"Select Round Set\" 120\nwait 5\nclick-window \"Select\"\n"},
    {"\"Change\", the set screen closed",
     "click-window \"Change\"\nwait-until window \"Select Round Set\" 120\nwait 5\nclick-window \"X\"\n"},
    {"the dialog closed", "click-window \"X\"\n"},
};

std::string Named(uint32_t difficulty)
{
    return difficulty < CNewGameOptionsDialog::kDifficulties ? kDifficultyNames[difficulty] : "none";
}

uint32_t Ticked(const CNewGameOptionsDialog& dialog)
{
    for (uint32_t i = 0; i < CNewGameOptionsDialog::kDifficulties; i++)
        if (dialog.GetDifficultyButton(i)->GetChecked() != 0)
            return i;
    return CNewGameOptionsDialog::kDifficulties;
}

} // namespace

TEST(DifficultyKept, EasyTickedStaysTickedWhenThePersonComesBackAndTheGamePlaysOnIt)
{
    for (const CRoadBack& road : kRoads)
    {
        SCOPED_TRACE(road.what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        session.AddFile("road.txt", std::string(kToTheOptions) + road.away + kBackAndStart);
        ASSERT_TRUE(session.Start(session.Folder() + "road.txt"));
        // The difficulty each "New Game Options" ticks as it opens.
        std::vector<uint32_t> openedWith;
        CWindowWeakPointer<CNewGameOptionsDialog> last;
        uint32_t played = CNewGameOptionsDialog::kDifficulties;
        const int exitCode = session.RunToEnd(kPasses, [&] {
            auto* shown = dynamic_cast<CNewGameOptionsDialog*>(FindShownWindow(GetScreenWindow(), "New Game Options"));
            if (shown != nullptr && shown != last.Get())
            {
                last.Set(shown);
                openedWith.push_back(Ticked(*shown));
            }
            if (session.GetController()->IsPlaying())
                played = session.GetController()->GetPlayfield()->GetDifficulty();
        });
        EXPECT_EQ(exitCode, 0);
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
        ASSERT_EQ(openedWith.size(), 2u) << "\"New Game Options\" did not come back";
        EXPECT_EQ(Named(openedWith.back()), Named(kEasy))
            << "\"New Game Options\" came back with " << Named(openedWith.back()) << " ticked, not the " << Named(kEasy)
            << " the person ticked";
        EXPECT_EQ(Named(played), Named(kEasy)) << "the game started on " << Named(played);
    }
}
