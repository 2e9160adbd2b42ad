// The bricks the round's background adds to every round stand on the field
// beside the round's own, outlined as the background's (editor_marks): no
// road places or moves a brick of the round onto one, where in play one
// would hide the other. What lies on what is what the field's hit-testing
// sees, a point where both bricks' pictures hit. A brick that lay on one
// already (the background chosen after it was placed, a round read from a
// file) may still move, so that it can be moved off.
//
// A background chosen for the round brings its own bricks where it likes,
// and so does the round's background whose bricks changed (its item edited,
// its file updated since the round was saved): the bricks of the round they
// would cover move clear of them, as a paste lands clear, and the person is
// told which, by their kind and name, and where each went. A brick moves by
// its position, as a drag moves it: its script points hang on where it
// stands, and go along. The room they move into is the field's, whatever
// windows the person left over it, so that where the windows stand never
// decides whether a background is taken. Where no free place holds one, a
// background chosen is refused, and the round keeps the one it had.
//
// Where a road is refused, the box that says why waits until the buttons
// are up, as the page of a refused edit does: put up while a button is
// held, it would take the release the editor waits for.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/tools/level_editor_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/properties/property_editor.h"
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
                                   "bricks of the round stood. They moved clear of them, to the nearest free place, "
                                   "and are selected: %s.",
                                   "What the level editor did when the round's background stands bricks of its own "
                                   "where bricks of the round stood (a background chosen, or its bricks changed): "
                                   "the background's name, then each brick moved and where it went");
CLocalizedString s_BackgroundRefusedText("The background \"%s\" stands bricks of its own where these bricks of the "
                                         "round stand: %s. No free place on the field holds them clear of it, so "
                                         "the round keeps its background. Make room for them (they are selected), "
                                         "then choose it again.",
                                         "Why the level editor kept the round's background: the one chosen stands "
                                         "bricks of its own where bricks of the round stand, and the field has no "
                                         "free place to move them to; the background's name, then the bricks");
CLocalizedString s_NoRoomBesideTheBackgroundText("The background \"%s\" now stands bricks of its own where these "
                                                 "bricks of the round stand: %s. No free place on the field holds "
                                                 "them clear of it. Make room for them (they are selected), then move "
                                                 "them off it.",
                                                 "What the level editor says when the bricks of the round's "
                                                 "background changed and now stand where bricks of the round stand, "
                                                 "and the field has no free place to move them to; the "
                                                 "background's name, then the bricks");

CLocalizedString s_NamedBrick("the %s \"%s\"",
                              "A brick of the round in the list of bricks the round's background stands its own "
                              "on: its kind, then its name");
CLocalizedString s_UnnamedBrick("an unnamed %s",
                                "A brick of the round without a name in the list of bricks the round's background "
                                "stands its own on: its kind");
CLocalizedString s_MovedBy("%s, %s", "A brick moved clear of the background's bricks, then where it went");
CLocalizedString s_BothWays("%s and %s", "How far a brick moved across, then how far up or down");

// How far a brick moved one way, in pixels on the screen.
struct Way
{
    CLocalizedString one;
    CLocalizedString many;
};
Way s_Right{{"1 pixel right", "How far a brick moved"}, {"%d pixels right", "How far a brick moved"}};
Way s_Left{{"1 pixel left", "How far a brick moved"}, {"%d pixels left", "How far a brick moved"}};
Way s_Down{{"1 pixel down", "How far a brick moved"}, {"%d pixels down", "How far a brick moved"}};
Way s_Up{{"1 pixel up", "How far a brick moved"}, {"%d pixels up", "How far a brick moved"}};

CString AlongOneWay(const Way& way, int32_t pixels)
{
    CString text;
    if (pixels == 1)
        text = way.one.GetText();
    else
        text.Format(way.many.GetText().GetText(), pixels);
    return text;
}

// Where a brick went, as the person sees it on the screen: across, then up
// or down, each only where it moved that way.
CString WhereItWent(const Vector2& by)
{
    const int32_t across = static_cast<int32_t>(std::lround(by.x));
    const int32_t down = static_cast<int32_t>(std::lround(by.y));
    const CString x = AlongOneWay(across < 0 ? s_Left : s_Right, std::abs(across));
    const CString y = AlongOneWay(down < 0 ? s_Up : s_Down, std::abs(down));
    if (down == 0)
        return x;
    if (across == 0)
        return y;
    CString both;
    FormatNotice(both, {x, y}, s_BothWays.GetText().GetText(), kFileNamePlace, kFileNamePlace);
    return both;
}

// The brick by its kind and its name, whole, in whatever letters it was
// given; by its kind alone where it has none.
CString KindAndName(const CBrickBase& brick)
{
    CString text;
    const CString& name = brick.GetName();
    if (name.IsEmpty())
        text.Format(s_UnnamedBrick.GetText().GetText(), brick.GetTypeDisplayName().GetText());
    else
        FormatNotice(text, {name}, s_NamedBrick.GetText().GetText(), brick.GetTypeDisplayName().GetText(),
                     kFileNamePlace);
    return text;
}

// The bricks one after another, each by its kind and name and, where it
// moved, where it went.
CString BricksAndWays(const std::vector<CBrickBase*>& bricks, const std::vector<Vector2>& moves)
{
    CString list;
    for (size_t i = 0; i < bricks.size(); i++)
    {
        CString item = KindAndName(*bricks[i]);
        if (i < moves.size())
        {
            const CString kind = item;
            item.Empty();
            FormatNotice(item, {kind, WhereItWent(moves[i])}, s_MovedBy.GetText().GetText(), kFileNamePlace,
                         kFileNamePlace);
        }
        list.AppendDelimited("; ", item);
    }
    return list;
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
        stood.push_back(brick->m_StartPosition);
    const auto putBack = [&] {
        for (size_t i = 0; i < bricks.size(); i++)
            bricks[i]->m_StartPosition = stood[i];
    };
    for (CBrickBase* brick : bricks)
    {
        CDynamicArray<CBrickBase*> alone;
        alone.Add(brick);
        // The room is the field's: a window over it is the person's to
        // move, and where it stands decides nothing about the round.
        const std::optional<Vector2> by = NearestPlaceClearOf(alone, PlacesOfTheOtherBricks(alone));
        if (!by.has_value())
        {
            putBack();
            return false;
        }
        brick->m_StartPosition.x += by->x;
        brick->m_StartPosition.y += by->y;
    }
    // A picture may reach past the outline the places were found by (a
    // marker's): laid, it must lie clear all the same.
    RelayRound(true);
    if (std::any_of(bricks.begin(), bricks.end(),
                    [this](const CBrickBase* brick) { return LiesOnTheBackgroundsBricks(*brick); }))
    {
        putBack();
        return false;
    }
    return true;
}

void CLevelEditorWindow::SelectKeepingTheWindow(const std::vector<CBrickBase*>& bricks)
{
    // A tool picking bricks shows its picks as the selection: the moved
    // bricks wait to be selected until it lets go.
    CSelectedBricks& selection = m_pActiveTool != nullptr ? m_SelectionBeforeTool : m_Selection;
    selection.Empty();
    for (CBrickBase* brick : bricks)
        selection.Append(brick);
    if (m_pActiveTool != nullptr)
        return;
    m_pCurrentObject = m_Selection.GetFirst();
    if (m_pToolPalette != nullptr)
        m_pToolPalette->SetQuantityText(m_Selection.GetCount());
    if (m_pAttachedTool != nullptr)
        m_pAttachedTool->OnSelectionChanged();
    // The window on a brick that moved shows where it went.
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (window != nullptr && std::find(bricks.begin(), bricks.end(), window->GetObject()) != bricks.end())
        for (uint32_t i = 0; i < window->GetEditorCount(); i++)
            window->GetEditor(i)->Refresh();
}

bool CLevelEditorWindow::LayTheRoundsBackgroundClearOfItsBricks()
{
    if (m_pRound == nullptr)
    {
        RelayRound(true);
        return true;
    }
    // A background chosen, or the round's own edited (its window, its
    // file): either way its bricks may now stand on the round's.
    const bool chosen = m_pRound->m_Background != m_LaidBackground;
    const std::vector<CRect> laidPlaces = m_LaidBackgroundsPlaces;
    // Those on the bricks of the background the field shows lay there
    // already (read from a file): the change is not to blame.
    const std::vector<CBrickBase*> before = RoundsBricksOnTheBackgroundsBricks();
    const int32_t keptBackground = m_LaidBackground;
    const CString keptMissing = m_LaidMissingBackground;
    RelayRound(true);
    const auto samePlace = [](const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    if (!chosen && std::equal(laidPlaces.begin(), laidPlaces.end(), m_LaidBackgroundsPlaces.begin(),
                              m_LaidBackgroundsPlaces.end(), samePlace))
        return true;
    std::vector<CBrickBase*> covered;
    for (CBrickBase* brick : RoundsBricksOnTheBackgroundsBricks())
        if (std::find(before.begin(), before.end(), brick) == before.end())
            covered.push_back(brick);
    if (covered.empty() || MoveClearOfTheBackground(covered, !chosen))
        return true;
    m_pRound->m_Background = keptBackground;
    m_pRound->m_MissingBackground = keptMissing;
    RelayRound(true);
    return false;
}

void CLevelEditorWindow::MoveTheRoundClearOfItsBackground()
{
    if (!m_RoundEditable)
        return;
    const std::vector<CBrickBase*> covered = RoundsBricksOnTheBackgroundsBricks();
    if (!covered.empty())
        MoveClearOfTheBackground(covered, true);
}

bool CLevelEditorWindow::MoveClearOfTheBackground(const std::vector<CBrickBase*>& covered, bool kept)
{
    const CFileNameView background = GetBackgroundLibrary().GetName(static_cast<uint32_t>(m_pRound->m_Background));
    std::vector<Vector2> moves;
    for (const CBrickBase* brick : covered)
        moves.push_back(brick->m_StartPosition);
    const bool moved = MoveClearOfTheOthers(covered);
    for (size_t i = 0; i < covered.size(); i++)
        moves[i] = Vector2{covered[i]->m_StartPosition.x - moves[i].x, covered[i]->m_StartPosition.y - moves[i].y};
    RelayRound(true);
    SelectKeepingTheWindow(covered);
    if (!moved)
        PlayRefusalSound();
    const CString bricks = BricksAndWays(covered, moved ? moves : std::vector<Vector2>{});
    const CLocalizedString& said = moved  ? s_BricksMovedText
                                   : kept ? s_NoRoomBesideTheBackgroundText
                                          : s_BackgroundRefusedText;
    // The names go in as the person reads them: the background's as a file
    // name, the bricks' whole, in whatever letters they were given.
    CString text;
    FormatNotice(text, {background, bricks}, said.GetText().GetText(), kFileNamePlace, kFileNamePlace);
    m_PlaceTakenText = text;
    return moved;
}
