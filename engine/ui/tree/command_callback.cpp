/*
 * Gives commands their default answers: enabled, no enable query, and no window reached.
 */
#include "engine/ui/tree/command_callback.h"

CCommandCallback::~CCommandCallback() = default;

bool CCommandCallback::IsEnabled()
{
    return true;
}

bool CCommandCallback::HasEnableQuery()
{
    return false;
}

CJWindow* CCommandCallback::GetWindowReached() const
{
    return nullptr;
}
