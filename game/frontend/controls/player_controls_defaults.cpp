#include "game/frontend/controls/player_controls_defaults.h"

#include "engine/core/localization/localized_string.h"
#include "game/playfield/ship/player_controls.h"

namespace {

CLocalizedString s_General("General", "Group of the game's control bindings; caption of the controls tab");
CLocalizedString s_Shoot("Shoot", "Control action: fire, or launch a held ball");
CLocalizedString s_Timeout("Timeout", "Control action: pause the game");

constexpr int32_t kRepeatDelay = 250;

// Key, modifier, joystick mask, mouse mask of Shoot and Timeout per slot:
// Space, button 1 and the left mouse button, Pause, button 9 and the right
// mouse button for the first player; keypad 5 and left Ctrl with button 1
// for the others, who have no Timeout.
struct DefaultBinding
{
    int32_t key;
    int32_t modifier;
    uint32_t joystickMask;
    uint32_t mouseMask;
};

constexpr DefaultBinding kDefaults[3][2] = {
    {{57, 0, 1, 1}, {69, 0, 256, 2}},
    {{76, 0, 1, 0}, {0, 0, 0, 0}},
    {{29, 0, 1, 0}, {0, 0, 0, 0}},
};

} // namespace

std::unique_ptr<CPlayerControls> CreatePlayerControls(int32_t playerIndex)
{
    auto controls = std::make_unique<CPlayerControls>(playerIndex, -1, 2);
    controls->SetActionInfo(CPlayerControls::ACTION_SHOOT, s_General.GetText(), s_Shoot.GetText(),
                            CPlayerControls::KIND_PRESS, kRepeatDelay, 0);
    controls->SetActionInfo(CPlayerControls::ACTION_TIMEOUT, s_General.GetText(), s_Timeout.GetText(),
                            CPlayerControls::KIND_PRESS, kRepeatDelay, 0);
    for (int32_t action = 0; action < 2; action++)
    {
        const DefaultBinding& binding = kDefaults[playerIndex][action];
        controls->SetBinding(action, binding.key, binding.modifier, binding.joystickMask, binding.mouseMask);
    }
    controls->SnapshotDefaults();
    controls->Load(nullptr);
    return controls;
}
