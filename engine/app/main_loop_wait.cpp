#include "engine/app/main_loop_wait.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/program/profiler.h"
#include "engine/platform/input/system_event_wait.h"
#include "engine/platform/system/tick_counter.h"

namespace {

// A paced pass later than this behind its time starts the count again
// instead of running the missed passes back to back: the game's own cap on
// the time one pass catches up.
constexpr int64_t PACED_CATCH_UP_LIMIT = 5 * FAKE_CLOCK_STEP_NANOSECONDS;

bool IsPacedRunRequested()
{
    const char* paced = std::getenv("VP_PACED");
    return paced != nullptr && std::strcmp(paced, "1") == 0;
}

} // namespace

CMainLoopWait::Decision CMainLoopWait::Decide(bool gameRan, float secondsUntilNextStep, int64_t now)
{
    const bool fakeClock = IsFakeClockRunning();
    if (m_Paced && fakeClock)
    {
        if (m_PacedDue == 0 || now - m_PacedDue > PACED_CATCH_UP_LIMIT)
            m_PacedDue = now;
        m_PacedDue += FAKE_CLOCK_STEP_NANOSECONDS;
        return {Kind::UNTIL_TIME, m_PacedDue};
    }
    if (!gameRan || fakeClock || g_ProfilingEnabled.load(std::memory_order_relaxed) || secondsUntilNextStep <= 0.0f)
        return {Kind::NONE, now};
    // Rounded up to the microsecond: the pass after the wait then finds its
    // step due, where the float's last bit could leave it a hair short and
    // cost a pass that does nothing.
    const int64_t left = static_cast<int64_t>(std::ceil(static_cast<double>(secondsUntilNextStep) * 1e6)) * 1000;
    return {Kind::UNTIL_STEP_OR_INPUT, now + left};
}

void WaitAfterMainLoopPass(bool gameRan, float secondsUntilNextStep)
{
    static CMainLoopWait s_Wait(IsPacedRunRequested());
    const CMainLoopWait::Decision decision = s_Wait.Decide(gameRan, secondsUntilNextStep, GetSystemNanoseconds());
    if (decision.kind == CMainLoopWait::Kind::UNTIL_STEP_OR_INPUT)
        WaitForSystemEvent(decision.deadline);
    else if (decision.kind == CMainLoopWait::Kind::UNTIL_TIME)
        SleepUntilSystemTime(decision.deadline);
}
