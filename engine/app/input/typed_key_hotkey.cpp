#include "engine/app/input/typed_key_hotkey.h"

#include "engine/app/input/keyboard_state.h"
#include "engine/core/strings/text_characters.h"
#include "engine/platform/input/key_names.h"

namespace {

// The character a US keyboard prints on the key: its English name where
// that is one character ("R", "`"; not "Enter" or "Num 5"); 0 for none.
int32_t UsCharacterOfKey(int32_t scanCode)
{
    const char* name = GetKeyNameForScanCode(scanCode);
    if (name == nullptr || name[0] <= ' ' || name[0] > '~' || name[1] != 0)
        return 0;
    return name[0];
}

} // namespace

int32_t HotkeyOfTypedKey(int32_t keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    if (keyCode < 0x80 || !IsLetter(static_cast<uint32_t>(keyCode)))
        return keyCode;
    const CKeyboardState::TypedKey& inHand = GetKeyboardState().GetKeyInHand();
    const int32_t onUsKeyboard = inHand.code == keyCode ? UsCharacterOfKey(inHand.scanCode) : 0;
    return onUsKeyboard != 0 ? onUsKeyboard : keyCode;
}
