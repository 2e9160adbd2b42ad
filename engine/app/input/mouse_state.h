#pragma once

#include <cstdint>

#include "engine/app/input/cursor_animation.h"
#include "engine/core/geometry/point.h"

class CFrame;
class CFrameInterface;
class CSequence;
struct CRect;

// The mouse as the message pump leaves it and the game polls it once per
// frame: the position in the screen's coordinates, the buttons down as bits
// (1 left, 2 right, 4 middle, 8 and 16 the extra buttons), the presses,
// double clicks and wheel steps not yet taken, and the software cursor
// that the game draws in place of the system's pointer.
//
// Presses are latched as the keyboard's are: a button pressed and released
// within one pump (a quick click, a touchpad's tap) is no longer down when
// the frame polls, but its press waits until it is taken, so that the
// windows still see it.
class CMouseState
{
public:
    static constexpr uint32_t LEFT_BUTTON = 1;
    static constexpr uint32_t RIGHT_BUTTON = 2;
    static constexpr uint32_t MIDDLE_BUTTON = 4;
    static constexpr uint32_t FIRST_EXTRA_BUTTON = 8;
    static constexpr uint32_t SECOND_EXTRA_BUTTON = 16;

    // Building it removes the system pointer: the game draws its own.
    CMouseState();
    // Back to as built, the system pointer left as it is: the game's close
    // takes its cursor and the pointer its window last reported with it.
    void Reset();

    void GetPosition(int32_t& x, int32_t& y) const;
    CPoint GetPosition() const { return { m_X, m_Y }; }
    // The position the pointer reported.
    void SetPositionFromSystem(int32_t x, int32_t y);
    // Also moves the system pointer there.
    void SetPosition(int32_t x, int32_t y);

    uint32_t GetButtonsDown() const { return m_ButtonsDown; }
    // The buttons down become the mask; latched presses stay.
    void SetButtonsDown(uint32_t buttons) { m_ButtonsDown = buttons; }
    // Down, and latched as pressed.
    void SetButtonDown(uint32_t button);
    // No longer down; a latched press stays until it is taken.
    void SetButtonUp(uint32_t button) { m_ButtonsDown &= ~button; }
    // The second press of a double click: down, latched, and marked as a
    // double click.
    void SetDoubleClick(uint32_t button);

    // The buttons pressed since the last take, down or released since.
    uint32_t TakeButtonsPressed();
    // The same without taking them: the game's controls read a tap this
    // way early in an update, and the windows take it later in the same one.
    uint32_t GetButtonsPressed() const { return m_ButtonsPressed; }
    // True when any button of the mask was double-clicked since the last
    // take; the mask's double clicks, latched presses and down bits are then
    // cleared: the second press is the double click's alone.
    bool TakeDoubleClick(uint32_t buttons);
    // How many presses the buttons made since the state was built, a double
    // click's second press among them. The windows date what opened by it:
    // a press counted up to a window's opening came before it.
    uint64_t GetPressCount() const { return m_PressCount; }

    // One step per wheel notch, fractions kept for later.
    void AddWheelSteps(float steps) { m_WheelSteps += steps; }
    // The whole steps, truncated toward zero; the rest (with its sign) stays.
    int32_t TakeWheelSteps();
    float GetPendingWheelSteps() const { return m_WheelSteps; }

    const CSequence* GetCursorSequence() const { return m_pCursorSequence; }
    // The software cursor becomes the sequence (none: no software cursor),
    // its animation starting afresh.
    void SetCursorAnimation(const CSequence* sequence, bool loop, bool reverse);
    const CCursorAnimation& GetCursorAnimation() const { return m_Animation; }
    // Moves the software cursor's animation on by the step at the
    // sequence's effective frame rate.
    void AdvanceCursorAnimation(float seconds);
    // The cursor's current frame with its hot spot at the pointer, while
    // the pointer is visible; nothing otherwise.
    void DrawCursor(CFrameInterface& target) const;
    // The screen area DrawCursor covers: false when the pointer is hidden,
    // without a sequence, or without a frame at the animation's place.
    bool GetCursorRect(CRect& rect) const;

    // The system pointer stands in for the software cursor (while the game
    // is not the active program); it changes at the next ApplySystemCursor.
    void UseSystemCursor() { m_SystemCursorWanted = true; }
    void UseSoftwareCursor() { m_SystemCursorWanted = false; }

    // Each sets the system pointer at once and answers the previous
    // visibility; SetPointerVisible leaves everything alone when the
    // visibility does not change.
    bool HidePointer();
    bool ShowPointer();
    bool SetPointerVisible(bool visible);
    bool IsPointerVisible() const { return m_PointerVisible; }

    // Shows or removes the system arrow by the pointer rule (the window asks
    // whenever the pointer enters or moves over it).
    void ApplySystemCursor();

    CMouseState(const CMouseState&) = delete;
    CMouseState& operator=(const CMouseState&) = delete;

private:
    // The sequence's frame at the animation's place, null without one.
    CFrame* GetCurrentCursorFrame() const;

    const CSequence* m_pCursorSequence;
    CCursorAnimation m_Animation;
    bool m_SystemCursorWanted;
    bool m_PointerVisible;
    int32_t m_X;
    int32_t m_Y;
    uint32_t m_ButtonsDown;
    uint32_t m_ButtonsPressed;
    uint32_t m_DoubleClicks;
    uint64_t m_PressCount;
    float m_WheelSteps;
};

// The one mouse state, built on first use.
CMouseState& GetMouseState();
