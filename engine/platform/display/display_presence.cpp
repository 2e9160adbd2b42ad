/*
 * Decides whether there is a screen to show a window on: a lost display rules it out, a running
 * video system answers by its driver, and before that the environment decides.
 */
#include "engine/platform/display/display_presence.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/display/display_loss.h"

static bool IsHeadlessDriver(const char* driver)
{
    return driver && (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0);
}

static bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0];
}

bool HasDisplay()
{
    if (IsDisplayLost())
        return false;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    // An unset variable gives null, which counts as not headless.
    if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}
