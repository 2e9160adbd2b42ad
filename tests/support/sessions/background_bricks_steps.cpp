/*
 * Tells the background's bricks from the round's by whether the editor can edit them, and finds
 * overlaps by trying whole-pixel points against both sprites' hit tests. The findings come back as
 * text, empty where nothing overlaps, so a failed check can show the place. StandBrickAt needs an
 * open level editor, and the searches need a playfield.
 */
#include "tests/support/sessions/background_bricks_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "editor/window/level_editor_window.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

const char kPlaceTakenTitle[] = "Place Taken";
const char kPlaceTakenText[] = "The background stands a brick of its own there in every round, outlined in orange: a "
                               "brick of the round there would lie on it, and one would hide the other in play. Place "
                               "the brick clear of it.";

std::vector<CSprite*> BackgroundsOwnBricks()
{
    std::vector<CSprite*> sprites;
    // The first check drops sprites that carry no brick; the second drops the bricks the round
    // lent.
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        if (FirstBehaviourAs<CBrickBase>(sprite) != nullptr && CLevelEditorWindow::EditableBrickOn(sprite) == nullptr)
            sprites.push_back(sprite);
    return sprites;
}

CRect HitArea(CSprite& sprite)
{
    CRect area{0, 0, 0, 0};
    bool first = true;
    sprite.AnyCollidablePart([&](CFrame* image, CPoint at) {
        CRect bounds;
        image->GetBounds(bounds);
        bounds = OffsetRect(bounds, at.x, at.y);
        // The first part replaces the zero rectangle, which would otherwise stretch the area to
        // (0, 0). Parts spanning x 100 to 140 and 130 to 170 give 100 to 170. Without parts the
        // area stays empty.
        area = first ? bounds
                     : CRect{std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                             std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom)};
        first = false;
        // Answering false keeps the walk going, since the union needs each part.
        return false;
    });
    return area;
}

CPoint SpritePoint(const CSprite* sprite)
{
    // The casts cut the fraction off: 120.9 becomes 120.
    return CPoint{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
}

namespace {

// A point where both sprites hit, in the first's area; (-1, -1) when
// there is none.
CPoint PointOfBoth(CSprite& background, CSprite& sprite)
{
    // A shared point must lie in this area, so scanning it is enough. Rows go from the top and
    // each from the left, with the right and bottom edges left out; an empty area yields (-1, -1).
    const CRect area = HitArea(background);
    for (int32_t y = area.top; y < area.bottom; y++)
        for (int32_t x = area.left; x < area.right; x++)
            if (background.HitTestPoint(x, y) && sprite.HitTestPoint(x, y))
                return CPoint{x, y};
    return CPoint{-1, -1};
}

} // namespace

std::string RoundBricksOnTheBackgroundsOwn()
{
    std::ostringstream found;
    for (CSprite* background : BackgroundsOwnBricks())
        for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        {
            // This also keeps the background's sprite from being compared with itself.
            if (CLevelEditorWindow::EditableBrickOn(sprite) == nullptr)
                continue;
            const CPoint both = PointOfBoth(*background, *sprite);
            // Only x is checked, which counts on real hits lying at x 0 or more.
            if (both.x < 0)
                continue;
            found << "the round's brick at " << SpritePoint(sprite).x << ", " << SpritePoint(sprite).y
                  << " lies on the background's at " << SpritePoint(background).x << ", "
                  << SpritePoint(background).y << " from " << both.x << ", " << both.y << "; ";
        }
    return found.str();
}

std::string RoundBricksOnTheBrick(const CBrickBase& brick)
{
    std::ostringstream found;
    CSprite* own = brick.GetSprite();
    // A brick without a sprite skips the loop and gives the empty answer.
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); own != nullptr && sprite != nullptr;
         sprite = sprite->GetNext())
    {
        // The brick's own sprite would overlap itself.
        if (sprite == own || CLevelEditorWindow::EditableBrickOn(sprite) == nullptr)
            continue;
        const CPoint both = PointOfBoth(*own, *sprite);
        if (both.x >= 0)
            found << "the round's brick at " << SpritePoint(sprite).x << ", " << SpritePoint(sprite).y << " from "
                  << both.x << ", " << both.y << "; ";
    }
    return found.str();
}

void StandBrickAt(CBrickBase& brick, CPoint centre)
{
    // The start position is the centre less fixed offsets, so they are taken off here.
    brick.m_StartPosition = Vector2{static_cast<float>(centre.x) - CBrickBase::kCentreOffsetX,
                                    static_cast<float>(centre.y) - CBrickBase::kCentreOffsetY};
    GetLevelEditor()->RelayRound(true);
}

ClosedBox CloseFrontBox(const std::function<void(CPoint)>& click)
{
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    if (box == nullptr)
        return ClosedBox{};
    // Copied before the click, because the box may be gone afterwards while the checks below still
    // print its title.
    const ClosedBox closed{box->GetText().GetText(), MessageBoxText(box)};
    CJButton* ok = ButtonOf(box, "OK");
    EXPECT_NE(ok, nullptr) << "the box \"" << closed.title << "\" has no OK";
    // An ASSERT cannot return from a function with a result, so the null case is tested again
    // before the click.
    if (ok != nullptr)
        click(CentreOf(ok));
    // A further box showing after the click fails this check too.
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "the box \"" << closed.title << "\" stayed";
    return closed;
}
