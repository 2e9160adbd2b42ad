#pragma once

#include <cstdint>

// What a typed key stands for where a window names a key by its letter or
// sign: a button's or a menu's underlined letter, the editor's keys in
// brackets ("(M)", "(`)"), the point editor's letters. The one rule for
// every keyboard layout:
// - a letter "a" to "z" stands for itself as a capital, whichever key the
//   layout puts it on (on a French keyboard the key printed "A" is "A");
// - any other letter, which no caption marks ("к", "μ", "é"), stands for
//   what its key carries on a US keyboard, as people on such keyboards
//   expect of the programs they use: "к", typed by the key of the US "R",
//   stands for "R", the Russian "ё" beside "1" for "`";
// - anything else stands for itself: a digit, a sign, a navigation key, a
//   letter typed with AltGr (a Polish "ą" is no "A") or by no one key (an
//   input method's text).
// The key that typed a character is known for the key in hand (the code
// taken last from the keyboard's typed ring); boxes still get the layout's
// letters as typed.
int32_t HotkeyOfTypedKey(int32_t keyCode);
