#pragma once

#include <cstdint>

// What a typed key stands for where a window names a key by its letter or
// sign: a button's or a menu's underlined letter, the editor's keys in
// brackets ("(M)", "(`)", "(+)", "(4)"), the point editor's letters. The
// one rule for every keyboard layout, so that a person's own signs never
// run a command they do not name (the editor has no undo):
// - a letter "a" to "z" stands for itself as a capital, whichever key the
//   layout puts it on (on a French keyboard the key printed "A" is "A");
// - any other character a US keyboard types stands for itself and nothing
//   else, wherever the layout puts it: a Turkish "+" (Shift with the key of
//   the US "4") is "+", a French "-" (the key of the US "6") is "-", and a
//   French "4" is Shift with that key, as the person types it everywhere;
// - a character no US key types stands for what its key carries on a US
//   keyboard without Shift, as people on such keyboards expect of the
//   programs they use: "к", typed by the key of the US "R", stands for
//   "R", the French "é" on the key of the US "2" for "2";
// - the key left of 1, which the editor names by its place, stands for "`"
//   whatever it types (the French "²", the Ukrainian "'", the Turkish '"');
// - anything else stands for itself: a control code, a navigation key, a
//   character typed with AltGr (a Polish "ą" is no "A") or by no one key
//   (an input method's text).
// A dead accent key pressed where no box takes text types what a US
// keyboard prints on it (system_events.h), and so stands for that too.
// The key that typed a character is known for the key in hand (the code
// taken last from the keyboard's typed ring); boxes still get the layout's
// characters as typed.
int32_t HotkeyOfTypedKey(int32_t keyCode);
