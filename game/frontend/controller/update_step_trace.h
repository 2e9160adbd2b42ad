#pragma once

// A test's look at the controller's update: called with each step's name
// just before the step runs, so a test that also records what the steps
// reach (sounds, delayed calls, the pause menu) sees both in one order.
// Null (the default) for none.
using UpdateStepTrace = void (*)(const char* step);
void SetUpdateStepTrace(UpdateStepTrace trace);

// Names the step about to run to the installed trace, if any.
void TraceUpdateStep(const char* step);
