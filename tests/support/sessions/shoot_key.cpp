/*
 * Makes a control set whose shoot action is bound to a single key, then plays that key one update
 * at a time. The key's state lives in the shared keyboard state, not in the controls, so it stays
 * down from one poll to the next until a call releases it.
 */
#include "tests/support/sessions/shoot_key.h"

#include <cstring>

#include "engine/app/input/keyboard_state.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/system/tick_counter.h"
#include "game/playfield/ship/player_controls.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {

constexpr int32_t kSpaceKey = 57;

void KeepSettingsOutOfWorkingFolder()
{
    // Static, so the folder outlasts the call: the settings keep pointing into it after the
    // controls are made.
    static ScopedTempFolder folder;
    CSettingsFile& settings = GetGeneralSettings();
    // Only the default file name is replaced, which leaves a file chosen by the test alone and
    // makes repeated calls harmless.
    if (std::strcmp(settings.GetFileName(), GetConfigIniPath()) == 0)
        settings.SetFileName((folder.Path() + "Controls.CFG").c_str());
}

} // namespace

std::unique_ptr<CPlayerControls> MakeShootKeyControls()
{
    // Comes before the controls are set up, so that whatever they write already goes to the
    // redirected file.
    KeepSettingsOutOfWorkingFolder();
    auto controls = std::make_unique<CPlayerControls>(0, -1, 1);
    controls->SetActionInfo(CPlayerControls::ACTION_SHOOT, "General", "Shoot", CPlayerControls::KIND_PRESS, 250, 0);
    controls->SetBinding(CPlayerControls::ACTION_SHOOT, kSpaceKey, 0, 0, 0);
    return controls;
}

void PollShootKey(CPlayerControls& controls, bool down)
{
    CKeyboardState& keyboard = GetKeyboardState();
    if (down)
        keyboard.SetKeyDown(kSpaceKey);
    else
        keyboard.SetKeyUp(kSpaceKey);
    // On the fake clock each poll is a step later, as in the main loop, so
    // a new press is accepted.
    AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
    controls.Poll(true);
}
