#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"

class CGameSessionDriver;

// What the level editor's field shows, read from the frame the playfield
// draws into (the test keeps the windows off the part it reads).

// The picture inside a rectangle of the screen, row by row, as drawn.
std::vector<uint32_t> FieldPixelsIn(const CRect& rect);

// The field around a brick standing at the point: wider than any brick.
CRect AroundBrick(CPoint point);

// How many pixels of two pictures of one rectangle differ.
size_t PixelsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// The change shows at once inside the rectangle: the picture there now is
// the one the round laid out again gives, which differs from the one
// before, so that there was a change to see; stale is the failure's words.
void ExpectShownAsLaidOut(CGameSessionDriver& session, const CRect& rect, const std::vector<uint32_t>& before,
                          const char* stale);
