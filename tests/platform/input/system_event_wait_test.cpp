/*
 * Checks that WaitForSystemEvent answers true as soon as an event is queued, without taking it,
 * and false once its deadline passes or when no event system runs. Deadlines are absolute times on
 * the GetSystemNanoseconds clock, so each test adds its length to that clock's present value.
 */
#include <gtest/gtest.h>

#include "engine/platform/input/system_event_wait.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace {

constexpr int64_t MILLISECOND = 1000000;

int64_t StandingStill()
{
    return 5 * MILLISECOND;
}

} // namespace

TEST(SystemEventWait, WithoutAnEventTheWaitLastsUntilTheDeadlineOnTheSystemClock)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    // The program's clock stands still, as the fake clock does between
    // passes: the wait must read the system's.
    const NanosecondClock previous = SetNanosecondClock(StandingStill);
    // The lengths 0.5 ms and 1.5 ms are not whole milliseconds: a wait that cut 1.5 to 1 would
    // return before its deadline and fail the second check.
    for (const int64_t length : {MILLISECOND / 2, 3 * MILLISECOND / 2, 20 * MILLISECOND})
    {
        SCOPED_TRACE(length);
        const int64_t deadline = GetSystemNanoseconds() + length;
        EXPECT_FALSE(WaitForSystemEvent(deadline));
        EXPECT_GE(GetSystemNanoseconds(), deadline);
    }
    SetNanosecondClock(previous);
}

TEST(SystemEventWait, AnEventAlreadyQueuedEndsTheWaitAtOnceAndStaysQueued)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    PushSdlEvent(SdlMotionEvent(3, 4));
    EXPECT_TRUE(WaitForSystemEvent(GetSystemNanoseconds() + 3600 * 1000 * MILLISECOND));
    EXPECT_TRUE(WaitForSystemEvent(GetSystemNanoseconds() - MILLISECOND)) << "a deadline passed still says so";
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, SDL_MOUSEMOTION);
    // The poll above took the only event, so a passed deadline now answers false.
    EXPECT_FALSE(WaitForSystemEvent(GetSystemNanoseconds() - MILLISECOND));
}

TEST(SystemEventWait, NoEventSystemAnswersAtOnce)
{
    EXPECT_FALSE(WaitForSystemEvent(GetSystemNanoseconds() + 3600 * 1000 * MILLISECOND));
}
