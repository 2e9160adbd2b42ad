/*
 * Exercises a process-wide nanosecond clock that can be swapped for a test function or for a fake
 * clock that only moves when told to. Tick counts, the high resolution counter and the sleep calls
 * are checked against whichever clock is in place. The clock is shared by the whole process, so
 * tests that install one put another back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/system/tick_counter.h"

namespace {

int64_t g_Nanoseconds = 0;

int64_t HandClock()
{
    return g_Nanoseconds;
}

} // namespace

TEST(TickCounter, AnInstalledClockDrivesTheTickCountAndTheCounterUntilRemoved)
{
    const NanosecondClock previous = SetNanosecondClock(HandClock);
    // One nanosecond short of the next millisecond, so the tick count must round down. The int64_t
    // factor keeps the product, about 1.9e13, from overflowing 32 bits.
    g_Nanoseconds = 0x1234567 * int64_t(1000000) + 999999;
    EXPECT_EQ(GetTickCount(), 0x1234567u);
    // Only the low 24 bits remain: 0x1234567 loses its leading 1.
    EXPECT_EQ(GetTickCount24(), 0x234567u);
    EXPECT_EQ(GetHighResolutionCounter(), g_Nanoseconds);
    EXPECT_EQ(GetHighResolutionFrequency(), 1000000000);

    EXPECT_EQ(SetNanosecondClock(nullptr), HandClock);
    EXPECT_NE(GetHighResolutionCounter(), g_Nanoseconds);
    SetNanosecondClock(previous);
}

TEST(TickCounterDeathTest, TheFakeClockSwitchIsReadAtTheFirstUseOfTheClock)
{
    // The threadsafe style runs the test program again for the child; a plain fork would inherit a
    // clock that earlier tests had already used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process starts afresh with the switch in its environment.
    setenv("VP_FAKE_CLOCK", "1", 1);
    EXPECT_EXIT(
        {
            const int64_t start = GetHighResolutionCounter();
            bool still = start > 0 && GetHighResolutionCounter() == start && IsFakeClockRunning();
            SleepMilliseconds(100);
            const bool slept = GetHighResolutionCounter() - start == 100000000;
            AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
            const float step = static_cast<float>(static_cast<double>(GetHighResolutionCounter() - start - 100000000) /
                                                  static_cast<double>(GetHighResolutionFrequency()));
            std::exit(still && slept && step == 1.0f / 60.0f ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("VP_FAKE_CLOCK");
}

TEST(TickCounter, OffTheFakeClockAdvancingDoesNothingAndSleepingWaits)
{
    ASSERT_FALSE(IsFakeClockRunning());
    const NanosecondClock previous = SetNanosecondClock(HandClock);
    g_Nanoseconds = 5;
    // HandClock stays at 5, so any effect of the advance would show in the next reading.
    AdvanceFakeClock(1000);
    EXPECT_EQ(GetHighResolutionCounter(), 5);
    SetNanosecondClock(previous);
    const int64_t before = GetHighResolutionCounter();
    SleepMilliseconds(2);
    // Two milliseconds are 2000000 ns; there is no upper bound because a sleep may overrun.
    EXPECT_GE(GetHighResolutionCounter() - before, 2000000);
}

// A fake clock started for a while (a recording, a test's game) does not
// become the process's own: putting back the process's clock makes the
// time move again, so a loop that waits for the tick count ends.
TEST(TickCounter, AFakeClockStartedForAWhileIsNotTheOneTheProcessGoesBackTo)
{
    ASSERT_FALSE(IsFakeClockRunning());
    StartFakeClock();
    ASSERT_TRUE(IsFakeClockRunning());
    SetNanosecondClock(nullptr);
    EXPECT_FALSE(IsFakeClockRunning());
    const int64_t before = GetHighResolutionCounter();
    SleepUntilSystemTime(GetSystemNanoseconds() + 2000000);
    EXPECT_GE(GetHighResolutionCounter() - before, 2000000);
}
