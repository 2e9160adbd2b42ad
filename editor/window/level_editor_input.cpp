// The editor's mouse, wheel, keys and clipboard: what each gesture does to
// the round, with the attached tool offered the input first.

#include <cmath>
#include <functional>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/commands/editor_commands.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/tools/level_editor_tool.h"
#include "editor/window/editor_layout_scope.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/tree/clipboard_keys.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

constexpr uint32_t kEditorLeftButtonHeld = 1;
constexpr uint32_t kEditorRightButtonHeld = 2;
constexpr uint32_t kMiddleButton = 4;
constexpr int32_t kKeyF7 = 21;
constexpr int32_t kKeyF6 = 28;
constexpr float kStackedBrickDistance = 5.0f;

// The distance from the brick's position to the nearest other brick's of
// the round; far away when there is none.
float DistanceToNearestOtherBrick(const CBrickLayout& round, const CBrickBase& brick)
{
    float best = 9999999.0f * 9999999.0f;
    for (uint32_t i = 0; i < round.GetBrickCount(); i++)
    {
        const CBrickBase* other = round.GetBrick(i);
        if (other == nullptr || other == &brick)
            continue;
        const float dx = other->m_StartPosition.x - brick.m_StartPosition.x;
        const float dy = other->m_StartPosition.y - brick.m_StartPosition.y;
        best = std::fmin(best, dx * dx + dy * dy);
    }
    return std::sqrt(best);
}

// Where the pointer placed the brick: its sprite centred there.
bool StandsUnderThePointer(const CBrickBase& brick)
{
    const CPoint pointer = GetMouseState().GetPosition();
    return brick.m_StartPosition.x == static_cast<float>(pointer.x - CLevelEditorWindow::kSpriteOffsetX) &&
           brick.m_StartPosition.y == static_cast<float>(pointer.y - CLevelEditorWindow::kSpriteOffsetY);
}

} // namespace

bool CLevelEditorWindow::DoubleClick(int32_t button, CPoint point, bool& continueAsPress)
{
    if (CJWindow::DoubleClick(button, point, continueAsPress))
        return true;
    if (m_pAttachedTool != nullptr && m_pAttachedTool->DoubleClick(button, point, continueAsPress))
        return true;
    // During a pick only the left button picks; its double click is the
    // pick's OK.
    if (m_pActiveTool != nullptr && button != 0)
        return false;
    // The brick under the pointer is the one opened, whatever else a band
    // had selected, and it alone stays selected after: what is typed in its
    // window goes to the brick the person pointed at. A double click beside
    // every brick (Ctrl kept the selection) opens the selection's first.
    CBrickBase* opened = BrickAtPoint(point);
    if (opened == nullptr)
        opened = m_Selection.GetFirst();
    m_Selection.Empty();
    if (opened != nullptr)
        m_Selection.Append(opened);
    m_pCurrentObject = opened;
    RefreshSelection();
    if (button != 0 || m_pCurrentObject == nullptr)
        return false;
    if (m_pActiveTool != nullptr)
        m_pActiveTool->OnCommand(this, 0);
    else
        OpenCurrentObjectProperties();
    return true;
}

bool CLevelEditorWindow::MouseDown(int32_t button, CPoint point)
{
    // A press on the field, which no window over it takes, gives the field
    // the keys, after the press did its work: a property window that a new
    // selection opens shows the brick without taking them from the field.
    // A window the press opened in front of the whole editor (the point
    // editor's menu at the pointer) took the keys from it, and keeps them
    // and its place in front: its rows are what the person uses next.
    // While a tool takes the selection (a pick for a field), the press
    // picks for it, and the keys stay in the tool, whose Enter and Escape
    // end the pick.
    const bool onField = FindPressTarget(point) == this;
    const bool taken =
        CJWindow::MouseDown(button, point) || (m_pAttachedTool != nullptr && m_pAttachedTool->MouseDown(button, point));
    if (onField && !IsDying() && IsFocused() && m_pActiveTool == nullptr)
        HoldKeysItself();
    return taken;
}

bool CLevelEditorWindow::MouseUp(int32_t button, CPoint point)
{
    if (CJWindow::MouseUp(button, point))
        return true;
    return m_pAttachedTool != nullptr && m_pAttachedTool->MouseUp(button, point);
}

bool CLevelEditorWindow::MouseMove(CPoint point, CPoint movement, const CSequence*& cursor)
{
    if (CJWindow::MouseMove(point, movement, cursor))
        return true;
    return m_pAttachedTool != nullptr && m_pAttachedTool->MouseMove(point, movement, cursor);
}

bool CLevelEditorWindow::TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor)
{
    // A press (its button not captured yet) on the field is where the
    // person works: a paste from the menu goes there.
    const bool pressed = (buttons & ~m_CapturedButtons) != 0;
    if (pressed && RectContains(GetPlayfield()->m_ClipRect, point))
        m_LastFieldPress = point;
    if (m_pAttachedTool != nullptr)
        return m_pAttachedTool->TrackMouse(point, movement, buttons, cursor);
    // While a pick is open the field is the pick's: the left button picks
    // (a click, a band, Ctrl to add) and moves nothing. The right button
    // would place and paint bricks of the hidden palette's style and the
    // middle take up a style for it: they do nothing, rather than replace
    // the name picked so far with whatever a press from habit hit.
    const bool picking = m_pActiveTool != nullptr;
    if ((buttons & kEditorLeftButtonHeld) != 0)
    {
        if (!m_LeftCaptured)
        {
            m_LeftCaptured = true;
            PressLeft(point);
        }
        else if (IsRubberBandActive())
            m_BandEnd = point;
        else if (!picking)
            DragSelection(point);
        return true;
    }
    if (picking)
        return false;
    if ((buttons & kEditorRightButtonHeld) != 0)
    {
        const bool moved = movement.x != 0 || movement.y != 0;
        if (!m_RightCaptured || moved)
            PressRight(point);
        m_RightCaptured = true;
        return true;
    }
    if (buttons == kMiddleButton)
    {
        CBrickBase* brick = BrickAtPoint(point);
        if (brick == nullptr)
            return false;
        if (m_pToolPalette != nullptr)
            m_pToolPalette->SelectStyleOf(*brick);
        return true;
    }
    return false;
}

void CLevelEditorWindow::PressLeft(CPoint point)
{
    m_SnapRemainder = CPoint{0, 0};
    m_PressPoint = point;
    m_LastDragPoint = point;
    m_DragStarted = false;
    m_DragHeldBack = false;
    CBrickBase* brick = BrickAtPoint(point);
    const bool ctrl = IsCtrlHeld();
    if (brick != nullptr)
    {
        if (ctrl)
        {
            // The window a pick hides is the one the pick writes into.
            if (m_pActiveTool == nullptr)
                CloseOpenPropertyWindow();
            m_BandStart = point;
            m_BandEnd = point;
            return;
        }
        if (!m_Selection.Contains(brick))
        {
            m_Selection.Empty();
            m_Selection.Append(brick);
        }
    }
    else
    {
        m_BandStart = point;
        m_BandEnd = point;
        if (ctrl)
            return;
        m_Selection.Empty();
    }
    m_pCurrentObject = brick;
    RefreshSelection();
}

void CLevelEditorWindow::DragSelection(CPoint point)
{
    int32_t dx = 0;
    int32_t dy = 0;
    if (!m_DragStarted)
    {
        dx = point.x - m_PressPoint.x;
        dy = point.y - m_PressPoint.y;
        if (dx * dx + dy * dy < kDragThresholdSquared)
            return;
        m_DragStarted = true;
    }
    else
    {
        dx = point.x - m_LastDragPoint.x;
        dy = point.y - m_LastDragPoint.y;
    }
    if (dx == 0 && dy == 0)
        return;
    // A step onto a brick of the background's own is not taken: the
    // selection stops short of it, and the pointer's way since the last
    // step taken adds up until a step leads clear again.
    const CBrickBase* first = m_Selection.GetFirst();
    const Vector2 from = first != nullptr ? first->m_StartPosition : Vector2{0.0f, 0.0f};
    const CPoint remainder = m_SnapRemainder;
    const auto step = [&] {
        if (SnapWanted())
            SnapSelection(dx, dy, m_pToolPalette->GetSnapRadius());
        else
            MoveSelection(dx, dy);
    };
    const auto stepBack = [&] {
        MoveSelection(static_cast<int32_t>(from.x - first->m_StartPosition.x),
                      static_cast<int32_t>(from.y - first->m_StartPosition.y));
        m_SnapRemainder = remainder;
    };
    m_DragHeldBack = !ChangeSelectionClearOfTheBackground(step, stepBack);
    if (!m_DragHeldBack)
        m_LastDragPoint = point;
}

void CLevelEditorWindow::OnMouseUp(CPoint point, uint32_t buttons)
{
    CJWindow::OnMouseUp(point, buttons);
    if ((buttons & kEditorLeftButtonHeld) != 0)
    {
        m_LeftCaptured = false;
        // Let go where the background's brick held the selection back, the
        // person is told why it does not stand there.
        if (m_DragHeldBack)
            RefusePlaceOfTheBackground(true);
        m_DragHeldBack = false;
    }
    if ((buttons & kEditorRightButtonHeld) != 0)
        m_RightCaptured = false;
    if (IsRubberBandActive())
        EndRubberBand();
}

// A capture taken away (the window closing under a held button) ends the
// gesture as a release would, so the next press starts afresh.
void CLevelEditorWindow::CancelCapture(uint32_t buttons)
{
    CJWindow::CancelCapture(buttons);
    if ((buttons & kEditorLeftButtonHeld) != 0)
    {
        m_LeftCaptured = false;
        m_DragHeldBack = false;
    }
    if ((buttons & kEditorRightButtonHeld) != 0)
        m_RightCaptured = false;
}

void CLevelEditorWindow::EndRubberBand()
{
    if (!IsCtrlHeld())
        ClearSelectionAndCurrent();
    auto clamp = [](int32_t value) { return value < -9999 ? -9999 : (value > 9999 ? 9999 : value); };
    const int32_t x0 = clamp(m_BandStart.x);
    const int32_t x1 = clamp(m_BandEnd.x);
    const int32_t y0 = clamp(m_BandStart.y);
    const int32_t y1 = clamp(m_BandEnd.y);
    CRect band{x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0};
    if (band.right - band.left < 2)
        band.right++;
    if (band.bottom - band.top < 2)
        band.bottom++;
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = EditableBrickOn(sprite);
        if (brick == nullptr || !sprite->OverlapsRect(band))
            continue;
        if (m_Selection.Contains(brick))
        {
            m_Selection.Remove(brick);
            m_pCurrentObject = m_Selection.GetFirst();
        }
        else
        {
            m_Selection.Append(brick);
            m_pCurrentObject = brick;
        }
        RefreshSelection();
    }
    m_BandStart = CPoint{-1, -1};
    m_BandEnd = CPoint{-1, -1};
}

void CLevelEditorWindow::PressRight(CPoint point)
{
    if (!m_RoundEditable)
    {
        RefuseEdit();
        return;
    }
    // Nothing is placed or restyled out of sight (over the score board,
    // under a window). Only the press is refused aloud: a drag painting
    // bricks goes on, silent, where it leaves the field.
    if (!ShowsFieldAt(point))
    {
        if (!m_RightCaptured)
            PlayRefusalSound();
        return;
    }
    CBrickBase* hit = BrickAtPoint(point);
    if (hit == nullptr)
    {
        PlaceBrick();
        return;
    }
    const int32_t style = m_pToolPalette != nullptr ? m_pToolPalette->GetSelectedStyleIndex() : -1;
    if (hit->m_StyleSheet != style)
        RestyleBrick(hit);
}

void CLevelEditorWindow::RestyleBrick(CBrickBase* hit)
{
    // The window would otherwise go on editing the brick deleted below.
    const bool windowWasOpen = IsPropertyWindowOpen();
    const bool layOnTheBackground = LiesOnTheBackgroundsBricks(*hit);
    CBrickBase* replacement = CreateBrickOfPaletteStyle();
    if (replacement == nullptr)
        return;
    const int32_t style = replacement->m_StyleSheet;
    replacement->CopyFrom(*hit);
    replacement->SetStyleSheetIfCompatible(style);
    RelayRound(false);
    // A style of another shape would spread the brick onto the background's
    // own: the brick keeps its style.
    CBrickBase* kept = hit;
    if (layOnTheBackground || KeepPlacedClearOfTheBackground(replacement, !m_RightCaptured))
    {
        CloseOpenPropertyWindow();
        RemoveBrickFromRound(hit);
        RelayRound(false);
        kept = replacement;
    }
    Select(kept, false);
    if (windowWasOpen && !IsPropertyWindowOpen())
        OpenPropertyWindow(this, kept, m_pRound, false);
}

void CLevelEditorWindow::PlaceBrick()
{
    CBrickBase* brick = CreateBrickOfPaletteStyle();
    if (brick == nullptr)
        return;
    Select(brick, false);
    const bool snap = SnapWanted();
    if (snap)
    {
        m_SnapRemainder = CPoint{0, 0};
        SnapSelection(0, 0, kPlaceSnapRadius);
        m_SnapRemainder = CPoint{0, 0};
    }
    // Snapped onto a neighbour, or moved in to the field's edge beside the
    // pointer, where the drag may have placed one already, a second brick
    // would hide under the first.
    const bool mayStack = snap || !StandsUnderThePointer(*brick);
    if (mayStack && DistanceToNearestOtherBrick(*m_pRound, *brick) < kStackedBrickDistance)
    {
        RemoveBrickFromRound(brick);
        RelayRound(false);
        return;
    }
    if (snap)
        RelayRound(true);
    // Only the press is refused aloud: a drag painting bricks goes on,
    // silent, over the background's own as where it leaves the field.
    KeepPlacedClearOfTheBackground(brick, !m_RightCaptured);
}

bool CLevelEditorWindow::MouseWheel(int32_t steps, CPoint point)
{
    if (CJWindow::MouseWheel(steps, point))
        return true;
    if (m_pActiveTool != nullptr || m_Selection.GetCount() == 0)
        return false;
    CBrickBase* first = m_Selection.GetFirst();
    if (first == nullptr)
        return false;
    for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
    {
        if (m_Selection.Get(i) == nullptr || m_Selection.Get(i)->GetClassInfo() != first->GetClassInfo())
            return false;
    }
    if (!m_RoundEditable)
    {
        RefuseEdit();
        return true;
    }
    const int32_t style = NextAllowedStyle(*first, steps < 1 ? -1 : 1);
    // A style of another shape could spread a brick onto the background's
    // own: then every brick keeps its style.
    std::vector<int32_t> styles;
    for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
        styles.push_back(m_Selection.Get(i)->m_StyleSheet);
    const std::vector<int32_t> restyled(styles.size(), style);
    const auto restyle = [this](const std::vector<int32_t>& to) {
        for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
            m_Selection.Get(i)->SetStyleSheetIfCompatible(to[i]);
    };
    if (!ChangeSelectionClearOfTheBackground([&] { restyle(restyled); }, [&] { restyle(styles); }))
        RefusePlaceOfTheBackground(true);
    return true;
}

// The keys act where the person last clicked. Once the field was clicked
// they are the field's: the attached tool's, then the editor's own. While a
// window over the field has them (clicked, or opened since), what it does
// not take with them does nothing to the round; only the palette, the
// editor's own panel, leaves the editor's F6, F7 and Escape working.
bool CLevelEditorWindow::KeyDown(int32_t key)
{
    const bool onField = HoldsKeysItself();
    if (onField && m_pAttachedTool != nullptr && m_pAttachedTool->KeyDown(key))
        return true;
    if (CJWindow::KeyDown(key))
        return true;
    // Escape a window over the editor (a round-set screen, the power-up
    // weights, a browser) did not take closes that window as its close box
    // does, and only it: leaving the editor is Escape's meaning only where
    // nothing but the palette is in front.
    CJWindow* front = GetFrontChild();
    CJDialog* dialog = dynamic_cast<CJDialog*>(front);
    if (key == KEY_ESCAPE && front != GetToolPalette() && dialog != nullptr && dialog->GetCloseBox() != nullptr)
    {
        dialog->GetCloseBox()->ActivateByHotkey();
        return true;
    }
    // A modal window keeps the keys it does not use from the editor behind
    // it: they are not the editor's commands. Its clipboard keys stay its
    // own, as the root runs them for any other window.
    if (front != nullptr && front->IsModal())
    {
        RunClipboardKey(*front, key);
        return true;
    }
    if (onField)
    {
        if (KeyDownOnField(key))
            return true;
    }
    else if (front != GetToolPalette())
        return false;
    switch (key)
    {
    case kKeyF7:
        EditorCommandTestPlay(*this, true);
        return true;
    case kKeyF6:
        EditorCommandTestPlay(*this, false);
        return true;
    case KEY_ESCAPE:
        EditorCommandExit(*this);
        return true;
    default:
        return false;
    }
}

// Arrows, Enter, Insert and Delete on the field. Insert and Delete are
// reported not handled, so that the root's clipboard keys still see them.
bool CLevelEditorWindow::KeyDownOnField(int32_t key)
{
    if (m_Selection.GetFirst() != nullptr)
    {
        const CPoint arrows[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        const int32_t arrowKeys[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
        for (int32_t i = 0; i < 4; i++)
        {
            if (key == arrowKeys[i])
            {
                const CPoint by = arrows[i];
                if (!ChangeSelectionClearOfTheBackground([&] { MoveSelection(by.x, by.y); },
                                                         [&] { MoveSelection(-by.x, -by.y); }))
                    RefusePlaceOfTheBackground(true);
                return true;
            }
        }
        if (key == KEY_ENTER)
        {
            OpenCurrentObjectProperties();
            return true;
        }
    }
    if (key == KEY_INSERT)
    {
        // A brick placed where the field does not show would be out of
        // sight, counted and saved with the round all the same.
        if (!m_RoundEditable)
            RefuseEdit();
        else if (!ShowsFieldAt(GetMouseState().GetPosition()))
            PlayRefusalSound();
        else if (CBrickBase* placed = CreateBrickOfPaletteStyle())
            KeepPlacedClearOfTheBackground(placed, true);
    }
    else if (key == KEY_DELETE)
        DeleteOnField(true);
    return false;
}

// A window over the field stands before the game as a dialog does: a key
// it does not take does nothing, and is no game key ("#" would play a
// commercial in place of the editor, "!" arm a recording unseen). The
// field and its palette leave the game its keys (F9's thumbnail, the
// recorder's).
bool CLevelEditorWindow::PassesKeysToGame() const
{
    return CJWindow::PassesKeysToGame() && (HoldsKeysItself() || GetFrontChild() == m_pToolPalette);
}

// Keys no window took reach the hotkeys of where the keys are: in a window
// over the field, that window's own (the palette's controls without its
// menu's rows); on the field, the palette's, which are the field's commands
// (the menu's rows, the round buttons, "Ed.Poly"). The field keeps the keys
// after one of those, unless it opened a window.
bool CLevelEditorWindow::Hotkey(int32_t key)
{
    if (!IsFocused())
        return false;
    if (!HoldsKeysItself())
    {
        CJWindow* front = GetFrontChild();
        return front == m_pToolPalette ? m_pToolPalette->HotkeyOfItsControls(key) : front->Hotkey(key);
    }
    if (m_pToolPalette == nullptr || !m_pToolPalette->IsVisible() || !m_pToolPalette->Hotkey(key))
        return false;
    if (IsFocused() && !IsDying() && GetFrontChild() == m_pToolPalette)
        HoldKeysItself();
    return true;
}

// The clipboard keys, too, act where the keys are: the window over the
// field that has them answers alone, and the field only once clicked.
bool CLevelEditorWindow::ClipboardWhereTheKeysAre(bool (CJWindow::*inWindow)(bool),
                                                  bool (CLevelEditorWindow::*onField)(bool), bool doIt)
{
    if (!HoldsKeysItself())
        return IsFocused() && (GetFrontChild()->*inWindow)(doIt);
    return (this->*onField)(doIt);
}

bool CLevelEditorWindow::Copy(bool doIt)
{
    return ClipboardWhereTheKeysAre(&CJWindow::Copy, &CLevelEditorWindow::CopyOnField, doIt);
}

bool CLevelEditorWindow::Cut(bool doIt)
{
    return ClipboardWhereTheKeysAre(&CJWindow::Cut, &CLevelEditorWindow::CutOnField, doIt);
}

bool CLevelEditorWindow::Paste(bool doIt)
{
    return ClipboardWhereTheKeysAre(&CJWindow::Paste, &CLevelEditorWindow::PasteOnField, doIt);
}

bool CLevelEditorWindow::Delete(bool doIt)
{
    return ClipboardWhereTheKeysAre(&CJWindow::Delete, &CLevelEditorWindow::DeleteOnField, doIt);
}

bool CLevelEditorWindow::CopyOnField(bool doIt)
{
    if (m_pAttachedTool != nullptr && m_pAttachedTool->WantsClipboard())
        return m_pAttachedTool->Copy(doIt);
    if (m_Selection.GetFirst() == nullptr)
        return false;
    if (doIt)
        CObjectClipboard::Get().Copy(&m_Selection);
    return true;
}

bool CLevelEditorWindow::CutOnField(bool doIt)
{
    if (m_pAttachedTool != nullptr && m_pAttachedTool->WantsClipboard())
        return m_pAttachedTool->Cut(doIt);
    if (!m_RoundEditable)
    {
        // Refused whole: the clipboard keeps what it held, as the round
        // and the selection keep their bricks.
        const bool possible = m_Selection.GetFirst() != nullptr;
        if (possible && doIt)
            RefuseEdit();
        return possible;
    }
    const bool possible = CopyOnField(doIt);
    if (possible && doIt)
        DeleteOnField(true);
    return possible;
}

bool CLevelEditorWindow::PasteOnField(bool doIt)
{
    if (m_pAttachedTool != nullptr && m_pAttachedTool->WantsClipboard())
        return m_pAttachedTool->Paste(doIt);
    if (!CObjectClipboard::Get().HoldsClass(CSelectedBricks::SGetClassInfo()))
    {
        if (doIt)
            PlayToolkitSound("Player Error.wav");
        return false;
    }
    if (doIt)
        PasteBricks();
    return true;
}

bool CLevelEditorWindow::DeleteOnField(bool doIt)
{
    if (m_pAttachedTool != nullptr && m_pAttachedTool->WantsClipboard())
        return m_pAttachedTool->Delete(doIt);
    if (!doIt)
        return false;
    if (!m_RoundEditable)
    {
        // Nothing leaves the round, so nothing leaves the selection.
        if (m_Selection.GetFirst() != nullptr)
            RefuseEdit();
        return false;
    }
    CloseOpenPropertyWindow();
    DeleteSelectedBricks();
    CEditorLayoutScope layout;
    ClearSelectionAndCurrent();
    RelayRound(true);
    return false;
}

const CSequence* CLevelEditorWindow::GetCursor(CPoint localPoint)
{
    if (m_pAttachedTool != nullptr)
        return m_pAttachedTool->GetCursor(CPoint{localPoint.x + GetRect().left, localPoint.y + GetRect().top});
    return CJWindow::GetCursor(localPoint);
}
