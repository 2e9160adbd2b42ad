#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/properties/property_history.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/demo_recorder.h"
#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/frontend/autopilot/autopilot.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/records/stats.h"

// The programs that run the real program (labels "e2e", "x11", "install")
// run whole in one process, a session after another in any order: the
// program's close and the session driver put back what a start set, so
// the next start finds the process as the first did. Each test ends with
// the program's process-wide state as it found it, or fails naming what it
// left: a later test would read it (the records of another folder, a
// script already read, a pointer left over a window, another clock, a
// "Back" to an object of the last game).
namespace {

template <typename T>
std::string Address(T* pointer)
{
    return std::to_string(reinterpret_cast<uintptr_t>(pointer));
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

typedef std::vector<std::pair<std::string, std::string>> Readings;

Readings ReadProgramState()
{
    CToolkitState& toolkit = GetToolkitState();
    const CMouseState& mouse = GetMouseState();
    const CKeyboardState& keyboard = GetKeyboardState();
    const CDemoRecorder& recorder = CDemoRecorder::Get();
    int32_t keysDown = 0;
    for (int32_t key = 1; key < CKeyboardState::KEY_COUNT; key++)
        keysDown += keyboard.IsKeyDown(key) ? 1 : 0;
    const CPoint pointer = mouse.GetPosition();
    Readings readings = {
        {"the clock", Address(std::bit_cast<void*>(GetNanosecondClock()))},
        {"the game's services", Address(&GetGameServices())},
        {"the game object", Address(GetGameObject())},
        {"the script's autopilot asked for", std::to_string(CAutopilot::IsAsked())},
        {"the records read", std::to_string(AreRecordsRead())},
        {"the property window's history", std::to_string(CPropertyHistory::Get().GetCount())},
        {"the editor's frame count", std::to_string(GetEditorFrameCounter())},
        {"the delayed calls queued", std::to_string(GetDelayedCallQueue().IsPending())},
        {"the current folder", std::filesystem::current_path().string()},
        {"the toolkit's default font", Address(toolkit.m_pDefaultFont)},
        {"the toolkit's window libraries", Address(toolkit.m_pFrameLibrary) + " " + Address(toolkit.m_pTextureLibrary)},
        {"the toolkit's root", Address(toolkit.m_pScreenWindow)},
        {"the toolkit's focus outline", std::to_string(toolkit.m_FocusOutline)},
        {"the pointer", std::to_string(pointer.x) + "," + std::to_string(pointer.y)},
        {"the mouse's cursor", Address(mouse.GetCursorSequence())},
        {"the mouse's buttons", std::to_string(mouse.GetButtonsDown()) + " " + std::to_string(mouse.GetButtonsPressed())},
        {"the keys down", std::to_string(keysDown)},
        {"the keyboard blocked", std::to_string(keyboard.IsInputBlocked())},
        {"the demo recorder's state and frame",
         std::to_string(recorder.GetState()) + " " + Address(recorder.GetTargetFrame())},
    };
    for (const char* name : {"VP_FAKE_CLOCK", "VP_AUTOPILOT", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER", "DISPLAY"})
        readings.emplace_back(std::string("$") + name, Environment(name));
    return readings;
}

class ProgramLeftAsFound : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { m_Found = ReadProgramState(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        const Readings left = ReadProgramState();
        for (size_t i = 0; i < left.size(); i++)
            EXPECT_EQ(left[i].second, m_Found[i].second) << "the test left " << left[i].first << " changed";
    }

    Readings m_Found;
};

struct ProgramCheckInstalled
{
    ProgramCheckInstalled() { testing::UnitTest::GetInstance()->listeners().Append(new ProgramLeftAsFound); }
};

const ProgramCheckInstalled s_ProgramCheckInstalled;

} // namespace
