#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/edit_box.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/player_details_steps.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

namespace {

struct CNameDialog
{
    const char* what;
    CPlayerDetailsDialog* (*open)(CGameSessionDriver& session);
};

CPlayerDetailsDialog* EditAda(CGameSessionDriver& session)
{
    return EditPlayerFromTheMenu(session, "Ada");
}

} // namespace

// The real program from its main menu, the player's details opened as a
// person opens them: "Mira" typed into the name, a click on "Name:", then
// "x": the letter lands in the box after what was typed, which stays
// there, and the box keeps the keys.
TEST(NameLabelSession, ALetterTypedAfterAClickOnTheLabelLandsInTheBox)
{
    const CNameDialog dialogs[] = {{"New Player", NewPlayerFromTheMenu}, {"Edit Player", EditAda}};
    for (const CNameDialog& dialog : dialogs)
    {
        SCOPED_TRACE(dialog.what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        CPlayerStats* ada = StartAtTheMainMenuWithAda(session);
        ASSERT_NE(ada, nullptr);
        ASSERT_TRUE(GetStats().Save());

        CPlayerDetailsDialog* details = dialog.open(session);
        ASSERT_NE(details, nullptr);
        InjectText("Mira");
        RunPasses(session, 2);
        ASSERT_STREQ(details->GetNameBox()->GetText().GetText(), "Mira");
        CJWindow* label = FindShownWindow(details, "Name:");
        ASSERT_NE(label, nullptr);
        ClickAt(session, CentreOf(label), kLeftButton);
        InjectText("x");
        RunPasses(session, 2);
        EXPECT_STREQ(details->GetNameBox()->GetText().GetText(), "Mirax");
        EXPECT_TRUE(HoldsTheKeys(details->GetNameBox()));
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}
