/*
 * Plays the reset through a running game session with mouse clicks, once for each button that can
 * end the dialog. Each round starts its own session, gives the player a tutorial history, and
 * opens the dialog from the menu. The result is checked first on the live player and then on a
 * copy of the records read back from disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/player_details_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

namespace {

// One way to end the dialog. The button's caption is also what the test searches for to find the
// window to click.
struct CResetTutorialEnd
{
    const char* button;
    bool historyKept;
};

} // namespace

// Statistics, "Edit Player", "Reset Tutorial": the dialog's answer decides.
// "Cancel" leaves the player's tutorial as it was; "Save" empties it, and
// the records saved say so.
TEST(ResetTutorialSession, CancelChangesNothingAndSaveResets)
{
    const CResetTutorialEnd ends[] = {{"Cancel", true}, {"Save", false}};
    for (const CResetTutorialEnd& end : ends)
    {
        SCOPED_TRACE(end.button);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        CPlayerStats* ada = StartAtTheMainMenuWithAda(session);
        ASSERT_NE(ada, nullptr);
        GetTutorialHistory(*ada).Add(1);
        GetTutorialHistory(*ada).Add(2);
        // Saves the two entries before the dialog opens. Otherwise the file might hold no history,
        // and the check after "Cancel" could not tell kept from lost.
        ASSERT_TRUE(GetStats().Save());

        CPlayerDetailsDialog* details = EditPlayerFromTheMenu(session, "Ada");
        ASSERT_NE(details, nullptr);
        // The dialog edits the very object the test holds, so later checks through this pointer
        // see its effect.
        ASSERT_EQ(details->GetPlayer(), ada);
        ClickAt(session, CentreOf(details->GetResetTutorialButton()), kLeftButton);
        EXPECT_FALSE(details->GetResetTutorialButton()->IsEnabled());
        CJWindow* button = FindShownWindow(details, end.button);
        ASSERT_NE(button, nullptr);
        ClickAt(session, CentreOf(button), kLeftButton);
        // Gives the session a few passes to handle the click and close the dialog before looking
        // for it.
        RunPasses(session, 5);
        EXPECT_EQ(ShownDetailsDialog(GetScreenWindow()), nullptr);
        EXPECT_EQ(GetTutorialHistory(*ada).HasEntries(), end.historyKept);

        std::unique_ptr<CStats> saved = std::make_unique<CStats>();
        saved->Reload();
        bool found = false;
        for (uint32_t i = 0; i < saved->GetPlayerCount(); i++)
        {
            CPlayerStats* player = saved->GetPlayer(i);
            if (std::string(player->m_Name.GetText()) != "Ada")
                continue;
            found = true;
            EXPECT_EQ(GetTutorialHistory(*player).HasEntries(), end.historyKept) << "as saved";
        }
        // Without this, a file lacking the player would skip the check in the loop and the test
        // would pass unnoticed.
        EXPECT_TRUE(found);
        session.ShutDown();
    }
}
