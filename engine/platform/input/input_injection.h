#pragma once

#include <cstdint>

// Input made by the program itself, for scripted runs and tests: each call
// queues the SDL event the device would send, so the event translation, the
// pump, the input states and the window routing all run as for a player.
// Pointer positions are screen coordinates (800 x 600); buttons are the
// bits of the system events (left 1, right 2, middle 4).

// A key by its set-1 scan code (0x100 marks the extended keys); false for a
// code no key of the keyboard sends. A press of a key that types sends its
// text too, as a keyboard does (Space types a blank, Shift+A "A"), unless
// an injected Ctrl, Alt or system key is held.
bool InjectKey(int32_t scanCode, bool down);
// Text as a keyboard's text input sends it (UTF-8).
void InjectText(const char* utf8);
void InjectPointerMove(int32_t x, int32_t y);
// A press at the pointer's last injected position; the count tells the
// click of a quick series (2 is the second press of a double click).
void InjectButton(uint32_t button, bool down, uint8_t clickCount);
// Wheel steps, positive away from the user.
void InjectWheel(float steps);
