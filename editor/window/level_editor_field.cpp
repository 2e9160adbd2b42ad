// The field, the part of the screen where the round's bricks lie, and where
// a paste puts them: in view, where the person works.

#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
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

bool CLevelEditorWindow::LiesOnABrick(const CDynamicArray<CBrickBase*>& copies, Vector2 shift) const
{
    for (uint32_t i = 0; i < copies.GetCount(); i++)
    {
        const Vector2 at{copies[i]->m_StartPosition.x + shift.x, copies[i]->m_StartPosition.y + shift.y};
        for (uint32_t j = 0; j < m_pRound->GetBrickCount(); j++)
        {
            const CBrickBase* brick = m_pRound->GetBrick(j);
            if (brick != nullptr && brick != copies[i] && brick->m_StartPosition.x == at.x &&
                brick->m_StartPosition.y == at.y)
                return true;
        }
    }
    return false;
}

// A copy laid exactly over a brick hides it or is hidden: the selection
// would count bricks no one can see.
Vector2 CLevelEditorWindow::StepAsideFromBricks(const CDynamicArray<CBrickBase*>& copies) const
{
    if (copies.GetCount() == 0 || !LiesOnABrick(copies, Vector2{0.0f, 0.0f}))
        return Vector2{0.0f, 0.0f};
    // Down and right first, each further paste a step on, as a hand of
    // cards fans out.
    const float step = static_cast<float>(kPasteStepAside);
    const Vector2 directions[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    const Vector2 first = copies[0]->m_StartPosition;
    for (const Vector2& direction : directions)
        for (int32_t steps = 1; steps <= kPasteStepsAside; steps++)
        {
            const Vector2 shift{direction.x * step * static_cast<float>(steps),
                                direction.y * step * static_cast<float>(steps)};
            const CPoint sprite{static_cast<int32_t>(first.x + shift.x) + kSpriteOffsetX,
                                static_cast<int32_t>(first.y + shift.y) + kSpriteOffsetY};
            if (ShowsFieldAt(sprite) && !LiesOnABrick(copies, shift))
                return shift;
        }
    return Vector2{0.0f, 0.0f};
}

// The menu's row lies over the palette, and may lie over the field where
// the palette was dragged: either way not where the person was working.
void CLevelEditorWindow::PasteFromMenu()
{
    m_PastingFromMenu = true;
    GetScreenWindow()->Paste(true);
    m_PastingFromMenu = false;
}
