#include "engine/platform/input/system_event_wait.h"

#include <SDL.h>

#include "engine/platform/system/tick_counter.h"

// SDL waits in whole milliseconds and may wake up to one early: the whole
// milliseconds are waited for input, the rest is slept, so the wait ends
// on the deadline rather than a millisecond before it and the caller's
// next step is due when it looks.
bool WaitForSystemEvent(int64_t deadline)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    const int64_t left = deadline - GetSystemNanoseconds();
    if (left <= 0)
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    const int64_t wholeMilliseconds = left / 1000000;
    if (wholeMilliseconds > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(wholeMilliseconds)) == 1)
        return true;
    SleepUntilSystemTime(deadline);
    return false;
}
