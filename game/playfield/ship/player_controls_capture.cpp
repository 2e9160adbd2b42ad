// Capturing a new binding from what the player presses, and describing a
// binding in words for the controls window.
#include "engine/app/input/joystick.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "game/playfield/ship/player_controls.h"

namespace {

CLocalizedString s_MouseButton("Mouse Button", "A mouse button in a control binding, followed by its number");
CLocalizedString s_WheelDown("Wheel Down", "A mouse wheel step toward the player in a control binding");
CLocalizedString s_WheelUp("Wheel Up", "A mouse wheel step away from the player in a control binding");

// Both are scan codes in the header's numbering, where extended keys add 256: 339 is 83 + 256, the
// extended Delete, so plain 83 on the keypad does not clear a binding.
constexpr int32_t kEscapeKey = 1;
constexpr int32_t kDeleteKey = 339;
// Stick directions drift; only buttons and the hat can be captured.
constexpr uint32_t kCapturableJoystickBits = 0x0FFFFFFF;
// Bits 0 to 4 of a mouse mask are buttons, and the two after them are the wheel: 1 << 5 is
// MOUSE_WHEEL_DOWN (32) and 1 << 6 is MOUSE_WHEEL_UP (64). DescribeBinding relies on this order.
constexpr int32_t kMouseButtonCount = 5;
constexpr int32_t kMouseInputCount = 7;

void PlayRefusal()
{
    GetSoundList().PlayByName("Player Error.wav");
}

} // namespace

uint32_t CPlayerControls::ReadCaptureMouse(const ActionBinding& binding) const
{
    if (!m_UsesMouse)
        return 0;
    CMouseState& mouse = GetMouseState();
    // A click let go within one pump (a touchpad's tap) is up before this
    // reads it: its press counts. The windows' input is suspended while a
    // binding is captured, so no one else takes it.
    uint32_t state = mouse.GetButtonsDown() | mouse.TakeButtonsPressed();
    // Negative steps are toward the player. However many steps have gathered, they set one bit,
    // and as they are taken here the bit is gone on the next call, which CaptureBinding sees as
    // the release.
    const int32_t steps = mouse.TakeWheelSteps();
    if (steps == 0)
        return state;
    // A wheel step has no release, so it can only stand for a single press.
    if (binding.m_Kind != KIND_PRESS)
        PlayRefusal();
    else
        state |= steps < 0 ? MOUSE_WHEEL_DOWN : MOUSE_WHEEL_UP;
    return state;
}

CPlayerControls* CPlayerControls::s_pCapturingSet = nullptr;

void CPlayerControls::SetCapturing(bool capturing)
{
    m_Capturing = capturing;
    // The static pointer is cleared only by the set that owns it, so ending a capture here cannot
    // cancel one that another set has begun.
    if (capturing)
        s_pCapturingSet = this;
    else if (s_pCapturingSet == this)
        s_pCapturingSet = nullptr;
}

// Call once per step until it returns true. The binding itself collects the inputs, and the first
// device with something collected and nothing still down ends the capture. That device's inputs
// are replaced and the other two come from the backup, so a half-entered key is dropped if a
// joystick button finishes first.
bool CPlayerControls::CaptureBinding(int32_t action, bool& restored)
{
    restored = false;
    ActionBinding& binding = Binding(action);
    CKeyboardState& keyboard = GetKeyboardState();
    if (!m_Capturing)
    {
        SetCapturing(true);
        // The copy must be taken before the fields are zeroed, since each way out except Delete
        // reads it.
        m_CaptureBackup = binding;
        keyboard.ClearPressedBits(false);
        binding.m_Key = 0;
        binding.m_Modifier = 0;
        binding.m_JoystickMask = 0;
        binding.m_MouseMask = 0;
    }
    // The key already collected is excluded, so holding it down does not also fill the second
    // slot.
    const int32_t key = keyboard.TakeAnyPressedKeyExcept(binding.m_Key);
    const uint32_t joystickState = m_pJoystick != nullptr ? m_pJoystick->Poll() & kCapturableJoystickBits : 0;
    const uint32_t mouseState = ReadCaptureMouse(binding);
    const ActionBinding& backup = m_CaptureBackup;
    if (key == kDeleteKey)
    {
        SetCapturing(false);
        SetBinding(action, 0, 0, 0, 0);
        return true;
    }
    if (key == kEscapeKey)
    {
        SetCapturing(false);
        // The whole struct is copied back, conflict masks included. SetBinding is not used, so no
        // other action loses an input over a cancelled capture.
        binding = backup;
        restored = true;
        return true;
    }
    if (key != 0)
    {
        if (IsReservedKey(key))
            PlayRefusal();
        else if (binding.m_Key == 0)
            binding.m_Key = key;
        else if (binding.m_Modifier == 0)
        {
            // Shift, then Space: the first key becomes the one held with it.
            binding.m_Modifier = binding.m_Key;
            binding.m_Key = key;
        }
    }
    // Waiting until no key is down leaves time for a second key. A third one is ignored, as both
    // slots are then full.
    if (binding.m_Key != 0 && keyboard.TakeAnyKey() == 0)
    {
        SetCapturing(false);
        SetBinding(action, binding.m_Key, binding.m_Modifier, backup.m_JoystickMask, backup.m_MouseMask);
        return true;
    }
    // Chords build up by OR until all is released: bit 0, then bit 1 gives 1 | 2 = 3, and letting
    // one go early does not remove it.
    binding.m_JoystickMask |= joystickState;
    if (binding.m_JoystickMask != 0 && joystickState == 0)
    {
        SetCapturing(false);
        SetBinding(action, backup.m_Key, backup.m_Modifier, binding.m_JoystickMask, backup.m_MouseMask);
        return true;
    }
    binding.m_MouseMask |= mouseState;
    if (binding.m_MouseMask != 0 && mouseState == 0)
    {
        SetCapturing(false);
        SetBinding(action, backup.m_Key, backup.m_Modifier, backup.m_JoystickMask, binding.m_MouseMask);
        return true;
    }
    return false;
}

// Each part ends in ", " and the last two characters are cut at the end. An unbound action gives
// an empty text, and joystick or mouse inputs are left out when this set has no such device.
void CPlayerControls::DescribeBinding(int32_t action, CString& out) const
{
    const ActionBinding& binding = Binding(action);
    const CKeyboardState& keyboard = GetKeyboardState();
    out.Empty();
    if (binding.m_Key != 0)
    {
        if (binding.m_Modifier != 0)
        {
            out += keyboard.GetKeyName(binding.m_Modifier);
            out += "+";
        }
        out += keyboard.GetKeyName(binding.m_Key);
        out += ", ";
    }
    if (binding.m_JoystickMask != 0 && m_pJoystick != nullptr)
    {
        CString buttons;
        m_pJoystick->DescribeButtons(binding.m_JoystickMask, buttons);
        out += buttons;
        out += ", ";
    }
    if (binding.m_MouseMask != 0 && m_UsesMouse)
    {
        CString inputs;
        for (int32_t bit = 0; bit < kMouseInputCount; bit++)
        {
            // A mask of 33 has bits 0 and 5 set and names button 1 and the wheel step down.
            if ((binding.m_MouseMask & (1u << bit)) == 0)
                continue;
            CString input;
            if (bit < kMouseButtonCount)
                input.Format("%s %d", s_MouseButton.GetText().GetText(), bit + 1);
            else
                input = bit == kMouseButtonCount ? s_WheelDown.GetText() : s_WheelUp.GetText();
            inputs.AppendDelimited("+", input);
        }
        out += inputs;
        out += ", ";
    }
    if (!out.IsEmpty())
        out.Delete(out.GetLength() - 2, 2);
}
