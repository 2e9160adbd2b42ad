#include "engine/platform/files/save_result.h"

#include <string.h>

SaveResult SaveResult::FolderNotMade(const std::string& folder, int error)
{
    SaveResult failed(false, error);
    failed.m_UnmadeFolder = folder;
    return failed;
}

// strerror's text may be overwritten by a call on another thread of the
// process; the reentrant form (glibc's) answers the text, in the buffer or
// a constant of its own.
std::string SaveResult::Reason() const
{
    if (m_Saved || m_Error == 0)
        return std::string();
    char buffer[256];
    return std::string(strerror_r(m_Error, buffer, sizeof(buffer)));
}
