#pragma once

#include <cstdint>

// What a typed key stands for where a window names a key by its letter or
// sign: a button's or a menu's underlined letter, the editor's keys in
// brackets ("(M)", "(`)", "(+)", "(4)"), the point editor's letters. The
// one rule for every keyboard layout:
// - a letter "a" to "z" stands for itself as a capital, whichever key the
//   layout puts it on (on a French keyboard the key printed "A" is "A");
// - any other character one key typed as its own stands for what that key
//   carries on a US keyboard, as people on such keyboards expect of the
//   programs they use: "к", typed by the key of the US "R", stands for
//   "R", the Russian "ё", the French "²" and the Ukrainian "'" beside "1"
//   for "`", the French "'" on the key of the US "4" for "4". A character
//   the key carries on a US keyboard itself, with Shift or without, stays
//   what it is ("+" typed with Shift on the key of "=");
// - anything else stands for itself: a control code, a navigation key, a
//   character typed with AltGr (a Polish "ą" is no "A") or by no one key
//   (an input method's text).
// A dead accent key pressed where no box takes text types what a US
// keyboard prints on it (system_events.h), and so stands for that too.
// The key that typed a character is known for the key in hand (the code
// taken last from the keyboard's typed ring); boxes still get the layout's
// characters as typed.
int32_t HotkeyOfTypedKey(int32_t keyCode);
