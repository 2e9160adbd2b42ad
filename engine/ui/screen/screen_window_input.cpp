// The root's input pass: once per update the mouse and keyboard states
// become calls of the tree's operations. Presses and releases are found by
// comparing the buttons down, with the presses latched since the last pass,
// against those of the last pass: a click pressed and released within one
// pump is a press in this pass and a release in the next, and a release and
// a new press within one pump are both delivered in this pass, the release
// first. A double click a window takes replaces its second press, which
// then gives neither a press nor a release; so does a double click whose
// first click closed or opened the window under the pointer: it acts once,
// where it was aimed. Each press, and its release, is routed as the press
// it is (routed_press.h), so that a window opened since it began under
// the pointer takes no part in it. A button held over a window
// that asked for repeats repeats its press on the tick counter; ticks
// compare as a signed difference so that the counter's wrap stops nothing.

#include <array>

#include "engine/app/input/key_repeat.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/platform/input/system_events.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/clipboard_keys.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/tree/routed_press.h"
#include "engine/ui/screen/screen_window.h"

#include "engine/ui/tree/toolkit_state.h"

namespace {
uint32_t Milliseconds(float seconds)
{
    return static_cast<uint32_t>(seconds * 1000.0f);
}

// Every window from the one holding the keys up to the first that holds
// the pressed one hears of the press outside it, before the press acts, so
// that what the press does (a brick clicked, a page shown) meets a number
// typed complete. Windows destroyed meanwhile are only marked: the chain
// stands.
void TellPressOutside(CJWindow* keys, const CJWindow* pressed)
{
    for (CJWindow* window = keys; window != nullptr && !IsInSubtree(pressed, window); window = window->GetParent())
        window->OnPressOutside();
}
} // namespace

// The windows an input opens give the keys back to where they were before
// it (WhereTheKeysAreForAWindowOpening).
template <typename Route>
void CScreenWindow::RouteInput(CJWindow* keysBefore, Route route)
{
    m_KeysBeforeInput.Set(keysBefore);
    m_RoutingInput = true;
    route();
    m_RoutingInput = false;
    m_KeysBeforeInput.Set(nullptr);
}

void CScreenWindow::Update(float step)
{
    if (!m_InputEnabled)
        return;
    CDeferredDestroyScope scope;
    UpdateMouseMove();
    CMouseState& mouse = GetMouseState();
    CPoint point = mouse.GetPosition();
    if (int32_t steps = mouse.TakeWheelSteps())
        MouseWheel(steps, point);
    PollMouseButtons(point);
    PollTypedKeys();
    CJWindow::Update(step);
    // The keys of the next pass are read as the layout composes them for
    // where they go: a dead accent begins a letter only in a box.
    const CJWindow* keys = FindFocusedLeaf();
    SetTextBoxHasTheKeys(keys != nullptr && keys->TakesTypedText());
}

void CScreenWindow::PollMouseButtons(CPoint point)
{
    CMouseState& mouse = GetMouseState();
    const uint32_t held = mouse.GetButtonsDown();
    const uint32_t latched = mouse.TakeButtonsPressed();
    const uint64_t pressCount = mouse.GetPressCount();
    // Releases come first, as they happened first: a button the windows
    // hold that is up now, or that was pressed again since (and so was let
    // go in between).
    const uint32_t released = m_PreviousDown & (~held | latched);
    for (int32_t i = 0; i < BUTTON_COUNT; ++i)
        if ((released & (1u << i)) != 0)
            ReleaseButton(i, point);
    const uint32_t previous = m_PreviousDown & ~released;

    uint32_t down = held | latched;
    // The press count at which each button's gesture began: its press's
    // own, or for a double click's second press the first's.
    std::array<uint64_t, BUTTON_COUNT> gestures;
    gestures.fill(pressCount);
    for (int32_t i = 0; i < BUTTON_COUNT; ++i)
    {
        uint32_t bit = 1u << i;
        if (!mouse.TakeDoubleClick(bit))
            continue;
        // The press just before this one reached the windows; else both
        // came within one pump, and the windows saw no first press.
        const PressRecord& first = m_Presses[static_cast<size_t>(i)];
        if (first.taken && first.pressCount + 1 == pressCount)
        {
            if (!IsStillAimedAt(first, point))
            {
                down &= ~bit;
                continue;
            }
            gestures[static_cast<size_t>(i)] = first.gestureCount;
        }
        bool continueAsPress = false;
        bool taken = false;
        RouteInput(FindFocusedLeaf(), [&] {
            CRoutedPressScope routed(gestures[static_cast<size_t>(i)], point);
            taken = DoubleClick(i, point, continueAsPress);
        });
        if (taken && !continueAsPress)
            down &= ~bit;
        else if ((held & bit) != 0)
            mouse.SetButtonsDown(mouse.GetButtonsDown() | bit);
    }

    uint32_t pressed = down & ~previous;
    for (int32_t i = 0; i < BUTTON_COUNT; ++i)
    {
        uint32_t bit = 1u << i;
        RepeatRecord& record = m_Repeats[static_cast<size_t>(i)];
        if ((pressed & bit) != 0)
        {
            GetToolkitState().m_FocusOutline = false;
            m_CurrentButton = i;
            record = RepeatRecord{};
            PressButton(i, point, pressCount, gestures[static_cast<size_t>(i)]);
            RefreshCursor();
        }
        else if ((down & bit) != 0)
        {
            uint32_t now = GetTickCount();
            if (record.window == nullptr || !IsTickAfter(now, record.nextTick))
                continue;
            // A window off the pointer waits; its timer runs on.
            if (RectContains(record.window->GetVisibleRect(), point))
            {
                m_CurrentButton = i;
                record.window->MouseRepeat(i, point);
            }
            // The repeat may have destroyed the window, which clears the
            // record; the timing goes on for a window still there.
            if (record.window != nullptr)
            {
                record.nextTick = now + record.interval;
                record.repeat = true;
            }
        }
    }
    m_PreviousDown = down;
}

bool CScreenWindow::IsStillAimedAt(const PressRecord& first, CPoint point)
{
    const CJWindow* aimed = first.aimedAt.Get();
    return aimed != nullptr && (FindPressTarget(first.point) == aimed || FindPressTarget(point) == aimed);
}

void CScreenWindow::PressButton(int32_t button, CPoint point, uint64_t pressCount, uint64_t gestureCount)
{
    PressRecord& press = m_Presses[static_cast<size_t>(button)];
    press.taken = true;
    press.aimedAt.Set(FindPressTarget(point));
    press.point = point;
    press.pressCount = pressCount;
    press.gestureCount = gestureCount;
    press.keysBefore.Set(FindFocusedLeaf());
    RouteInput(press.keysBefore.Get(), [&] {
        CRoutedPressScope routed(gestureCount, point);
        TellPressOutside(press.keysBefore.Get(), press.aimedAt.Get());
        MouseDown(button, point);
    });
}

void CScreenWindow::ReleaseButton(int32_t button, CPoint point)
{
    m_CurrentButton = button;
    const PressRecord& press = m_Presses[static_cast<size_t>(button)];
    RouteInput(press.keysBefore.Get(), [&] {
        CRoutedPressScope routed(press.gestureCount, press.point);
        MouseUp(button, point);
    });
    RefreshCursor();
    m_Repeats[static_cast<size_t>(button)].window = nullptr;
}

void CScreenWindow::PollTypedKeys()
{
    CKeyboardState& keyboard = GetKeyboardState();
    while (int32_t key = keyboard.GetTypedChar())
    {
        RouteInput(FindFocusedLeaf(), [&] {
            if (!(IsAltHeld() && Hotkey(key)))
            {
                KeyDown(key);
                RefreshCursor();
            }
        });
    }
}

void CScreenWindow::RefreshCursor()
{
    const CSequence* cursor = nullptr;
    MouseMove(m_LastPointer, CPoint{0, 0}, cursor);
    ApplyCursor(cursor);
}

void CScreenWindow::ApplyCursor(const CSequence* cursor)
{
    CMouseState& mouse = GetMouseState();
    if (cursor != nullptr && cursor != mouse.GetCursorSequence())
        mouse.SetCursorAnimation(cursor, true, false);
}

void CScreenWindow::UpdateMouseMove()
{
    CPoint position = GetMouseState().GetPosition();
    if (position.x == m_LastPointer.x && position.y == m_LastPointer.y)
        return;
    CPoint movement = {position.x - m_LastPointer.x, position.y - m_LastPointer.y};
    const CSequence* cursor = nullptr;
    MouseMove(position, movement, cursor);
    ApplyCursor(cursor);
    m_LastPointer = position;
}

void CScreenWindow::ScheduleRepeat(CJWindow* window, int32_t firstDelayMs, int32_t intervalMs)
{
    RepeatRecord& record = m_Repeats[static_cast<size_t>(m_CurrentButton)];
    if (record.window == window)
        return;
    uint32_t firstDelay = firstDelayMs != 0 ? static_cast<uint32_t>(firstDelayMs) : Milliseconds(GetKeyRepeatDelay());
    uint32_t interval = intervalMs != 0 ? static_cast<uint32_t>(intervalMs) : Milliseconds(GetKeyRepeatInterval());
    record.window = window;
    record.interval = interval;
    record.nextTick = GetTickCount() + firstDelay;
}

bool CScreenWindow::IsRepeatPress() const
{
    return m_Repeats[static_cast<size_t>(m_CurrentButton)].repeat;
}

bool CScreenWindow::KeyDown(int32_t key)
{
    if (CJWindow::KeyDown(key))
        return true;
    if (Hotkey(key))
        return true;
    CCharacterTypedMessage message(key);
    if (BroadcastMessage(message))
        return true;
    return RunClipboardKey(*this, key);
}

bool CScreenWindow::KeepsKeysFromGame() const
{
    if (HoldsOpenModalWindow())
        return true;
    for (const CJWindow* child = GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsVisible() && !child->IsDying())
            return !child->PassesKeysToGame();
    }
    return false;
}

bool CScreenWindow::Hotkey(int32_t key)
{
    return FindHotkeyAmongChildren(key, true);
}
