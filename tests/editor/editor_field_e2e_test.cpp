#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "editor/clipboard/object_clipboard.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// The level editor's keys and commands act on the field the person works
// on, through the real input path with the editor open over round 1 of the
// standard set: the arrows after a click on the palette, Edit > Paste, and
// the browsers across a switch of the screen.

namespace {

constexpr int32_t kNudgeUpScan = 0x148;
constexpr int32_t kNudgeDownScan = 0x150;
constexpr int32_t kNudgeLeftScan = 0x14B;
constexpr int32_t kNudgeRightScan = 0x14D;
constexpr int32_t kDependencyBrowserKeyScan = 30;
constexpr int32_t kImageBrowserKeyScan = 48;
constexpr int32_t kCopyLetterScan = 46;
constexpr int32_t kListBrowserKeyScan = 38;
constexpr int32_t kPasteLetterScan = 47;

// The editor's windows in front of the palette, shown or not.
uint32_t WindowsOverThePalette()
{
    uint32_t count = 0;
    CLevelEditorWindow* editor = GetLevelEditor();
    for (CJWindow* window = editor->GetFrontChild(); window != editor->GetToolPalette();
         window = window->GetNextSibling())
        count++;
    return count;
}

} // namespace

// Each browser, opened by its key: the screen switched with it open (Alt+
// Enter) leaves it shown; closed with Escape it opens shown again, and so
// it does where an earlier close stored it hidden. Nothing hidden is left
// over the palette, so one Escape leaves the editor.
TEST(EditorField, EveryBrowserOpensShownAfterItsCloseAndAcrossAScreenSwitch)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    struct Browser
    {
        const char* name;
        int32_t key;
    };
    const Browser browsers[] = {{"Image Browser", kImageBrowserKeyScan},
                                {"List Browser", kListBrowserKeyScan},
                                {"Asset Dependency Browser", kDependencyBrowserKeyScan}};
    const CRect screen = GetScreenWindow()->GetScreenRect();
    auto expectShownInFront = [&](const char* when) {
        CJWindow* front = editor->GetFrontChild();
        ASSERT_NE(front, static_cast<CJWindow*>(editor->GetToolPalette())) << when << ": nothing opened";
        EXPECT_TRUE(front->IsVisible()) << when;
        const CRect& rect = front->GetScreenRect();
        EXPECT_TRUE(rect.left < screen.right && rect.right > screen.left && rect.top < screen.bottom &&
                    rect.bottom > screen.top)
            << when << ": off the screen";
    };
    for (const Browser& browser : browsers)
    {
        SCOPED_TRACE(browser.name);
        Tap(session, 0, browser.key);
        expectShownInFront("opened");
        const bool fullScreen = GetScreenFrame()->IsFullScreen();
        Tap(session, kAltScan, kEnterScan);
        RunPasses(session, 2);
        EXPECT_NE(GetScreenFrame()->IsFullScreen(), fullScreen) << "the screen did not switch";
        expectShownInFront("after the switch");
        Tap(session, 0, kEscapeScan);
        EXPECT_EQ(WindowsOverThePalette(), 0u);
        EXPECT_EQ(ReadSettingInt(GetEditorSettingsFileName(), browser.name, "Show Window", -1), 1)
            << "stored hidden at its close";

        Tap(session, 0, browser.key);
        expectShownInFront("opened again");
        Tap(session, 0, kEscapeScan);

        WriteSettingInt(GetEditorSettingsFileName(), browser.name, "Show Window", 0);
        Tap(session, 0, browser.key);
        expectShownInFront("stored hidden");
        Tap(session, 0, kEscapeScan);
        EXPECT_EQ(WindowsOverThePalette(), 0u);
    }
    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen()) << "Escape closed something unseen";
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
