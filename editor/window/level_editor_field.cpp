// The field, the part of the screen where the round's bricks lie, and where
// a paste puts them: in view, where the person works.

#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/ui/screen/screen_window.h"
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

CPoint CLevelEditorWindow::PastePoint() const
{
    const CPoint pointer = GetMouseState().GetPosition();
    if (!m_PastingFromMenu && ShowsFieldAt(pointer))
        return pointer;
    // A window may have come over it since.
    if (m_LastFieldPress.x >= 0 && ShowsFieldAt(m_LastFieldPress))
        return m_LastFieldPress;
    const CRect& field = GetPlayfield()->m_ClipRect;
    return CPoint{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
}

// The menu's row lies over the palette, and may lie over the field where
// the palette was dragged: either way not where the person was working.
void CLevelEditorWindow::PasteFromMenu()
{
    m_PastingFromMenu = true;
    GetScreenWindow()->Paste(true);
    m_PastingFromMenu = false;
}
