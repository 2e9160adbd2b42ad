#include <gtest/gtest.h>

#include <cstdint>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/editor_hooks.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/image_browser_cell_point.h"
#include "tests/support/ui/message_box_capture.h"

// A context menu lies on the root over everything while its rows act for
// the window it opened for. The level editor can be laid out afresh under
// it: a commercial's end, or a round chosen in the round set's window,
// reopens the editor on its round through the editor's hook, and the image
// browser goes with the old editor. Its menu goes with it, and Enter, which
// would have run the menu's "Open" (asking the browser whether a cell is
// selected), reaches the new editor and nothing of the browser that is gone.

namespace {

int32_t PopupsOnTheRoot()
{
    int32_t popups = 0;
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        popups += dynamic_cast<CJPopupMenu*>(child) != nullptr ? 1 : 0;
    return popups;
}

} // namespace

TEST(EditorContextMenu, TheImageBrowsersMenuGoesWithTheBrowserWhenTheEditorIsLaidOutAfresh)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(IsLevelEditorOpen());

    InjectText("b");
    RunPasses(session, 4);
    auto* browser = dynamic_cast<CImageBrowser*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(browser, nullptr);
    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_GT(grid->GetCellCount(), 0u);
    ClickAt(session, CellCentreOnScreen(*grid, 0), kRightButton);
    auto* menu = dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(menu, nullptr) << "the right click opened no menu";
    ASSERT_NE(menu->FindChildByText(CString("Open")), nullptr);
    ASSERT_EQ(grid->GetSelected(), 0);

    // What the end of a commercial played from the editor does.
    GetEditorHooks().EditRoundIndex(GetPlayfield()->m_RoundIndex);
    RunPasses(session, 4);
    ASSERT_TRUE(IsLevelEditorOpen());
    EXPECT_EQ(PopupsOnTheRoot(), 0) << "the browser's menu outlived the browser";

    Tap(session, 0, kEnterScan);
    RunPasses(session, 4);
    EXPECT_TRUE(IsLevelEditorOpen());
    EXPECT_EQ(PopupsOnTheRoot(), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
