/*
 * Compares two kernel ids afresh on each call, keeping no state.
 */
#include "engine/platform/system/main_thread.h"

#include <unistd.h>

bool IsMainThread()
{
    return gettid() == getpid();
}
