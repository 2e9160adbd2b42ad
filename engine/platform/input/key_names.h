#pragma once

#include <cstdint>

// The English name of the key with a set-1 scan code (0x100 marks the
// extended keys), as key bindings show it; null for a code no key has.
const char* GetKeyNameForScanCode(int32_t scanCode);

// The character a US keyboard prints on the key with that scan code, as
// it types it without Shift or with it: a letter key's capital ("R" both
// ways), a sign or a digit ("`", with Shift "~"); 0 for a key that prints
// none (Enter, Space, the keypad).
int32_t GetUsCharacterOfKey(int32_t scanCode, bool shifted);

// The character the person's keyboard layout prints on the key with that
// scan code, as SDL reads the layout (on a Spanish one "ñ" for the key a US
// one calls ";"); 0 for a key that prints none (Enter, Space, the keypad, a
// dead accent SDL gives no character), which goes by its English name.
uint32_t GetLayoutCharacterOfKey(int32_t scanCode);
