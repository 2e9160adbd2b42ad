#pragma once

#include <cstdint>

#include "engine/core/strings/text_characters.h"

// The engine key codes the toolkit's controls answer to.
constexpr int32_t KEY_SELECT_ALL = 1;
constexpr int32_t KEY_HOME = 5;
constexpr int32_t KEY_UP = 6;
constexpr int32_t KEY_PAGE_UP = 7;
constexpr int32_t KEY_BACKSPACE = 8;
constexpr int32_t KEY_TAB = 9;
constexpr int32_t KEY_DOWN = 10;
constexpr int32_t KEY_LEFT = 11;
constexpr int32_t KEY_RIGHT = 12;
constexpr int32_t KEY_ENTER = 13;
constexpr int32_t KEY_END = 14;
constexpr int32_t KEY_PAGE_DOWN = 15;
constexpr int32_t KEY_INSERT = 16;
constexpr int32_t KEY_DELETE = 17;
constexpr int32_t KEY_ESCAPE = 27;
constexpr int32_t KEY_SPACE = 32;
// Typed characters come as their code points and the keys above as codes
// below a space, which no typed text holds. Commands no key types lie past
// the last code point, so that no letter a person types reads as one.
//
// "Confirm": the default button, as Enter gives it where no control takes
// Enter.
constexpr int32_t KEY_CONFIRM = static_cast<int32_t>(LAST_CODE_POINT) + 1;

// A character typed into a box, by any key or input method.
inline bool IsTypedCharacter(int32_t key)
{
    return key >= KEY_SPACE && key <= static_cast<int32_t>(LAST_CODE_POINT);
}

// A key that types into a box: a character, or Backspace.
inline bool IsTypedKey(int32_t key)
{
    return IsTypedCharacter(key) || key == KEY_BACKSPACE;
}
