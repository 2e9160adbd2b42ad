#include "engine/platform/files/save_result.h"

#include <cstring>

std::string SaveResult::Reason() const
{
    return m_Saved || m_Error == 0 ? std::string() : std::string(std::strerror(m_Error));
}
