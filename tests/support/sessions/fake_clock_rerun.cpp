/*
 * Reads the fake clock's variable from the starting environment, and puts it first among a child
 * run's assignments.
 */
#include "tests/support/sessions/fake_clock_rerun.h"

#include "tests/support/process/child_test_run.h"

bool IsFakeClockFromStart()
{
    return StartingEnvironmentValue("VP_FAKE_CLOCK") == "1";
}

int RunCurrentTestOnTheFakeClock(const std::string& environment)
{
    return RunCurrentTestInAChildProcess("VP_FAKE_CLOCK=1 " + environment);
}
