/*
 * Reads a numbered screenshot, returns the checksum of one window's part and keeps the file when
 * that differs from the expected value. The mismatch itself is not reported as a failure here;
 * that is left to the caller.
 */
#include "tests/support/pictures/window_shot_crc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/pictures/kept_pictures.h"
#include "tests/support/pictures/screen_shot_pixels.h"
#include "tests/support/sessions/game_session_driver.h"

uint32_t WindowShotCrc(CGameSessionDriver& session, int32_t number, const CRect& window, uint32_t expected,
                       const char* keptPrefix)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Vantrell Screen Shot %02d.TGA", number);
    const std::string bytes = session.ReadFile(name);
    EXPECT_GT(bytes.size(), 18u) << name;
    // EXPECT_GT lets the function go on, so this return keeps a missing header from being decoded.
    if (bytes.size() <= 18u)
        return 0;
    const uint32_t crc = ScreenShotRectCrc(bytes, window);
    if (crc != expected)
    {
        KeepPictureBytes(keptPrefix + std::string(name), bytes);
    }
    return crc;
}
