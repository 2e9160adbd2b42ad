#include "tests/support/sessions/round_set_screen_steps.h"

#include <gtest/gtest.h>

#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/ui/shown_window.h"

SelectRoundSetScreen* ShownSetScreen()
{
    return dynamic_cast<SelectRoundSetScreen*>(FindShownWindow(GetScreenWindow(), "Select Round Set"));
}

SelectRoundSetScreen* OpenTheSetScreen(CGameSessionDriver& session)
{
    EXPECT_TRUE(ClickPaletteMenuRow(session, "File", "Select/Create Round Set"));
    RunPasses(session, 5);
    return ShownSetScreen();
}
