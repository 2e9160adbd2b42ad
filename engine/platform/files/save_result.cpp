/*
 * Builds the unmade-folder answer, and words a failure's errno only when asked, giving nothing for
 * success or error 0.
 */
#include "engine/platform/files/save_result.h"

#include "engine/platform/system/system_error_text.h"

SaveResult SaveResult::FolderNotMade(const std::string& folder, int error)
{
    SaveResult failed(false, error);
    failed.m_UnmadeFolder = folder;
    return failed;
}

std::string SaveResult::Reason() const
{
    if (m_Saved || m_Error == 0)
        return std::string();
    return SystemErrorText(m_Error);
}
