/*
 * Tries two stores in turn: the settings file first, and "registry.ini" only when that write
 * fails. False means that neither write succeeded.
 */
#include "game/frontend/score_board/registry_string.h"

#include <string>

#include "engine/core/settings/settings.h"
#include "engine/platform/files/profile_file.h"

bool WriteRegistryString(const char* key, const char* valueName, const char* value)
{
    if (WriteProfileString(GetGeneralSettings().GetFileName(), std::string("HKEY_LOCAL_MACHINE\\") + key, valueName,
                           value))
        return true;
    return static_cast<bool>(
        WriteProfileString("registry.ini", std::string("HKEY_CURRENT_USER\\") + key, valueName, value));
}
