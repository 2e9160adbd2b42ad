#pragma once

#include <string>

// Why the last save on this thread failed, in the system's own words ("No
// space left on device", "Permission denied"): a save answers only whether
// it happened, and the caller that tells the person what could not be
// saved asks here for the reason. Each save clears it as it starts, so an
// empty answer after a failure means the system gave no reason.
std::string GetLastSaveFailure();

// The savers' side: a save starting, and one failing with an errno value.
void ClearLastSaveFailure();
void NoteSaveFailure(int error);
