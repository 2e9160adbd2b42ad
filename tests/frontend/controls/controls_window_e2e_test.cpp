#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/core/files/crc32.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/binding_button.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_controls.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
const char* const kShotLogVariable = "VP_CONTROLS_SHOT_LOG";
const char* const kShots[] = {"0 Menu.tga",    "1 Controls.tga",
                              "2 Captured.tga", "3 Play.tga",
                              "4 Controls Over The Game.tga", "5 Play Resumed.tga"};

// The child writes its shot CRCs to the log.
std::string LogAssignment(const std::string& log)
{
    return std::string(kShotLogVariable) + "='" + log + "'";
}

// The pixels of a 24-bit 800 x 600 shot (rows bottom first) inside the
// screen rectangle.
std::string PixelsIn(const std::string& shot, const CRect& rect)
{
    std::string pixels;
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        const size_t at = 18 + static_cast<size_t>(((kHeight - 1 - y) * kWidth + rect.left) * 3);
        pixels.append(shot, at, static_cast<size_t>(rect.right - rect.left) * 3);
    }
    return pixels;
}

uint32_t PlayerErrorSounds()
{
    CSoundList& sounds = GetSoundList();
    const int32_t index = sounds.FindSound("Player Error.wav", -1);
    return index < 0 ? 0u : static_cast<uint32_t>(sounds.GetUsage(static_cast<uint32_t>(index)).m_TotalUses);
}

uint32_t ControlsWindowsOpen()
{
    uint32_t count = 0;
    for (CJWindow* window = GetScreenWindow()->GetFrontChild(); window != nullptr; window = window->GetNextSibling())
        count += dynamic_cast<CConfigControlWindow*>(window) != nullptr && !window->IsDying() ? 1 : 0;
    return count;
}

bool IsCentred(const CRect& rect)
{
    return rect.left == (kWidth - (rect.right - rect.left)) / 2 && rect.top == (kHeight - (rect.bottom - rect.top)) / 2;
}

// What the session saw of the controls window, pass by pass.
struct Sightings
{
    CRect menuWindow{};
    CRect gameWindow{};
    uint32_t mostWindows = 0;
    bool topLevel = true;
    bool captured = false;
    bool inputSuspended = true;
    bool pointerHidden = true;
    uint32_t errorsAtCapture = 0;
    uint32_t errorsAfterCapture = 0;
    bool gameStill = true;
    uint32_t updateAtOpen = 0;
    uint32_t updateAtClose = 0;
    uint32_t updateAtEnd = 0;
};

void Watch(CGameController& controller, Sightings& seen)
{
    CConfigControlWindow* window = CConfigControlWindow::GetOpenWindow();
    seen.mostWindows = std::max(seen.mostWindows, ControlsWindowsOpen());
    const bool playing = controller.GetState() == CGameController::STATE_PLAYING;
    // The playfield notes the tick of its last update.
    const uint32_t update = GetLastPlayfieldUpdateTick();
    if (window == nullptr)
    {
        if (playing && seen.gameWindow.right != 0)
        {
            if (seen.updateAtClose == 0)
                seen.updateAtClose = update;
            seen.updateAtEnd = update;
        }
        return;
    }
    // F1 opens it with no parent and nothing to give back.
    seen.topLevel = seen.topLevel && window->GetParent() == GetScreenWindow() && window->GetReturnWindow() == nullptr;
    if (!playing)
        seen.menuWindow = window->GetScreenRect();
    else
    {
        if (seen.gameWindow.right == 0)
            seen.updateAtOpen = update;
        seen.gameWindow = window->GetScreenRect();
        seen.gameStill = seen.gameStill && update == seen.updateAtOpen;
    }
    CBindingButton* timeout = window->GetBindingButton(CPlayerControls::ACTION_TIMEOUT);
    if (timeout->IsCapturing())
    {
        if (!seen.captured)
            seen.errorsAtCapture = PlayerErrorSounds();
        seen.captured = true;
        seen.inputSuspended = seen.inputSuspended && !GetScreenWindow()->IsInputEnabled();
        seen.pointerHidden = seen.pointerHidden && !GetMouseState().IsPointerVisible();
        seen.errorsAfterCapture = PlayerErrorSounds();
    }
}

} // namespace

// The real program, in-process and scripted, twice: F1 in the main menu
// opens the controls window centred, a second F1 opens no second one; a
// click on "Timeout" captures Space (F1 and F10 refused meanwhile), which
// OK writes; then F1 in a game shows the window over the still game and
// Escape closes it, play going on. Both runs take the same pictures.
TEST(ControlsWindowSession, F1OpensTheWindowFromTheMenuAndOverTheStillGame)
{
    const char* log = std::getenv(kShotLogVariable);
    if (!IsFakeClockFromStart() || log == nullptr)
    {
        ScopedTempFolder logs;
        ASSERT_EQ(RunCurrentTestOnTheFakeClock(LogAssignment(logs.Path() + "first.txt")), 0);
        ASSERT_EQ(RunCurrentTestOnTheFakeClock(LogAssignment(logs.Path() + "second.txt")), 0);
        const std::string first = logs.ReadFile("first.txt");
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), static_cast<long>(std::size(kShots)));
        EXPECT_EQ(logs.ReadFile("second.txt"), first);
        return;
    }

    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("controls_window.txt", ReadFixtureFile("autopilot/controls_window.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "controls_window.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);
    Sightings seen;
    EXPECT_EQ(session.RunToEnd(20000, [&] { Watch(*controller, seen); }), 0);
    const std::string settingsFile = GetGeneralSettings().GetFileName();
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    // The name is kept as the program writes it, after ".\\".
    const std::string settings = session.ReadFile(settingsFile.substr(settingsFile.find_last_of("\\/") + 1));

    EXPECT_EQ(seen.mostWindows, 1u);
    EXPECT_TRUE(seen.topLevel);
    EXPECT_TRUE(IsCentred(seen.menuWindow)) << RectText(seen.menuWindow);
    EXPECT_TRUE(IsCentred(seen.gameWindow)) << RectText(seen.gameWindow);
    EXPECT_TRUE(seen.captured);
    EXPECT_TRUE(seen.inputSuspended);
    EXPECT_TRUE(seen.pointerHidden);
    EXPECT_EQ(seen.errorsAfterCapture - seen.errorsAtCapture, 2u);
    EXPECT_TRUE(seen.gameStill);
    EXPECT_NE(seen.updateAtOpen, 0u);
    EXPECT_GT(seen.updateAtEnd, seen.updateAtClose);
    const size_t section = settings.find("[NO JOYSTICK Control Configuration]");
    ASSERT_NE(section, std::string::npos) << settingsFile << ":\n" << settings;
    EXPECT_NE(settings.find("General Timeout=57,0,256,2", section), std::string::npos);
    EXPECT_NE(settings.find("General Shoot=0,0,1,1", section), std::string::npos);

    std::vector<std::string> shots;
    std::ofstream out(log, std::ios::binary);
    for (const char* name : kShots)
    {
        shots.push_back(session.ReadFile(name));
        ASSERT_EQ(shots.back().size(), 18u + kWidth * kHeight * 3u) << name;
        out << name << " " << Crc32(shots.back().data(), shots.back().size()) << "\n";
    }
    // The window shows where it opened, over the menu and over the game.
    EXPECT_NE(PixelsIn(shots[1], seen.menuWindow), PixelsIn(shots[0], seen.menuWindow));
    EXPECT_NE(PixelsIn(shots[4], seen.gameWindow), PixelsIn(shots[3], seen.gameWindow));
    // The captured binding's label changed inside the window.
    EXPECT_NE(PixelsIn(shots[2], seen.menuWindow), PixelsIn(shots[1], seen.menuWindow));
}
