#pragma once

#include <string>

#include "content/images/picture.h"

// The emblem of the game and its maker, a ring round a diamond on a dark
// round plate: the window's icon, the desktop's icons and the title mark
// the main menu shows in its logo area. Drawn into the square of the given
// side whose upper-left corner is at (left, top).
void DrawEmblem(CPicture& picture, double left, double top, double size);

// The same shapes as a scalable SVG picture, 64 units square, for a
// desktop that scales the icon to any size.
std::string EmblemSvg();
