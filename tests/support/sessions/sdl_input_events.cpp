/*
 * Builds single SDL events and puts them on SDL's queue, or sends scan codes through the program's
 * injected input instead. Each builder starts from a zeroed event and sets just the fields shown,
 * so window ids and timestamps stay 0. CScopedSdlEvents has to be alive and running before events
 * are pushed, since it starts the video subsystem and empties the queue.
 */
#include "tests/support/sessions/sdl_input_events.h"

#include <cmath>
#include <cstring>

#include "engine/platform/input/input_injection.h"

SDL_Event SdlKeyEvent(bool down, SDL_Scancode scancode, SDL_Keycode sym)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = KMOD_NUM;
    return event;
}

SDL_Event SdlTextEvent(const char* utf8)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    // The copy stops one byte short of the buffer and the event was zeroed, so the text always
    // ends in a null. A longer text is cut at that byte, even inside a UTF-8 character.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event SdlMotionEvent(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event SdlButtonEvent(bool down, Uint8 button, Uint8 clicks)
{
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    return event;
}

SDL_Event SdlWheelEvent(float preciseY, bool flipped)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    // Fractions survive only here, since the whole count is cut toward zero: 0.75 gives 0 and -1.5
    // gives -1.
    event.wheel.preciseY = preciseY;
    // The whole notches SDL also reports; a test may send amounts that are
    // no number, which have none.
    event.wheel.y = std::isfinite(preciseY) ? static_cast<Sint32>(preciseY) : 0;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

void PushSdlEvent(SDL_Event event)
{
    SDL_PushEvent(&event);
}

void PushSdlKeyTap(SDL_Scancode scancode, SDL_Keycode sym)
{
    PushSdlEvent(SdlKeyEvent(true, scancode, sym));
    PushSdlEvent(SdlKeyEvent(false, scancode, sym));
}

CScopedSdlEvents::CScopedSdlEvents()
{
    // The driver is chosen while the subsystem starts, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    m_Running = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Whatever SDL queued on starting is not the test's.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

CScopedSdlEvents::~CScopedSdlEvents()
{
    // SDL counts the starts of a subsystem, so a start that failed must not be paired with a quit.
    if (m_Running)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PushKeyPress(int32_t scanCode)
{
    InjectKey(scanCode, true);
    InjectKey(scanCode, false);
}
