#include <gtest/gtest.h>

#include "engine/platform/system/tick_counter.h"
#include "game/playfield/round/delayed_call_queue.h"

// Every content test runs in one process with the others, in any order: a
// test that leaves the program's clock on the fake clock or on a hand clock
// of its own leaves it standing still, and a later test that waits for the
// tick count to move waits for ever. So each test ends on the clock it
// started on, or fails by name.
namespace {

class ClockLeftAsFound : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_Clock = GetNanosecondClock();
        m_CallsQueued = GetDelayedCallQueue().IsPending();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        EXPECT_EQ(GetNanosecondClock(), m_Clock) << "the test left the program on another clock";
        // Nor may a game's delayed calls outlive the test: they name the
        // objects of lists its end disarms.
        if (!m_CallsQueued)
        {
            EXPECT_FALSE(GetDelayedCallQueue().IsPending()) << "the test left delayed calls queued";
        }
    }

    NanosecondClock m_Clock = nullptr;
    bool m_CallsQueued = false;
};

struct ClockCheckInstalled
{
    ClockCheckInstalled()
    {
        testing::UnitTest::GetInstance()->listeners().Append(new ClockLeftAsFound);
    }
};

const ClockCheckInstalled s_ClockCheckInstalled;

} // namespace
