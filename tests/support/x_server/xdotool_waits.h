#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry/point.h"

// xdotool's command line ("mousemove --sync 400 300 click 1") without its
// waits that serve nothing, the input sent and its order kept.
//
// "mousemove --sync X Y" waits until the pointer
// has left the place it was at, for 15 s at most, then goes on as if it
// had. Where the pointer already is at X Y it never leaves, and the move
// costs the whole 15 s for nothing. The server puts the pointer at the
// centre of its screen when it starts, and again each time its last
// client leaves (each xdotool run on a server without a program), so that
// a test aiming at the centre met it on every click; a test aiming twice
// at one point met it the second time. Each such move keeps its place and
// loses only its "--sync": the pointer is already where it goes, so what
// follows comes after it all the same. The pointer is followed along the
// line from where it is at its start (none: not known, and every wait is
// kept); after a move this function cannot place (relative, into a
// window), the later moves keep their waits.
//
// "click" sleeps its delay (100 ms unless given) after each click, the
// last one too: a click that ends the line is given no delay, since
// nothing follows it (a click with a repeat keeps its delay between its
// presses).
std::string WithoutIdleWaits(const std::string& arguments, std::optional<CPoint> start);
