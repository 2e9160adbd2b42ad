#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/input/mouse_state.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/records/stats.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"

namespace {

// The player's "Timeout" key, which the game reads before the windows get
// the pass's clicks.
void StrikePause()
{
    InjectKey(kPauseScan, true);
    InjectKey(kPauseScan, false);
}

CPoint MiddleOf(const CRect& rect)
{
    return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

// A click made as the Pause key is struck, both in one pump, was pressed
// before the pause menu opened under the pointer: the menu's "Abort Game"
// there takes neither the press nor its release, and the game goes on
// paused. A click made once the menu is up presses it as ever.
TEST(PauseUnderAClick, APressMadeBeforeTheMenuOpenedUnderThePointerPressesNothingInIt)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    GetStats().ApplyPlayerRules();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    held.Passes(30);

    // Where the menu's Abort Game stands: the menu opens centred, the same
    // each time.
    StrikePause();
    held.Passes(3);
    CPauseMenu* menu = CPauseMenu::GetOpenMenu();
    ASSERT_NE(menu, nullptr) << "the Pause key did not pause";
    const CPoint abort = MiddleOf(menu->GetAbortButton()->GetScreenRect());
    menu->GetContinueButton()->Click();
    held.Passes(30);
    ASSERT_EQ(CPauseMenu::GetOpenMenu(), nullptr);

    InjectPointerMove(abort.x, abort.y);
    held.Passes(2);
    StrikePause();
    InjectButton(CMouseState::LEFT_BUTTON, true, 1);
    held.Passes(1);
    menu = CPauseMenu::GetOpenMenu();
    ASSERT_NE(menu, nullptr) << "the Pause key did not pause";
    ASSERT_TRUE(RectContains(menu->GetAbortButton()->GetScreenRect(), abort));
    InjectButton(CMouseState::LEFT_BUTTON, false, 1);
    held.Passes(10);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu) << "the click made before the menu opened aborted the game";
    EXPECT_TRUE(controller.IsPlaying());

    // The menu seen, a click on Abort Game ends the game that scored nothing.
    InjectButton(CMouseState::LEFT_BUTTON, true, 1);
    held.Passes(1);
    InjectButton(CMouseState::LEFT_BUTTON, false, 1);
    held.Passes(10);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr) << "a click on the open menu's Abort Game did nothing";
}
