#include <gtest/gtest.h>

#include "engine/platform/system/tick_counter.h"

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
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        EXPECT_EQ(GetNanosecondClock(), m_Clock) << "the test left the program on another clock";
    }

    NanosecondClock m_Clock = nullptr;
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
