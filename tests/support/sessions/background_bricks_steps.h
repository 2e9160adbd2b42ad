#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"

class CBrickBase;
class CSprite;

// What the level editor's field shows of the bricks the round's background
// stands in every round, and how a test sees that no brick of the round lies
// on one: where the field's hit-testing finds both.

// The sprites of those bricks, as the field shows them: the bricks the round
// did not lend.
std::vector<CSprite*> BackgroundsOwnBricks();
// The rectangle that holds every point where the sprite's pictures hit.
CRect HitArea(CSprite& sprite);
// Where a brick of the round lies on one of the background's own: a point
// the field's hit-testing finds on both, for each brick that does. Empty
// where none does.
std::string RoundBricksOnTheBackgroundsOwn();
// Where another brick of the round lies on the brick given, as above.
std::string RoundBricksOnTheBrick(const CBrickBase& brick);
// The sprite's place on the field, in whole pixels.
CPoint SpritePoint(const CSprite* sprite);
// The brick's sprite centred at the point, the round laid out again as it
// was (the selection kept), as a round read from its file may lay it.
void StandBrickAt(CBrickBase& brick, CPoint centre);

// The editor's word for a brick of the round refused on the background's own.
extern const char kPlaceTakenTitle[];
extern const char kPlaceTakenText[];
// The box over the editor that says why, read and closed with a click on
// its OK button, made by the function given (injected, or on an X server):
// its title and text; empty when none is open.
struct ClosedBox
{
    std::string title;
    std::string text;
};
ClosedBox CloseFrontBox(const std::function<void(CPoint)>& click);
