/*
 * Collects mouse input into plain fields between polls and decides which pointer the player sees.
 * The setters add bits, counts and steps as events arrive, and the Take methods hand them over and
 * clear what they gave, so a second caller in the same frame finds nothing left. The cursor
 * sequence, its animation and the visible flag together pick one frame, which both the drawing and
 * the covered rectangle use. Whether a sequence is set and whether the pointer is visible also
 * feed the rule for the system arrow, so the methods that change them apply that rule again.
 */
#include "engine/app/input/mouse_state.h"

#include <algorithm>
#include <cmath>

#include "engine/app/input/system_pointer.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/platform/display/cursor.h"

CMouseState::CMouseState()
    : m_pCursorSequence(nullptr)
    , m_SystemCursorWanted(false)
    , m_PointerVisible(false)
    , m_X(0)
    , m_Y(0)
    , m_ButtonsDown(0)
    , m_ButtonsPressed(0)
    , m_DoubleClicks(0)
    , m_PressCount(0)
    , m_WheelSteps(0.0f)
{
    HideSystemCursor();
}

void CMouseState::Reset()
{
    m_pCursorSequence = nullptr;
    m_Animation = CCursorAnimation();
    m_SystemCursorWanted = false;
    m_PointerVisible = false;
    m_X = 0;
    m_Y = 0;
    m_ButtonsDown = 0;
    m_ButtonsPressed = 0;
    m_DoubleClicks = 0;
    m_PressCount = 0;
    m_WheelSteps = 0.0f;
}

void CMouseState::GetPosition(int32_t& x, int32_t& y) const
{
    x = m_X;
    y = m_Y;
}

void CMouseState::SetPositionFromSystem(int32_t x, int32_t y)
{
    m_X = x;
    m_Y = y;
}

void CMouseState::SetPosition(int32_t x, int32_t y)
{
    m_X = x;
    m_Y = y;
    SetSystemCursorPos(x, y);
}

void CMouseState::SetButtonDown(uint32_t button)
{
    // A mask with several bits latches each of them but counts as one press.
    m_ButtonsDown |= button;
    m_ButtonsPressed |= button;
    m_PressCount++;
}

void CMouseState::SetDoubleClick(uint32_t button)
{
    m_DoubleClicks |= button;
    SetButtonDown(button);
}

uint32_t CMouseState::TakeButtonsPressed()
{
    const uint32_t pressed = m_ButtonsPressed;
    m_ButtonsPressed = 0;
    return pressed;
}

bool CMouseState::TakeDoubleClick(uint32_t buttons)
{
    // One matching bit is enough, but the clearing covers the whole mask: asked for 3 when only 1
    // was double-clicked, a latched press of 2 is dropped too.
    if ((m_DoubleClicks & buttons) == 0)
        return false;
    m_DoubleClicks &= ~buttons;
    m_ButtonsPressed &= ~buttons;
    m_ButtonsDown &= ~buttons;
    return true;
}

// The whole steps are bounded well inside the integer range: a wheel that
// reported absurd amounts must not make the conversion overflow.
int32_t CMouseState::TakeWheelSteps()
{
    const float whole = std::clamp(std::trunc(m_WheelSteps), -1.0e9f, 1.0e9f);
    // With 2.75 pending this returns 2 and keeps 0.75; with -1.5 it returns -1 and keeps -0.5.
    // Steps cut off by the clamp stay pending as well.
    m_WheelSteps -= whole;
    return static_cast<int32_t>(whole);
}

bool CMouseState::HidePointer()
{
    const bool previous = m_PointerVisible;
    m_PointerVisible = false;
    ApplySystemCursor();
    return previous;
}

bool CMouseState::ShowPointer()
{
    const bool previous = m_PointerVisible;
    m_PointerVisible = true;
    ApplySystemCursor();
    return previous;
}

bool CMouseState::SetPointerVisible(bool visible)
{
    const bool previous = m_PointerVisible;
    if (visible != previous)
    {
        m_PointerVisible = visible;
        ApplySystemCursor();
    }
    return previous;
}

// The sequence is kept by bare pointer and read at each advance and draw, so it must live until
// another one, or null, replaces it.
void CMouseState::SetCursorAnimation(const CSequence* sequence, bool loop, bool reverse)
{
    // Stored before ApplySystemCursor runs, because the rule there asks whether a sequence is set:
    // passing null while the pointer is visible brings the system arrow back.
    m_pCursorSequence = sequence;
    m_Animation.Start(sequence != nullptr ? static_cast<int32_t>(sequence->GetFrameCount()) : 0, loop, reverse);
    ApplySystemCursor();
}

void CMouseState::AdvanceCursorAnimation(float seconds)
{
    if (m_pCursorSequence != nullptr)
        m_Animation.Advance(static_cast<int32_t>(m_pCursorSequence->GetFrameCount()),
                            m_pCursorSequence->GetEffectiveFps(), seconds);
}

CFrame* CMouseState::GetCurrentCursorFrame() const
{
    if (m_pCursorSequence == nullptr || !m_PointerVisible)
        return nullptr;
    return m_pCursorSequence->GetFrame(static_cast<uint32_t>(m_Animation.GetFrameIndex()));
}

void CMouseState::DrawCursor(CFrameInterface& target) const
{
    // A frame comes back only when a sequence is set, so the sequence needs no null test of its
    // own here.
    if (CFrame* frame = GetCurrentCursorFrame())
        target.BlitAt(frame, m_X, m_Y, m_pCursorSequence->GetBlitType());
}

bool CMouseState::GetCursorRect(CRect& rect) const
{
    CFrame* frame = GetCurrentCursorFrame();
    // On false the caller's rect is left as it was.
    if (frame == nullptr)
        return false;
    CRect bounds;
    frame->GetBounds(bounds);
    rect = OffsetRect(bounds, m_X, m_Y);
    return true;
}

void CMouseState::ApplySystemCursor()
{
    if (ShouldShowSystemArrow(m_PointerVisible, m_SystemCursorWanted, m_pCursorSequence != nullptr))
        ShowArrowCursor();
    else
        HideSystemCursor();
}

CMouseState& GetMouseState()
{
    // The first call builds the object, and its constructor hides the system cursor as a side
    // effect.
    static CMouseState mouse;
    return mouse;
}
