#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/graphics/screen/on_screen_message.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

// Passes until the round's bricks are laid and play has begun.
void PassUntilLaid(CHeldMenuSession& held, const CPlayfield& playfield)
{
    held.Passes(1);
    ASSERT_TRUE(held.Driver().RunUntil(1200, [&] { return !playfield.IsLayingBricks(); }));
    held.Passes(2);
    ASSERT_FALSE(playfield.IsLayingBricks());
}

std::string Title()
{
    return GetOnScreenMessage()->GetText().GetText();
}

} // namespace

// The rounds behind the menu, the attract round "Main Menu Start" and the
// menu-pattern rounds, are not played: they begin without the round's
// title in the middle of the screen. A game started from the menu clears a
// title left on screen, and shows its own round's once the round is laid.
TEST(MenuTitles, RoundsBehindTheMenuShowNoTitleAndAGameClearsOneLeftOver)
{
    CHeldMenuSession held(0);
    CGameController& controller = held.Controller();
    CPlayfield& playfield = *controller.GetPlayfield();
    PassUntilLaid(held, playfield);
    ASSERT_NE(GetOpenMainMenu(), nullptr);
    ASSERT_NE(playfield.m_StandAloneRound, -1) << "no attract round behind the menu";
    EXPECT_EQ(Title(), "") << "the attract round";

    controller.ShowBrickPatternFor("Options");
    PassUntilLaid(held, playfield);
    EXPECT_EQ(Title(), "") << "a menu-pattern round";

    GetOnScreenMessage()->Show(CString("Left Over"));
    held.Passes(1);
    ASSERT_EQ(Title(), "Left Over");
    GetStats().ApplyPlayerRules();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    held.Passes(1);
    ASSERT_TRUE(playfield.IsLayingBricks());
    EXPECT_EQ(Title(), "") << "a title from the menu over the round being laid";
    PassUntilLaid(held, playfield);
    ASSERT_NE(playfield.GetCurrentRound(), nullptr);
    EXPECT_EQ(Title(), playfield.GetCurrentRound()->m_DisplayName.m_Shown.GetText());
    EXPECT_NE(Title(), "");
}
