// The field, the part of the screen where the round's bricks lie, and where
// a paste puts them: in view, where the person works.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"

bool CLevelEditorWindow::ShowsFieldAt(CPoint point) const
{
    if (!RectContains(GetPlayfield()->m_ClipRect, point))
        return false;
    if (FindVisibleChildAt(CPoint{point.x - m_ScreenRect.left, point.y - m_ScreenRect.top}) != nullptr)
        return false;
    // A window of the root over the editor: a menu, a box.
    if (m_pParent == nullptr)
        return true;
    const CRect& root = m_pParent->GetScreenRect();
    return m_pParent->FindVisibleChildAt(CPoint{point.x - root.left, point.y - root.top}) == this;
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

// The rectangle of the field a brick covers, moved by shift: its style's
// outline's bounds where it stands. False for a brick without a style,
// which covers nothing.
bool CoveredBy(const CBrickBase& brick, Vector2 shift, CRect& covered)
{
    const CBrickStyleSheet* style = brick.GetStyleSheet();
    if (style == nullptr)
        return false;
    const Vector2 centre = brick.GetStartCenter();
    style->m_CollisionPoly.GetBoundsAt(Vector2{centre.x + shift.x, centre.y + shift.y}, covered);
    return true;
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

// The shifts down or up that lay a copy's top against a brick's bottom,
// or its bottom against a brick's top.
std::vector<int32_t> RowsAgainstBricks(const std::vector<CRect>& copies, const std::vector<CRect>& bricks)
{
    std::vector<int32_t> shifts;
    for (const CRect& copy : copies)
        for (const CRect& brick : bricks)
        {
            shifts.push_back(brick.bottom - copy.top);
            shifts.push_back(brick.top - copy.bottom);
        }
    return ShortestFirst(std::move(shifts));
}

// The shifts along the row dy down that lay a copy's left side against
// the right side of a brick on that row, or its right side against a
// brick's left side.
std::vector<int32_t> PlacesAlongTheRow(const std::vector<CRect>& copies, const std::vector<CRect>& bricks, int32_t dy)
{
    std::vector<int32_t> shifts;
    for (const CRect& copy : copies)
        for (const CRect& brick : bricks)
            if (brick.top < copy.bottom + dy && copy.top + dy < brick.bottom)
            {
                shifts.push_back(brick.right - copy.left);
                shifts.push_back(brick.left - copy.right);
            }
    return ShortestFirst(std::move(shifts));
}

std::vector<CRect> CoveredByEach(const CDynamicArray<CBrickBase*>& bricks)
{
    std::vector<CRect> covers;
    for (const CBrickBase* brick : bricks)
    {
        CRect covered;
        if (brick != nullptr && CoveredBy(*brick, Vector2{0.0f, 0.0f}, covered))
            covers.push_back(covered);
    }
    return covers;
}

} // namespace

bool CLevelEditorWindow::CoversABrick(const CDynamicArray<CBrickBase*>& copies, Vector2 shift) const
{
    for (const CBrickBase* copy : copies)
    {
        CRect moved;
        if (!CoveredBy(*copy, shift, moved))
            continue;
        for (uint32_t j = 0; j < m_pRound->GetBrickCount(); j++)
        {
            CBrickBase* brick = m_pRound->GetBrick(j);
            CRect covered;
            CRect shared;
            if (brick != nullptr && std::find(copies.begin(), copies.end(), brick) == copies.end() &&
                CoveredBy(*brick, Vector2{0.0f, 0.0f}, covered) && IntersectRects(moved, covered, shared))
                return true;
        }
    }
    return false;
}

bool CLevelEditorWindow::ShowsEveryCopy(const CDynamicArray<CBrickBase*>& copies, Vector2 shift) const
{
    for (const CBrickBase* copy : copies)
    {
        const Vector2 at = copy->m_StartPosition;
        if (!ShowsFieldAt(CPoint{static_cast<int32_t>(at.x + shift.x) + kSpriteOffsetX,
                                 static_cast<int32_t>(at.y + shift.y) + kSpriteOffsetY}))
            return false;
    }
    return true;
}

// A copy laid over a brick, even in part, hides it or is hidden: the
// selection would count bricks no one can see. The nearest free place lays
// the copies against a side of a brick, or leaves them where they are on
// one axis: those places are tried, row by row out from the copies' own,
// until no row left can hold a nearer one.
Vector2 CLevelEditorWindow::StepAsideFromBricks(const CDynamicArray<CBrickBase*>& copies) const
{
    const Vector2 none{0.0f, 0.0f};
    if (!CoversABrick(copies, none))
        return none;
    CDynamicArray<CBrickBase*> others;
    for (uint32_t j = 0; j < m_pRound->GetBrickCount(); j++)
        others.Add(m_pRound->GetBrick(j));
    const std::vector<CRect> covers = CoveredByEach(copies);
    const std::vector<CRect> bricks = CoveredByEach(others);
    // A copy covers a brick: it has a rectangle.
    CRect group = covers.front();
    for (const CRect& cover : covers)
        group = CRect{std::min(group.left, cover.left), std::min(group.top, cover.top),
                      std::max(group.right, cover.right), std::max(group.bottom, cover.bottom)};
    const CRect& field = GetPlayfield()->m_ClipRect;
    Vector2 nearest = none;
    int64_t nearestSquared = INT64_MAX;
    for (const int32_t dy : RowsAgainstBricks(covers, bricks))
    {
        if (int64_t{dy} * dy >= nearestSquared)
            break;
        if (group.top + dy < field.top || group.bottom + dy > field.bottom)
            continue;
        for (const int32_t dx : PlacesAlongTheRow(covers, bricks, dy))
        {
            const int64_t squared = int64_t{dx} * dx + int64_t{dy} * dy;
            if (squared >= nearestSquared)
                break;
            const Vector2 shift{static_cast<float>(dx), static_cast<float>(dy)};
            if (group.left + dx >= field.left && group.right + dx <= field.right && ShowsEveryCopy(copies, shift) &&
                !CoversABrick(copies, shift))
            {
                nearest = shift;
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
