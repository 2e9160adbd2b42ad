/*
 * Turns a typed code into the sign a hotkey is compared with, settling letters and control codes
 * first and asking which key was used only for the rest.
 */
#include "engine/app/input/typed_key_hotkey.h"

#include "engine/app/input/keyboard_state.h"
#include "engine/platform/input/key_names.h"

namespace {

// Every character from "!" to "~" is on some key of a US keyboard.
bool IsTypedOnAUsKeyboard(int32_t keyCode)
{
    return keyCode > ' ' && keyCode <= '~';
}

} // namespace

int32_t HotkeyOfTypedKey(int32_t keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    if ((keyCode >= 'A' && keyCode <= 'Z') || keyCode <= ' ')
        return keyCode;
    const CKeyboardState::TypedKey& inHand = GetKeyboardState().GetKeyInHand();
    if (inHand.code != keyCode || inHand.scanCode == 0)
        return keyCode;
    const int32_t onUsKeyboard = GetUsCharacterOfKey(inHand.scanCode, false);
    // Tested before the US-character rule below, which would otherwise return an apostrophe typed
    // on this key as itself.
    if (onUsKeyboard == '`')
        return onUsKeyboard;
    if (onUsKeyboard == 0 || IsTypedOnAUsKeyboard(keyCode))
        return keyCode;
    return onUsKeyboard;
}
