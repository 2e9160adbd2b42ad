#include "engine/platform/files/save_failure.h"

#include <cstdio>
#include <cstring>

// Per thread: sound threads never save, but a reason must never be read
// from another thread's save. A plain array, not a string: the records are
// saved once more from an exit handler, which runs after the main thread's
// thread-local objects are destroyed, and an array has nothing to destroy.
static thread_local char s_LastSaveFailure[256];

std::string GetLastSaveFailure()
{
    return s_LastSaveFailure;
}

void ClearLastSaveFailure()
{
    s_LastSaveFailure[0] = '\0';
}

void NoteSaveFailure(int error)
{
    std::snprintf(s_LastSaveFailure, sizeof(s_LastSaveFailure), "%s", error != 0 ? std::strerror(error) : "");
}
