/*
 * Saves the display's last presented picture one row at a time, widening each row into a single
 * reused three-byte-a-pixel buffer and writing it after a fixed header. The first short write ends
 * the loop.
 */
#include "engine/graphics/images/screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/files/file.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/platform/display/display_device.h"

namespace {

constexpr uint32_t HEADER_BYTES = 18;
constexpr uint8_t TRUE_COLOUR_IMAGE = 2;
constexpr uint8_t TOP_ROW_FIRST = 0x20;

// Blue, green, red of each pixel of a row.
void WidenRow(const uint8_t* row, const DisplayPicture& picture, uint8_t* out)
{
    for (int32_t x = 0; x < picture.width; x++, out += 3)
    {
        if (picture.bitsPerPixel == 16)
        {
            uint16_t value;
            std::memcpy(&value, row + 2 * x, 2);
            if (picture.fiveFiveFive)
            {
                out[0] = Expand5To8[value & 31];
                out[1] = Expand5To8[(value >> 5) & 31];
                // The mask drops bit 15, which holds no colour here.
                out[2] = Expand5To8[(value >> 10) & 31];
            }
            else
            {
                out[0] = Expand5To8[value & 31];
                out[1] = Expand6To8[(value >> 5) & 63];
                // Needs no mask: 0xF81F >> 11 leaves 31.
                out[2] = Expand5To8[value >> 11];
            }
        }
        else
        {
            // Steps by the full pixel size but copies three bytes, dropping a 32-bit pixel's
            // fourth.
            std::memcpy(out, row + static_cast<size_t>(x) * static_cast<size_t>(picture.bitsPerPixel / 8), 3);
        }
    }
}

} // namespace

bool SaveScreenshot(const char* path)
{
    DisplayPicture picture;
    // Checked before opening, so having no picture leaves the file untouched.
    if (!GetDisplayDevice().GetLastPresented(picture))
        return false;
    CFile file;
    if (!file.Open(path, OPEN_WRITE | OPEN_CREATE | OPEN_NAME_UNCHANGED | OPEN_CREATE_FOLDERS))
        return false;
    // Zeros mean no ID text and no colour map, so pixels follow directly.
    uint8_t header[HEADER_BYTES] = {};
    header[2] = TRUE_COLOUR_IMAGE;
    // Low byte first: 1920 (0x0780) is stored as 0x80, 0x07.
    header[12] = static_cast<uint8_t>(picture.width);
    header[13] = static_cast<uint8_t>(picture.width >> 8);
    header[14] = static_cast<uint8_t>(picture.height);
    header[15] = static_cast<uint8_t>(picture.height >> 8);
    header[16] = 24;
    header[17] = TOP_ROW_FIRST;
    bool written = file.Write(header, HEADER_BYTES) == HEADER_BYTES;
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
    for (int32_t y = 0; y < picture.height && written; y++)
    {
        WidenRow(picture.pixels + static_cast<size_t>(y) * static_cast<size_t>(picture.pitch), picture, row.data());
        written = file.Write(row.data(), static_cast<uint32_t>(row.size())) == row.size();
    }
    // Close comes first so that it runs even after a failed write.
    return file.Close() && written;
}
