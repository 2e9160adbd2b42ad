/*
 * Feeds made-up SDL events, and keys injected by scan code, into the queue and checks the
 * SystemEvent stream that PollSystemEvent makes of them. Most tests hold a CScopedSdlEvents for
 * their length, push events, then drain the stream with PollAll and compare kinds and fields. One
 * SDL event need not give one SystemEvent: a run of moves is merged, an unusable wheel amount
 * vanishes, and a key press can add a typed character, a close or a screen switch.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/platform/input/input_injection.h"
#include "engine/platform/input/system_events.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace {

// Polls until PollSystemEvent answers false, so the queue is left empty and a second call returns
// just what arrived in between. Some tests call it for that effect alone and ignore the result.
std::vector<SystemEvent> PollAll()
{
    std::vector<SystemEvent> events;
    SystemEvent event;
    while (PollSystemEvent(event))
        events.push_back(event);
    return events;
}

} // namespace

// No CScopedSdlEvents is made here, so the poll has no started event system and must answer false.
TEST(SystemEvents, NothingArrivesBeforeTheEventSystemStarts)
{
    SystemEvent event;
    EXPECT_FALSE(PollSystemEvent(event));
}

TEST(SystemEvents, AKeyDownComesBeforeTheCodeItTypes)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    // One tap gives three events: Escape's key-down with set-1 scan code 1, its control code 27 as
    // typed text, then the key-up.
    PushSdlKeyTap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    const std::vector<SystemEvent> events = PollAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, SystemEventKind::KeyDown);
    EXPECT_EQ(events[0].scanCode, 1);
    EXPECT_EQ(events[1].kind, SystemEventKind::TypedCharacter);
    EXPECT_EQ(events[1].character, 27);
    EXPECT_EQ(events[2].kind, SystemEventKind::KeyUp);
}

TEST(SystemEvents, ARunOfMovesArrivesAsOneMoveToTheLastPosition)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    // The moves run from (0, 1) to (49, 50), and only the last survives. The button press ends the
    // run, so the move to (7, 8) stays a separate event behind it and the press keeps its place
    // between the two positions.
    for (int i = 0; i < 50; i++)
        PushSdlEvent(SdlMotionEvent(i, i + 1));
    PushSdlEvent(SdlButtonEvent(true, SDL_BUTTON_RIGHT, 1));
    PushSdlEvent(SdlMotionEvent(7, 8));
    const std::vector<SystemEvent> events = PollAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, SystemEventKind::MouseMove);
    EXPECT_EQ(events[0].x, 49);
    EXPECT_EQ(events[0].y, 50);
    EXPECT_EQ(events[1].kind, SystemEventKind::MouseButtonDown);
    // Buttons are reported as bit flags and not by SDL's numbers: SDL's right button is 3 and
    // arrives as 2, its middle button is 2 and arrives as 4.
    EXPECT_EQ(events[1].button, 2u);
    EXPECT_EQ(events[2].x, 7);
}

TEST(SystemEvents, EverySecondClickOfASeriesIsADoubleClick)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    // SDL counts the clicks of a series upwards. Counts 1 and 3 must arrive as plain presses, 2
    // and 4 as double clicks, so four quick clicks make two double clicks.
    for (Uint8 clicks = 1; clicks <= 4; clicks++)
        PushSdlEvent(SdlButtonEvent(true, SDL_BUTTON_MIDDLE, clicks));
    const std::vector<SystemEvent> events = PollAll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, SystemEventKind::MouseButtonDown);
    EXPECT_EQ(events[1].kind, SystemEventKind::MouseDoubleClick);
    EXPECT_EQ(events[2].kind, SystemEventKind::MouseButtonDown);
    EXPECT_EQ(events[3].kind, SystemEventKind::MouseDoubleClick);
    EXPECT_EQ(events[3].button, 4u);
}

TEST(SystemEvents, AFlippedWheelTurnsTheOtherWay)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    PushSdlEvent(SdlWheelEvent(1.5f, true));
    const std::vector<SystemEvent> events = PollAll();
    ASSERT_EQ(events.size(), 1u);
    // Flipping changes the sign alone: the half step of 1.5 is kept, not rounded.
    EXPECT_FLOAT_EQ(events[0].wheelSteps, -1.5f);
}

TEST(SystemEvents, KeypadDigitsWithoutNumLockMeanTheirNavigationKeys)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    SDL_Event down = SdlKeyEvent(true, SDL_SCANCODE_KP_8, SDLK_KP_8);
    // Clearing the modifiers makes this key-down one without Num Lock, so it means 0x26, the Up
    // arrow's virtual key. The key-up keeps the modifiers the helper gave it and means 0x68,
    // keypad 8. The scan code 72 names the physical key.
    down.key.keysym.mod = KMOD_NONE;
    PushSdlEvent(down);
    SDL_Event upWithNumLock = SdlKeyEvent(false, SDL_SCANCODE_KP_8, SDLK_KP_8);
    PushSdlEvent(upWithNumLock);
    const std::vector<SystemEvent> events = PollAll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].scanCode, 72);
    EXPECT_EQ(events[0].virtualKey, 0x26);
    EXPECT_EQ(events[1].virtualKey, 0x68);
}

TEST(SystemEvents, AWheelAmountThatIsNoNumberIsDropped)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    PushSdlEvent(SdlWheelEvent(std::numeric_limits<float>::quiet_NaN(), false));
    PushSdlEvent(SdlWheelEvent(std::numeric_limits<float>::infinity(), false));
    // The good amount comes last on purpose: PollAll stops at the first false, so a dropped event
    // must be skipped within the poll and not reported as an empty queue.
    PushSdlEvent(SdlWheelEvent(2.0f, false));
    const std::vector<SystemEvent> events = PollAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].wheelSteps, 2.0f);
}

namespace {

// Builds a window event with all other fields zero. The default id 0 belongs to no SDL window, so
// the events can be pushed without creating one.
SDL_Event WindowEvent(Uint8 kind, Uint32 windowId = 0)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = windowId;
    return event;
}

} // namespace

TEST(SystemEvents, WindowEventsJoinTheStream)
{
    CScopedSdlEvents sdl;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    PushSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    PushSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    PushSdlEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    PushSdlEvent(WindowEvent(SDL_WINDOWEVENT_MOVED));
    PushSdlEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    PushSdlEvent(quit);
    const std::vector<SystemEvent> events = PollAll();
    std::vector<SystemEventKind> kinds;
    for (const SystemEvent& event : events)
        kinds.push_back(event.kind);
    // Losing and gaining focus share one kind and differ in their character field, 0 or 1. A
    // window's close and SDL's quit both arrive as WindowClose, hence two of them at the end.
    EXPECT_EQ(kinds, (std::vector<SystemEventKind>{SystemEventKind::WindowActivated, SystemEventKind::WindowActivated,
                                                   SystemEventKind::WindowExposed, SystemEventKind::WindowMovedOrSized,
                                                   SystemEventKind::WindowClose, SystemEventKind::WindowClose}));
    // The comparison above lets the test go on when it fails, so the size is asserted before the
    // events are indexed.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].character, 0); // lost: not active
    EXPECT_EQ(events[1].character, 1); // gained: active, not minimised
    EXPECT_EQ(events[1].button, 0u);
}

TEST(SystemEvents, ShowingTheWindowUnderTheDummyDriverReportsItActive)
{
    CScopedSdlEvents sdl;
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    // Throws away what creating the hidden window queued, so the activation found below comes from
    // showing it.
    PollAll();
    SDL_ShowWindow(window);
    bool activated = false;
    for (const SystemEvent& event : PollAll())
        activated |= event.kind == SystemEventKind::WindowActivated && event.character == 1 && event.button == 0;
    EXPECT_TRUE(activated);
    SDL_DestroyWindow(window);
}

TEST(SystemEvents, AltF4ClosesEvenWithoutAWindowManager)
{
    CScopedSdlEvents sdl;
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_LALT, SDLK_LALT));
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_F4, SDLK_F4));
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_F4, SDLK_F4));
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_LALT, SDLK_LALT));
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_F4, SDLK_F4)); // F4 alone closes nothing
    int closes = 0;
    // Each comparison adds 0 or 1. F4 pressed while Alt is down adds the one close; the last F4
    // comes after Alt's key-up and adds none.
    for (const SystemEvent& event : PollAll())
        closes += event.kind == SystemEventKind::WindowClose;
    EXPECT_EQ(closes, 1);
}

// Alt+Enter switches the screen once at its press, after its key-down,
// however quickly its keys come; its repeats do not switch again, and Enter
// alone switches nothing.
TEST(SystemEvents, AltEnterSwitchesOnceAtItsPress)
{
    CScopedSdlEvents sdl;
    SDL_Event repeat = SdlKeyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN);
    repeat.key.repeat = 1;
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_LALT, SDLK_LALT));
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    PushSdlEvent(repeat);
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_RETURN, SDLK_RETURN));
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_LALT, SDLK_LALT));
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    std::vector<SystemEventKind> kinds;
    std::vector<int32_t> repeats;
    for (const SystemEvent& event : PollAll())
    {
        kinds.push_back(event.kind);
        // A key-down carries its repeat flag in the character field, while a typed character
        // carries its code there, so only key-downs are collected.
        if (event.kind == SystemEventKind::KeyDown)
            repeats.push_back(event.character);
    }
    using K = SystemEventKind;
    // Alt gives a key-down, Enter a key-down and the switch, and the repeat a key-down alone.
    // After the two key-ups, Enter without Alt gives its key-down and a typed character in place
    // of a switch.
    EXPECT_EQ(kinds, (std::vector<K>{K::KeyDown, K::KeyDown, K::SwitchFullScreen, K::KeyDown, K::KeyUp, K::KeyUp,
                                     K::KeyDown, K::TypedCharacter}));
    EXPECT_EQ(repeats, (std::vector<int32_t>{0, 0, 1, 0}));
}

// An injected press types what a keyboard's would: its text comes between
// its key-down and key-up, so a page waiting for any key sees Space.
TEST(SystemEvents, AnInjectedPressTypesWhatAKeyboardsWould)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    // SDL reports typed text only while text input is on.
    SDL_StartTextInput();
    const struct
    {
        std::vector<int32_t> keys; // set-1 scan codes, pressed in order, let go in reverse
        std::vector<int32_t> typed;
    } cases[] = {
        {{57}, {' '}},
        {{30}, {'a'}},
        {{42, 30}, {'A'}},
        {{29, 30}, {1}},   // Ctrl+A types its control code, not "a"
        {{56, 30}, {'a'}}, // Alt+A: the hotkey's letter, once
        {{28}, {13}},
        {{56, 28}, {}},    // Alt+Enter switches the screen instead
        {{42, 2}, {}},     // a shifted digit's text needs the layout
    };
    for (const auto& c : cases)
    {
        // Empties the queue so that nothing left from an earlier case counts as typed in this one.
        PollAll();
        for (int32_t key : c.keys)
            ASSERT_TRUE(InjectKey(key, true));
        // Keys are let go last first: for {42, 30} Shift goes down, A goes down, A comes up, Shift
        // comes up. Releasing every key also keeps a held Shift, Ctrl or Alt from changing the
        // next case.
        for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key)
            InjectKey(*key, false);
        std::vector<int32_t> typed;
        for (const SystemEvent& event : PollAll())
        {
            if (event.kind == SystemEventKind::TypedCharacter)
                typed.push_back(event.character);
        }
        EXPECT_EQ(typed, c.typed) << c.keys.back();
    }
}
