/*
 * Holds the process's single trace callback and passes step names to it; setting another replaces
 * it.
 */
#include "game/frontend/controller/update_step_trace.h"

namespace {

UpdateStepTrace s_UpdateStepTrace = nullptr;

} // namespace

void SetUpdateStepTrace(UpdateStepTrace trace)
{
    s_UpdateStepTrace = trace;
}

void TraceUpdateStep(const char* step)
{
    if (s_UpdateStepTrace != nullptr)
        s_UpdateStepTrace(step);
}
