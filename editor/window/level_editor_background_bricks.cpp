// The bricks the round's background adds to every round stand on the field
// beside the round's own, outlined as the background's (editor_marks): no
// road places or moves a brick of the round onto one, where in play one
// would hide the other. What lies on what is what the field's hit-testing
// sees, a point where both bricks' pictures hit. A brick that lay on one
// already (the background chosen after it was placed, a round read from a
// file) may still move, so that it can be moved off.
//
// A background chosen for the round brings its own bricks where it likes:
// the bricks of the round they would cover move clear of them, as a paste
// lands clear, and the person is told which; where no free place holds
// one, the round keeps the background it had.
//
// Where a road is refused, the box that says why waits until the buttons
// are up, as the page of a refused edit does: put up while a button is
// held, it would take the release the editor waits for.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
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

CLocalizedString s_BricksMovedText("The background \"%s\" stands bricks of its own, outlined in orange, where these "
                                   "bricks of the round stood: %s. They moved clear of them, to the nearest free "
                                   "place, and are selected.",
                                   "What the level editor did when a background chosen for the round stands bricks "
                                   "of its own where bricks of the round stood: the background's name, then the "
                                   "names of the bricks moved");
CLocalizedString s_BackgroundRefusedText("The background \"%s\" stands bricks of its own where these bricks of the "
                                         "round stand: %s. No free place in view holds them clear of it, so the "
                                         "round keeps its background. Make room for them (they are selected), then "
                                         "choose it again.",
                                         "Why the level editor kept the round's background: the one chosen stands "
                                         "bricks of its own where bricks of the round stand, and the field has no "
                                         "free place to move them to; the background's name, then the bricks' "
                                         "names");

CLocalizedString s_UnnamedBrick("the brick at %d, %d",
                                 "A brick of the round without a name, by its \"Brick Position\", in the list of "
                                 "bricks a background chosen for the round would cover");

// The bricks one after another, each by its name, or where it stands
// where it has none (the position its window shows).
CString NamesOf(const std::vector<CBrickBase*>& bricks)
{
    CString names;
    for (const CBrickBase* brick : bricks)
    {
        CString name = brick->GetName();
        if (name.IsEmpty())
            name.Format(s_UnnamedBrick.GetText().GetText(), static_cast<int>(brick->m_StartPosition.x),
                        static_cast<int>(brick->m_StartPosition.y));
        names.AppendDelimited(", ", name);
    }
    return names;
}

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
    m_PlaceTakenText = s_PlaceTakenText.GetText();
}

void CLevelEditorWindow::TellPlaceTakenByTheBackground()
{
    if (m_PlaceTakenText.IsEmpty() || !AreTheButtonsUp())
        return;
    const CString text = m_PlaceTakenText;
    m_PlaceTakenText.Empty();
    ShowMessageBox(this, s_PlaceTakenTitle.GetText(), text);
}

std::vector<CBrickBase*> CLevelEditorWindow::RoundsBricksOnTheBackgroundsBricks() const
{
    std::vector<CBrickBase*> lying;
    for (uint32_t i = 0; m_pRound != nullptr && i < m_pRound->GetBrickCount(); i++)
        if (CBrickBase* brick = m_pRound->GetBrick(i); brick != nullptr && LiesOnTheBackgroundsBricks(*brick))
            lying.push_back(brick);
    return lying;
}

bool CLevelEditorWindow::MoveClearOfTheOthers(const std::vector<CBrickBase*>& bricks)
{
    std::vector<Vector2> stood;
    for (CBrickBase* brick : bricks)
    {
        CDynamicArray<CBrickBase*> alone;
        alone.Add(brick);
        const std::optional<Vector2> by = NearestFreePlace(alone);
        if (!by.has_value())
        {
            for (size_t i = 0; i < stood.size(); i++)
                bricks[i]->m_StartPosition = stood[i];
            return false;
        }
        stood.push_back(brick->m_StartPosition);
        brick->m_StartPosition.x += by->x;
        brick->m_StartPosition.y += by->y;
    }
    return true;
}

bool CLevelEditorWindow::LayTheRoundsBackgroundClearOfItsBricks()
{
    if (m_pRound == nullptr || m_pRound->m_Background == m_LaidBackground)
    {
        RelayRound(true);
        return true;
    }
    // Those on the bricks of the background the field shows lay there
    // already (read from a file): the new background is not to blame.
    const std::vector<CBrickBase*> before = RoundsBricksOnTheBackgroundsBricks();
    const int32_t keptBackground = m_LaidBackground;
    const CString keptMissing = m_LaidMissingBackground;
    RelayRound(true);
    std::vector<CBrickBase*> covered;
    for (CBrickBase* brick : RoundsBricksOnTheBackgroundsBricks())
        if (std::find(before.begin(), before.end(), brick) == before.end())
            covered.push_back(brick);
    if (covered.empty())
        return true;
    const CFileNameView chosen = GetBackgroundLibrary().GetName(static_cast<uint32_t>(m_pRound->m_Background));
    const CString names = NamesOf(covered);
    const bool moved = MoveClearOfTheOthers(covered);
    if (!moved)
    {
        m_pRound->m_Background = keptBackground;
        m_pRound->m_MissingBackground = keptMissing;
    }
    RelayRound(true);
    CDynamicArray<CObject*> selected;
    for (CBrickBase* brick : covered)
        selected.Add(brick);
    SetSelection(selected);
    if (!moved)
        PlayRefusalSound();
    // The names go in as the person reads them: the background's as a file
    // name, the bricks' whole, in whatever letters they were given.
    CString text;
    FormatNotice(text, {chosen, names}, (moved ? s_BricksMovedText : s_BackgroundRefusedText).GetText().GetText(),
                 kFileNamePlace, kFileNamePlace);
    m_PlaceTakenText = text;
    return moved;
}
