#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/input/mouse_state.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "game/records/stats.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

// The first window of the tree, the root's own children first, that the
// test holds true of.
CJWindow* FindWindow(CJWindow* parent, const std::function<bool(CJWindow*)>& wanted)
{
    for (CJWindow* child = parent->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (wanted(child))
            return child;
        if (CJWindow* found = FindWindow(child, wanted))
            return found;
    }
    return nullptr;
}

CJWindow* FindTitled(const char* title)
{
    return FindWindow(GetScreenWindow(),
                      [title](CJWindow* window) { return std::string(window->GetText().GetText()) == title; });
}

CTutorialPageWindow* OpenPage()
{
    return static_cast<CTutorialPageWindow*>(FindWindow(
        GetScreenWindow(), [](CJWindow* window) { return dynamic_cast<CTutorialPageWindow*>(window) != nullptr; }));
}

// A quick click: pressed and released within one pump.
void QuickClickOn(CJWindow& window)
{
    const CRect& rect = window.GetScreenRect();
    InjectPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    InjectButton(CMouseState::LEFT_BUTTON, true, 1);
    InjectButton(CMouseState::LEFT_BUTTON, false, 1);
}

} // namespace

// The pause menu opened over a tutorial page, as the end of the ring game
// opens it whatever stands, is above it and has the pointer: shown, free
// to move, and its clicks reach the menu's buttons ("Options" opens). Once
// the menu is gone the page is in front again and holds the pointer,
// hidden, as before.
TEST(PauseOverTutorial, ThePauseMenuIsAboveThePageAndHasThePointer)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    GetStats().ApplyPlayerRules();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    held.Passes(30);
    // The page the first broken brick asks for.
    ShowTutorialPage("Blue Destroyed");
    held.Passes(2);
    CTutorialPageWindow* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(GetMouseState().IsPointerVisible()) << "the page holds the pointer";

    ASSERT_TRUE(OpenPauseMenu());
    held.Passes(3);
    CPauseMenu* menu = CPauseMenu::GetOpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetScreenWindow()->GetFrontChild(), menu);
    EXPECT_TRUE(GetMouseState().IsPointerVisible());
    const CRect& options = menu->GetOptionsButton()->GetScreenRect();
    InjectPointerMove(options.left + 2, options.top + 2);
    held.Passes(2);
    EXPECT_EQ(GetMouseState().GetPosition().x, options.left + 2) << "the pointer is held back";
    QuickClickOn(*menu->GetOptionsButton());
    held.Passes(3);
    // The options menu's first button (the pause menu has one "Options" of
    // its own).
    ASSERT_NE(FindTitled("Configure Sound"), nullptr) << "the click did not reach the menu's button";
    EXPECT_EQ(OpenPage(), page);

    CJWindow* done = FindTitled("Done");
    ASSERT_NE(done, nullptr);
    QuickClickOn(*done);
    held.Passes(10);
    ASSERT_EQ(FindTitled("Configure Sound"), nullptr);
    ASSERT_EQ(CPauseMenu::GetOpenMenu(), menu);
    QuickClickOn(*menu->GetContinueButton());
    held.Passes(30);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    ASSERT_EQ(OpenPage(), page);
    EXPECT_EQ(GetScreenWindow()->GetFrontChild(), page);
    EXPECT_FALSE(GetMouseState().IsPointerVisible()) << "the page holds the pointer again";
}
