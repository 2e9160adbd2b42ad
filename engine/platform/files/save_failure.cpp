#include "engine/platform/files/save_failure.h"

#include <cstring>

// Per thread: sound threads never save, but a reason must never be read
// from another thread's save.
static thread_local std::string s_LastSaveFailure;

const std::string& GetLastSaveFailure()
{
    return s_LastSaveFailure;
}

void ClearLastSaveFailure()
{
    s_LastSaveFailure.clear();
}

void NoteSaveFailure(int error)
{
    s_LastSaveFailure = error != 0 ? std::strerror(error) : std::string();
}
