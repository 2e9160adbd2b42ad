// The field, the part of the screen where the round's bricks lie, and where
// a paste puts them: in view, where the person works.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/property_editor.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"

std::vector<CRect> CLevelEditorWindow::WindowsOverTheField() const
{
    std::vector<CRect> windows;
    for (const CJWindow* child = GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (child->IsVisible())
            windows.push_back(child->GetScreenRect());
    // A window of the root over the editor: a menu, a box.
    if (m_pParent != nullptr)
        for (const CJWindow* window = m_pParent->GetFrontChild(); window != nullptr && window != this;
             window = window->GetNextSibling())
            if (window->IsVisible())
                windows.push_back(window->GetScreenRect());
    return windows;
}

bool CLevelEditorWindow::ShowsFieldAt(CPoint point) const
{
    const std::vector<CRect> windows = WindowsOverTheField();
    return RectContains(GetPlayfield()->m_ClipRect, point) &&
           std::none_of(windows.begin(), windows.end(), [&](const CRect& rect) { return RectContains(rect, point); });
}

CPoint CLevelEditorWindow::PastePoint(CPoint copiedAt) const
{
    const CPoint pointer = GetMouseState().GetPosition();
    if (!m_PastingFromMenu && ShowsFieldAt(pointer))
        return pointer;
    // The person's eyes are on the bricks copied: the copies go beside them.
    if (ShowsFieldAt(copiedAt))
        return copiedAt;
    // A window may have come over it since.
    if (m_LastFieldPress.x >= 0 && ShowsFieldAt(m_LastFieldPress))
        return m_LastFieldPress;
    const CRect& field = GetPlayfield()->m_ClipRect;
    return CPoint{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
}

namespace {

// The rectangle of the field a brick covers: its style's outline's bounds
// where it stands. False for a brick without a style, which covers
// nothing.
bool CoveredBy(const CBrickBase& brick, CRect& covered)
{
    const CBrickStyleSheet* style = brick.GetStyleSheet();
    if (style == nullptr)
        return false;
    style->m_CollisionPoly.GetBoundsAt(brick.GetStartCenter(), covered);
    return true;
}

// The shift that moves a side from one place to another. A side far out
// lies billions of pixels away: a shift past the integers is none to try.
void AddShift(std::vector<int32_t>& shifts, int32_t to, int32_t from)
{
    const int64_t shift = int64_t{to} - from;
    if (shift > INT32_MIN && shift <= INT32_MAX)
        shifts.push_back(static_cast<int32_t>(shift));
}

// The shifts with none among them, each once, the shortest first and, of
// two as long, the one right or down first.
std::vector<int32_t> ShortestFirst(std::vector<int32_t> shifts)
{
    shifts.push_back(0);
    std::sort(shifts.begin(), shifts.end(),
              [](int32_t a, int32_t b) { return std::abs(a) != std::abs(b) ? std::abs(a) < std::abs(b) : a > b; });
    shifts.erase(std::unique(shifts.begin(), shifts.end()), shifts.end());
    return shifts;
}

// The shifts down or up that lay a copy's top against the bottom of a
// place taken or against the field's top, or its bottom against the top of
// a place taken or against the field's bottom.
std::vector<int32_t> RowsAgainst(const std::vector<CRect>& copies, const CRect& field, const std::vector<CRect>& taken)
{
    std::vector<int32_t> shifts;
    for (const CRect& copy : copies)
    {
        AddShift(shifts, field.top, copy.top);
        AddShift(shifts, field.bottom, copy.bottom);
        for (const CRect& place : taken)
        {
            AddShift(shifts, place.bottom, copy.top);
            AddShift(shifts, place.top, copy.bottom);
        }
    }
    return ShortestFirst(std::move(shifts));
}

// The shifts along the row dy down that lay a copy's left side against
// the right side of a place taken on that row or against the field's left
// side, or its right side against the left side of such a place or against
// the field's right side.
std::vector<int32_t> PlacesAlongTheRow(const std::vector<CRect>& copies, const CRect& field,
                                       const std::vector<CRect>& taken, int32_t dy)
{
    std::vector<int32_t> shifts;
    for (const CRect& copy : copies)
    {
        AddShift(shifts, field.left, copy.left);
        AddShift(shifts, field.right, copy.right);
        for (const CRect& place : taken)
            if (place.top < int64_t{copy.bottom} + dy && int64_t{copy.top} + dy < place.bottom)
            {
                AddShift(shifts, place.right, copy.left);
                AddShift(shifts, place.left, copy.right);
            }
    }
    return ShortestFirst(std::move(shifts));
}

template <class Bricks>
std::vector<CRect> CoveredByEach(const Bricks& bricks)
{
    std::vector<CRect> covers;
    for (const CBrickBase* brick : bricks)
    {
        CRect covered;
        if (brick != nullptr && CoveredBy(*brick, covered))
            covers.push_back(covered);
    }
    return covers;
}

bool LiesWithin(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether the copies' rectangles, moved by (dx, dy), lie whole inside the
// field and share no pixel with any place taken.
bool FitsAt(const std::vector<CRect>& copies, const CRect& field, const std::vector<CRect>& taken, int32_t dx,
            int32_t dy)
{
    for (const CRect& copy : copies)
    {
        const CRect moved = OffsetRect(copy, dx, dy);
        if (!LiesWithin(moved, field))
            return false;
        for (const CRect& place : taken)
            if (RectsIntersect(moved, place))
                return false;
    }
    return true;
}

} // namespace

std::vector<CRect> CLevelEditorWindow::PlacesOfTheBackgroundsBricks() const
{
    return CoveredByEach(BackgroundsBricks());
}

std::vector<CRect> CLevelEditorWindow::PlacesOfTheOtherBricks(const CDynamicArray<CBrickBase*>& bricks) const
{
    CDynamicArray<CBrickBase*> others;
    for (uint32_t j = 0; j < m_pRound->GetBrickCount(); j++)
    {
        CBrickBase* brick = m_pRound->GetBrick(j);
        if (std::find(bricks.begin(), bricks.end(), brick) == bricks.end())
            others.Add(brick);
    }
    for (CBrickBase* brick : BackgroundsBricks())
        others.Add(brick);
    return CoveredByEach(others);
}

std::vector<CRect> CLevelEditorWindow::TakenFrom(const CDynamicArray<CBrickBase*>& copies) const
{
    std::vector<CRect> taken = PlacesOfTheOtherBricks(copies);
    const std::vector<CRect> windows = WindowsOverTheField();
    taken.insert(taken.end(), windows.begin(), windows.end());
    return taken;
}

bool CLevelEditorWindow::LieFree(const CDynamicArray<CBrickBase*>& copies) const
{
    return FitsAt(CoveredByEach(copies), GetPlayfield()->m_ClipRect, TakenFrom(copies), 0, 0);
}

// A brick typed out of the field would be out of sight and out of reach
// of a click; typed onto a brick of the background's own, it would lie on
// it. It moves the least way in, and clear of those bricks, as a paste
// lands.
void CLevelEditorWindow::KeepMovedBrickInTheField(PropertyEditor& changed)
{
    CBrickBase* brick = nullptr;
    for (uint32_t i = 0; m_pRound != nullptr && i < m_pRound->GetBrickCount() && brick == nullptr; i++)
        if (m_pRound->GetBrick(i) == changed.GetObject())
            brick = m_pRound->GetBrick(i);
    if (brick == nullptr || changed.GetProperty() != brick->GetClassInfo()->FindProperty("Brick Position"))
        return;
    bool moved = MoveInToTheField(*brick);
    CDynamicArray<CBrickBase*> alone;
    alone.Add(brick);
    const std::optional<Vector2> clear = NearestPlaceClearOf(alone, PlacesOfTheBackgroundsBricks());
    if (clear.has_value() && (clear->x != 0.0f || clear->y != 0.0f))
    {
        brick->m_StartPosition.x += clear->x;
        brick->m_StartPosition.y += clear->y;
        moved = true;
    }
    if (moved)
        changed.Refresh();
}

// The start positions at which the brick's outline (its style's, as a
// paste measures it) lies whole inside the field form a rectangle, and the
// position is brought into it the least way; an outline wider or taller
// than the field lies against its left or top side. Worked in floats from
// the outline's bounds at the origin, so that a position far beyond any
// pixel (typed, or read from a file) is brought in without overflow.
bool CLevelEditorWindow::MoveInToTheField(CBrickBase& brick) const
{
    const CBrickStyleSheet* style = brick.GetStyleSheet();
    if (style == nullptr)
        return false;
    CRect reach;
    style->m_CollisionPoly.GetBoundsAt(Vector2{0.0f, 0.0f}, reach);
    const CRect& field = GetPlayfield()->m_ClipRect;
    auto between = [](int32_t side, int32_t outline) { return static_cast<float>(side) - static_cast<float>(outline); };
    const auto keptWithin = [](float at, float lowest, float highest) {
        return at < lowest || highest < lowest ? lowest : std::min(at, highest);
    };
    Vector2& position = brick.m_StartPosition;
    const Vector2 kept{keptWithin(position.x, between(field.left, reach.left) - CBrickBase::kCentreOffsetX,
                                  between(field.right, reach.right) - CBrickBase::kCentreOffsetX),
                       keptWithin(position.y, between(field.top, reach.top) - CBrickBase::kCentreOffsetY,
                                  between(field.bottom, reach.bottom) - CBrickBase::kCentreOffsetY)};
    if (kept.x == position.x && kept.y == position.y)
        return false;
    position = kept;
    return true;
}

// A copy laid over a brick, even in part, hides it or is hidden, and one
// off the field or under a window is out of sight: the selection would
// count bricks no one can see. The nearest free place lays the copies
// against a side of a place taken (a brick, a window) or of the field, or
// leaves them where they are on one axis: those places are tried, row by
// row out from the copies' own, until no row left can hold a nearer one.
// A free place anywhere slides up and left, free all the way, until the
// group meets something above it and something left of it: a place tried.
// So when none tried is free, none is.
std::optional<Vector2> CLevelEditorWindow::NearestFreePlace(const CDynamicArray<CBrickBase*>& copies) const
{
    return NearestPlaceClearOf(copies, TakenFrom(copies));
}

std::optional<Vector2> CLevelEditorWindow::NearestPlaceClearOf(const CDynamicArray<CBrickBase*>& bricks,
                                                               const std::vector<CRect>& taken) const
{
    const std::vector<CRect> covers = CoveredByEach(bricks);
    // An outline that reaches the end of the integers (a style's points
    // far out) lies farther out than its rectangle tells: no shift brings
    // it whole onto the field.
    for (const CRect& cover : covers)
        if (ReachesTheIntegersEnd(cover))
            return std::nullopt;
    const CRect& field = GetPlayfield()->m_ClipRect;
    if (FitsAt(covers, field, taken, 0, 0))
        return Vector2{0.0f, 0.0f};
    std::optional<Vector2> nearest;
    int64_t nearestSquared = INT64_MAX;
    for (const int32_t dy : RowsAgainst(covers, field, taken))
    {
        if (int64_t{dy} * dy >= nearestSquared)
            break;
        for (const int32_t dx : PlacesAlongTheRow(covers, field, taken, dy))
        {
            const int64_t squared = int64_t{dx} * dx + int64_t{dy} * dy;
            if (squared >= nearestSquared)
                break;
            if (FitsAt(covers, field, taken, dx, dy))
            {
                nearest = Vector2{static_cast<float>(dx), static_cast<float>(dy)};
                nearestSquared = squared;
                break;
            }
        }
    }
    return nearest;
}

// The menu's row lies over the palette, and may lie over the field where
// the palette was dragged: either way not where the person was working.
void CLevelEditorWindow::PasteFromMenu()
{
    m_PastingFromMenu = true;
    PasteOnField(true);
    m_PastingFromMenu = false;
}
