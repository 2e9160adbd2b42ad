/*
 * Replaces the global clock and slide show input for a scope, and reads single pixels from the
 * screen.
 */
#include "tests/support/pictures/quick_slide_shows.h"

#include "engine/graphics/screen/screen_frame.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

int64_t s_Now = 0;
int64_t ReadSteppingClock()
{
    // In nanoseconds, 10 ms a reading. The value carries over between scopes, so the clock does
    // not run backwards.
    s_Now += 10'000'000;
    return s_Now;
}

} // namespace

ScopedQuickSlideShows::ScopedQuickSlideShows()
    : m_PreviousClock(SetNanosecondClock(ReadSteppingClock))
    , m_PreviousInput(GetSlideShowInput())
{
    CSlideShowInput& input = GetSlideShowInput();
    // The former input was copied in the initializer list, before these changes, so the destructor
    // can restore it.
    input.PumpEvents = []() {};
    input.TakeAnyPressedKey = []() { return false; };
    input.TakeMouseButtonsPressed = []() -> uint32_t { return 0; };
}

ScopedQuickSlideShows::~ScopedQuickSlideShows()
{
    GetSlideShowInput() = m_PreviousInput;
    SetNanosecondClock(m_PreviousClock);
}

uint32_t ReadScreenPixel(int32_t x, int32_t y)
{
    CScreenFrame& screen = *GetScreenFrame();
    screen.LockBackBuffer();
    const uint32_t value = ReadPixel(screen, x, y);
    screen.UnlockBackBuffer();
    return value;
}
