#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/timeout_binding.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr int32_t kTimeoutLetterScan = 25;

struct CTimeoutKey
{
    const char* what;
    // The key bound to "Timeout" in the controls window first; 0 keeps the
    // default, Pause, which types nothing the windows hear.
    int32_t bound;
    int32_t scan;
};

CTutorialPageWindow* PageInFront()
{
    return dynamic_cast<CTutorialPageWindow*>(GetScreenWindow()->GetFrontChild());
}

} // namespace

// The game's "Timeout" key, Pause or a letter bound to it, pauses the game
// only while the game has the keys. Over a tutorial page it is the any
// key the page waits for: swallowed during the page's delay, then the page
// fades out, and no pause menu opens over it. Over the controls window
// (F1) it is that window's key: the window stays in front with nothing
// over it. Once both are gone, the key pauses.
TEST(TimeoutKeyOverWindows, TheKeyIsTheWindowsAndPausesOnlyTheGame)
{
    const CTimeoutKey keys[] = {{"Pause, the default", 0, kPauseScan},
                                {"P bound to Timeout", kTimeoutLetterScan, kTimeoutLetterScan}};
    for (const CTimeoutKey& key : keys)
    {
        SCOPED_TRACE(key.what);
        ScopedMessageBoxCapture boxes;
        CHeldMenuSession held(120);
        CGameSessionDriver& session = held.Driver();
        GetStats().ApplyPlayerRules();
        if (key.bound != 0)
            BindTimeoutInTheControlsWindow(session, key.bound);
        CloseMainMenu();
        ASSERT_TRUE(held.Controller().StartNewGame(1, 0));
        held.Passes(30);
        DismissTutorialPages();
        held.Passes(2);
        // The page the first broken brick asks for.
        ShowTutorialPage("Blue Destroyed");
        held.Passes(2);
        CTutorialPageWindow* page = PageInFront();
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->GetContinueDelay(), 0.0f);

        Tap(session, 0, key.scan);
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr) << "the key paused the game over the page";
        EXPECT_EQ(PageInFront(), page);
        EXPECT_FALSE(page->IsClosing()) << "the page took a key during its delay";
        ASSERT_TRUE(session.RunUntil(120, [&] { return page->GetContinueDelay() <= 0.0f; }));
        Tap(session, 0, key.scan);
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr) << "the key paused the game over the page";
        EXPECT_TRUE(page->IsClosing()) << "the page did not take the key as any key";
        ASSERT_TRUE(session.RunUntil(120, [] { return !IsTutorialPageOpen(); }));

        Tap(session, 0, kF1Scan);
        CConfigControlWindow* controls = CConfigControlWindow::GetOpenWindow();
        ASSERT_NE(controls, nullptr);
        Tap(session, 0, key.scan);
        held.Passes(5);
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr) << "the key paused the game over the controls window";
        EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), controls);
        EXPECT_EQ(GetScreenWindow()->GetFrontChild(), controls);
        Tap(session, 0, kEscapeScan);
        ASSERT_TRUE(session.RunUntil(60, [] { return CConfigControlWindow::GetOpenWindow() == nullptr; }));

        Tap(session, 0, key.scan);
        held.Passes(5);
        EXPECT_NE(CPauseMenu::GetOpenMenu(), nullptr) << "the key did not pause the game";
        held.Driver().ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}
