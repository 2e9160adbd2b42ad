#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_text_fits.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

// The program opens the editor over round 1 and waits there while the test
// works it from the X server.
const char* const kEditorScript = "wait-until state 1 600\nwait 30\nkey F6\nwait 30\ntutorials dismiss\n"
                                  "wait 120\nwait 100000\n";
// A brick of the round's top row.
constexpr CPoint kBrick{431, 112};

// The program in this process on the test's X server, worked with the real
// pointer: each click is pressed and let go at once, as
// "xdotool" and a touchpad's tap send it, and the program's passes read it.
class CEditorOnX
{
public:
    explicit CEditorOnX(const XServerTest& server)
        : m_Server(server)
    {
        m_Session.AddFile("editor_on_x.txt", kEditorScript);
        m_Started = m_Session.Start(m_Session.Folder() + "editor_on_x.txt") &&
                    m_Session.RunUntil(2000, [] { return IsLevelEditorOpen(); });
        Passes(200);
    }

    bool Started() const { return m_Started; }
    // The screen the program last drew.
    const CFrameInterface& Screen() const { return *m_Session.GetController()->GetDirtyRectFrame(); }

    bool ClickAt(CPoint point) { return Send("mousemove --sync " + Coordinates(point) + " click 1"); }
    bool ClickOn(const CJWindow* window) { return window != nullptr && ClickAt(CentreOf(window)); }
    // Clicks the menu bar's menu, then its row.
    bool ChooseFromMenu(const char* menu, const char* row)
    {
        return ClickOn(FindShownWindow(Palette()->GetMenuBar(), menu)) &&
               ClickOn(FindShownWindow(GetScreenWindow(), row));
    }

    void Passes(int32_t count)
    {
        for (int32_t pass = 0; pass < count && m_Session.Pass(); pass++)
        {
        }
    }

private:
    static CEditorToolPalette* Palette() { return GetLevelEditor()->GetToolPalette(); }
    static std::string Coordinates(CPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

    // The events reach the server before the program's next passes read
    // them.
    bool Send(const std::string& input)
    {
        const bool sent = m_Server.SendInput(input);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Passes(20);
        return sent;
    }

    const XServerTest& m_Server;
    CGameSessionDriver m_Session;
    bool m_Started = false;
};

// A window of the editor, opened from the palette's menu over the selected
// brick, and closed by its close box.
struct OpenedWindow
{
    const char* title;
    const char* menu;
    const char* row;
};

const OpenedWindow kWindows[] = {
    {"Round 01 : CBrickNormal", "Edit", "Edit Brick Properties"},
    {"Power Up Weights", "Edit", "Display Power-Up Weight"},
    {"Image Browser", "Edit", "Image Browser"},
};

// The editor opens on the server of 800 x 600 as the program's full screen.
class WindowTextsOnX : public XServerTest
{
protected:
    WindowTextsOnX()
        : XServerTest({"xdotool"})
    {
    }
};

} // namespace

// The level editor in the shipped program on a real X server of its own,
// worked with quick clicks of the real pointer only: the palette, a brick's
// window, the power-up weights and the image browser each stand whole on
// the screen and show every text whole inside its control, and every
// tooltip and value reads against its box.
TEST_F(WindowTextsOnX, TheEditorsWindowsOpenedByQuickClicksShowEveryTextWhole)
{
    ScopedMessageBoxCapture boxes;
    ShowThisProcessOnTheServer();
    CEditorOnX editor(*this);
    ASSERT_TRUE(editor.Started()) << "the editor did not open";

    ShownTexts shown;
    MeasureShownTexts(*GetScreenWindow(), editor.Screen(), shown);
    std::set<std::string> expected = {"Editor"};
    for (const OpenedWindow& window : kWindows)
    {
        SCOPED_TRACE(window.title);
        EXPECT_TRUE(editor.ClickAt(kBrick));
        ASSERT_TRUE(IsLevelEditorOpen()) << "a click on the round left the editor";
        EXPECT_TRUE(editor.ChooseFromMenu(window.menu, window.row)) << "no menu row " << window.row;
        EXPECT_NE(FindShownWindow(GetScreenWindow(), window.title), nullptr) << "the clicks opened no window";
        MeasureShownTexts(*GetScreenWindow(), editor.Screen(), shown);
        expected.insert(window.title);
        auto* opened = dynamic_cast<CJDialog*>(FindShownWindow(GetScreenWindow(), window.title));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(editor.ClickOn(opened->GetCloseBox()));
        EXPECT_EQ(FindShownWindow(GetScreenWindow(), window.title), nullptr) << "the close box left the window open";
        ASSERT_TRUE(IsLevelEditorOpen()) << "the close box closed the editor too";
    }
    EXPECT_EQ(ExpectEveryTextFitsAndReads(shown), expected);
    EXPECT_FALSE(shown.tooltips.empty());
    EXPECT_FALSE(shown.values.empty());
    EXPECT_TRUE(boxes.Boxes().empty());
}
