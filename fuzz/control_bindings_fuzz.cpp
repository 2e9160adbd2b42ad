// The control bindings live in the game settings file, which players edit
// by hand. Whatever it holds, the three default sets load, poll and
// describe themselves without reading or writing out of bounds, and every
// binding stays within the key range a poll can look up.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/input/keyboard_state.h"
#include "engine/core/settings/settings.h"
#include "fuzz/support/fuzz_input.h"
#include "game/frontend/controls/player_controls_defaults.h"
#include "game/playfield/ship/player_controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile("Controls.CFG", data, size);
    GetGeneralSettings().SetFileName(path.c_str());
    std::unique_ptr<CPlayerControls> players[3] = {CreatePlayerControls(0), CreatePlayerControls(1),
                                                   CreatePlayerControls(2)};
    CKeyboardState& keyboard = GetKeyboardState();
    // The key states of each step come from the input too, so that the
    // bindings it holds meet keys that are down.
    uint32_t state = size > 0 ? data[0] : 0;
    for (int32_t step = 0; step < 30; step++)
    {
        state = state * 1103515245u + 12345u;
        const int32_t key = static_cast<int32_t>((state >> 8) % CKeyboardState::KEY_COUNT);
        if ((state & 1) != 0)
            keyboard.SetKeyDown(key);
        else
            keyboard.SetKeyUp(key);
        for (auto& player : players)
            player->Poll(false);
    }
    for (auto& player : players)
    {
        for (int32_t action = 0; action < 2; action++)
        {
            const ActionBinding& binding = player->GetBinding(action);
            FuzzCheck(binding.m_Key >= 0 && binding.m_Key < CKeyboardState::KEY_COUNT && binding.m_Modifier >= 0 &&
                          binding.m_Modifier < CKeyboardState::KEY_COUNT,
                      "a loaded binding holds a key no poll can look up");
            CString text;
            player->DescribeBinding(action, text);
        }
    }
    keyboard.ClearAll(true);
    // A missing file also drops what the settings reader remembers of it.
    std::remove(path.c_str());
    ReadSettingInt(path.c_str(), "Options", "Controler ID Number", 0);
    return 0;
}
