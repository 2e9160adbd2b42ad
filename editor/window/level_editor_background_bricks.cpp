// The bricks the round's background adds to every round stand on the field
// beside the round's own, outlined as the background's (editor_marks): no
// road places or moves a brick of the round onto one, where in play one
// would hide the other. What lies on what is what the field's hit-testing
// sees, a point where both bricks' pictures hit. A brick that lay on one
// already (the background chosen after it was placed, a round read from a
// file) may still move, so that it can be moved off.
//
// Where a road is refused, the box that says why waits until the buttons
// are up, as the page of a refused edit does: put up while a button is
// held, it would take the release the editor waits for.

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

CLocalizedString s_PlaceTakenTitle("Place Taken",
                                   "The title of the box that refuses to lay a brick of the round on a brick of "
                                   "the round's background in the level editor");
CLocalizedString s_PlaceTakenText("The background stands a brick of its own there in every round, outlined in "
                                  "orange: a brick of the round there would lie on it, and one would hide the other "
                                  "in play. Place the brick clear of it.",
                                  "Why the level editor placed or moved no brick there: the round's background "
                                  "lays a brick of its own at that place in every round");

CRect PlacedBounds(CFrame* image, CPoint at)
{
    CRect bounds;
    image->GetBounds(bounds);
    return OffsetRect(bounds, at.x, at.y);
}

// Whether some point of the field hit-tests on both sprites.
bool ShareAPoint(CSprite& one, CSprite& other)
{
    if (!one.IsActive() || !other.IsActive())
        return false;
    return one.AnyCollidablePart([&](CFrame* image, CPoint at) {
        return other.AnyCollidablePart([&](CFrame* otherImage, CPoint otherAt) {
            CRect overlap;
            if (!IntersectRects(PlacedBounds(image, at), PlacedBounds(otherImage, otherAt), overlap))
                return false;
            for (int32_t y = overlap.top; y < overlap.bottom; y++)
                for (int32_t x = overlap.left; x < overlap.right; x++)
                    if (image->HitTestPixel(x - at.x, y - at.y) &&
                        otherImage->HitTestPixel(x - otherAt.x, y - otherAt.y))
                        return true;
            return false;
        });
    });
}

} // namespace

// Of the field's bricks, those not lent by the round.
std::vector<CBrickBase*> CLevelEditorWindow::BackgroundsBricks() const
{
    std::vector<CBrickBase*> bricks;
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        if (brick != nullptr && EditableBrickOn(sprite) == nullptr)
            bricks.push_back(brick);
    }
    return bricks;
}

bool CLevelEditorWindow::LiesOnTheBackgroundsBricks(const CBrickBase& brick) const
{
    CSprite* laid = brick.GetSprite();
    const std::vector<CBrickBase*> backgrounds = BackgroundsBricks();
    return laid != nullptr && std::any_of(backgrounds.begin(), backgrounds.end(), [laid](const CBrickBase* background) {
               return background->GetSprite() != nullptr && ShareAPoint(*laid, *background->GetSprite());
           });
}

std::vector<const CBrickBase*> CLevelEditorWindow::SelectedOnTheBackgroundsBricks() const
{
    std::vector<const CBrickBase*> lying;
    for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
        if (const CBrickBase* brick = m_Selection.Get(i); brick != nullptr && LiesOnTheBackgroundsBricks(*brick))
            lying.push_back(brick);
    return lying;
}

bool CLevelEditorWindow::ChangeSelectionClearOfTheBackground(const std::function<void()>& change,
                                                             const std::function<void()>& takeBack)
{
    const std::vector<const CBrickBase*> before = SelectedOnTheBackgroundsBricks();
    change();
    RelayRound(true);
    for (const CBrickBase* brick : SelectedOnTheBackgroundsBricks())
        if (std::find(before.begin(), before.end(), brick) == before.end())
        {
            takeBack();
            RelayRound(true);
            return false;
        }
    return true;
}

bool CLevelEditorWindow::KeepPlacedClearOfTheBackground(CBrickBase* placed, bool aloud)
{
    if (!LiesOnTheBackgroundsBricks(*placed))
        return true;
    RemoveBrickFromRound(placed);
    RelayRound(false);
    RefusePlaceOfTheBackground(aloud);
    return false;
}

void CLevelEditorWindow::RefusePlaceOfTheBackground(bool aloud)
{
    if (!aloud)
        return;
    PlayRefusalSound();
    m_PlaceTakenByTheBackground = true;
}

void CLevelEditorWindow::TellPlaceTakenByTheBackground()
{
    if (!m_PlaceTakenByTheBackground || !AreTheButtonsUp())
        return;
    m_PlaceTakenByTheBackground = false;
    ShowMessageBox(this, s_PlaceTakenTitle.GetText(), s_PlaceTakenText.GetText());
}
