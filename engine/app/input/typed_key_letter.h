#pragma once

#include <cstdint>

// The letter a typed key stands for where a window names a key by a letter:
// a button's or a menu's underlined letter, the editor's keys in brackets,
// the point editor's letters. The one rule for every keyboard layout:
// - a letter "a" to "z" stands for itself as a capital, whichever key the
//   layout puts it on (on a French keyboard the key printed "A" is "A");
// - any other letter (Cyrillic, Greek, "ı"...), which no caption marks,
//   stands for the letter its key carries on a US keyboard, as people on
//   such keyboards expect of the programs they use: "к", typed by the
//   key of the US "R", stands for "R";
// - anything else (a digit, a sign, a navigation key) stands for itself.
// The key that typed a character is known for the key in hand (the code
// taken last from the keyboard's typed ring); boxes still get the layout's
// letters as typed.
int32_t LetterOfTypedKey(int32_t keyCode);
