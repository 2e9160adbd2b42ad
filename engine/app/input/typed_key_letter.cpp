/*
 * Reduces a typed code to the capital a shortcut is matched against, looking at the key in hand
 * only for letters outside ASCII.
 */
#include "engine/app/input/typed_key_letter.h"

#include "engine/app/input/keyboard_state.h"
#include "engine/core/strings/text_characters.h"
#include "engine/platform/input/virtual_keys.h"

namespace {

constexpr int32_t kLetters = 26;

bool IsLetterKey(int32_t virtualKey)
{
    return virtualKey >= VirtualKey::LetterA && virtualKey < VirtualKey::LetterA + kLetters;
}

} // namespace

int32_t LetterOfTypedKey(int32_t keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    if (keyCode < 0x80 || !IsLetter(static_cast<uint32_t>(keyCode)))
        return keyCode;
    // A letter key's virtual key is its US letter, as a capital.
    const CKeyboardState::TypedKey& inHand = GetKeyboardState().GetKeyInHand();
    // The key in hand may belong to another character, so its code must match before its virtual
    // key is used.
    return inHand.code == keyCode && IsLetterKey(inHand.virtualKey) ? inHand.virtualKey : keyCode;
}
