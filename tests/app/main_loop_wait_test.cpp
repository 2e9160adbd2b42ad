#include <gtest/gtest.h>

#include "engine/app/game_base.h"
#include "engine/app/main_loop_wait.h"
#include "engine/app/main_window_proc.h"
#include "engine/app/program_entry.h"
#include "engine/core/program/main_window.h"
#include "engine/core/program/profiler.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace {

constexpr int64_t MICROSECOND = 1000;
constexpr int64_t MILLISECOND = 1000000;
constexpr int64_t STEP = FAKE_CLOCK_STEP_NANOSECONDS;

int64_t s_WaitingNow = 0;

int64_t WaitingClock()
{
    return s_WaitingNow;
}

// Counts its updates; each may take some of the clock's time, as a pass's
// own work does.
class CTimedGame : public CGameBase
{
public:
    void Update(float step) override
    {
        updates++;
        if (updateCost != 0)
            s_WaitingNow += updateCost;
        CGameBase::Update(step);
    }

    int updates = 0;
    int64_t updateCost = 0;
};

using Kind = CMainLoopWait::Kind;

class MainLoopWaitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_WaitingNow = 1000000000000;
        m_Previous = SetNanosecondClock(WaitingClock);
    }

    void TearDown() override
    {
        SetNanosecondClock(m_Previous);
        g_ProfilingEnabled = false;
    }

    NanosecondClock m_Previous = nullptr;
};

// After a pass that left time before its next step and a wait to the
// decided deadline, the next pass runs exactly one update; two
// microseconds earlier it would have run none. So the wait never outlasts
// the step (beyond its microsecond of rounding) and never wakes the loop
// for a pass that does nothing.
TEST_F(MainLoopWaitTest, TheWaitEndsWhenTheNextStepFallsDue)
{
    const struct
    {
        const char* what;
        int64_t sinceLastPass;
        int64_t updateCost;
    } cases[] = {
        {"a pass that carried nothing", STEP, 0},
        {"a pass that carried 10 ms", 10 * MILLISECOND, 0},
        {"a pass that carried almost a step", 16 * MILLISECOND, 0},
        {"two steps taken, some carried", 40 * MILLISECOND, 0},
        {"a pass whose update took 5 ms", STEP + 3 * MILLISECOND, 5 * MILLISECOND},
        // The time left, as a float, falls a hair short of the step here:
        // a deadline taken to the nanosecond would wake the loop early.
        {"a pass that carried 5 ms and a nanosecond", 5 * MILLISECOND + 1, 0},
        {"a pass that carried 11 ms and a nanosecond", 11 * MILLISECOND + 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int64_t start = s_WaitingNow;
        CMainLoopWait wait(false);
        // Two games with the same history, one woken early, one on time.
        const auto passThenDecide = [&](CTimedGame& game) {
            s_WaitingNow = start;
            game.RunFrame(); // the first pass only takes the counter reading
            game.updateCost = c.updateCost;
            s_WaitingNow += c.sinceLastPass;
            const float left = game.RunFrame();
            game.updates = 0;
            game.updateCost = 0;
            return wait.Decide(true, left, s_WaitingNow);
        };
        CTimedGame early;
        CTimedGame onTime;
        const CMainLoopWait::Decision decision = passThenDecide(early);
        ASSERT_EQ(decision.kind, Kind::UNTIL_STEP_OR_INPUT);
        ASSERT_GT(decision.deadline, s_WaitingNow);
        EXPECT_EQ(passThenDecide(onTime).deadline, decision.deadline);

        s_WaitingNow = decision.deadline - 2 * MICROSECOND;
        early.RunFrame();
        EXPECT_EQ(early.updates, 0) << "the wait ended after the step was due";
        s_WaitingNow = decision.deadline;
        onTime.RunFrame();
        EXPECT_EQ(onTime.updates, 1) << "the wait ended before the step was due";
    }
}

// Passes that simulate one step whatever the real time, and passes of a
// game that does not run, leave the waiting to others.
TEST_F(MainLoopWaitTest, OnlyARunningGameOnTheRealClockWaits)
{
    const int64_t now = s_WaitingNow;
    CMainLoopWait wait(false);
    EXPECT_EQ(wait.Decide(true, 0.010f, now).kind, Kind::UNTIL_STEP_OR_INPUT);
    EXPECT_EQ(wait.Decide(true, 0.010f, now).deadline, now + 10 * MILLISECOND);
    EXPECT_EQ(wait.Decide(false, 0.010f, now).kind, Kind::NONE) << "in the background the pump waits";
    EXPECT_EQ(wait.Decide(true, 0.0f, now).kind, Kind::NONE) << "the step is due";
    EXPECT_EQ(wait.Decide(true, -0.002f, now).kind, Kind::NONE) << "the step is overdue";
    g_ProfilingEnabled = true;
    EXPECT_EQ(wait.Decide(true, 0.010f, now).kind, Kind::NONE) << "profiling";
    g_ProfilingEnabled = false;
    CMainLoopWait paced(true);
    EXPECT_EQ(paced.Decide(true, 0.010f, now).kind, Kind::UNTIL_STEP_OR_INPUT) << "paced on the real clock";
    StartFakeClock();
    EXPECT_EQ(wait.Decide(true, 0.010f, now).kind, Kind::NONE) << "the fake clock";
}

// A paced run keeps the fake clock's step a pass and spaces its passes one
// step apart on the system's clock, input or not; a pass far behind starts
// the count again rather than running the missed ones back to back.
TEST_F(MainLoopWaitTest, PacedPassesOnTheFakeClockAreOneStepApart)
{
    StartFakeClock();
    CMainLoopWait paced(true);
    const int64_t start = 7 * STEP;
    const struct
    {
        int64_t passEnd;
        int64_t deadline;
    } passes[] = {
        {start, start + STEP},
        {start + 3 * MILLISECOND, start + 2 * STEP},
        {start + 2 * STEP + 1, start + 3 * STEP},
        {start + 4 * STEP, start + 4 * STEP}, // a step late: due at once
        {start + 60 * STEP, start + 61 * STEP},
    };
    for (const auto& pass : passes)
    {
        const CMainLoopWait::Decision decision = paced.Decide(true, 0.0f, pass.passEnd);
        EXPECT_EQ(decision.kind, Kind::UNTIL_TIME);
        EXPECT_EQ(decision.deadline, pass.deadline) << pass.passEnd - start;
    }
}

// The real loop on the system's clock: every pass after the first waits
// for its step, so each runs an update instead of most finding none due.
TEST(MainLoopPass, OnTheSystemClockEachPassWaitsForItsStep)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    const NanosecondClock previous = SetNanosecondClock(GetSystemNanoseconds);
    {
        CTimedGame game;
        SystemEvent activation = {};
        activation.kind = SystemEventKind::WindowActivated;
        activation.character = 1;
        MainWindowProc(activation);
        ASSERT_TRUE(IsApplicationActive());
        RunMainLoopPass(); // from a last reading of 0: the capped stall
        for (int pass = 0; pass < 6; pass++)
        {
            game.updates = 0;
            RunMainLoopPass();
            EXPECT_GE(game.updates, 1) << pass;
        }
        activation.character = 0;
        MainWindowProc(activation);
    }
    SetNanosecondClock(previous);
}

} // namespace
