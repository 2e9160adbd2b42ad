#pragma once

#include "content/images/picture.h"

// The emblem of the game and its maker, a ring round a diamond on a dark
// round plate: the window's icon, and the title mark the main menu shows
// in its logo area. Drawn into the square of the given side whose
// upper-left corner is at (left, top).
void DrawEmblem(CPicture& picture, double left, double top, double size);
