/*
 * Turns screenshots and window dumps into pictures of one layout, three bytes a pixel from the top
 * row down, so that they can be compared whatever their source. The readers take the whole file as
 * bytes and answer an empty picture when the sizes do not fit. CompareScaled holds a screen
 * against a screenshot, with room for the blur of scaling. WhatMoves finds the areas that change
 * between dumps, and Cover blackens such areas in a picture.
 */
#include "tests/support/x_server/x_server_screen.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

uint32_t Byte(const std::string& bytes, size_t at)
{
    // A plain char may be signed: without the cast a byte of 255 would widen to 4294967295 and
    // spoil the values put together from it.
    return static_cast<uint8_t>(bytes[at]);
}

// The program's 24-bit screenshot; its descriptor says which row comes
uint32_t BigEndian(const std::string& bytes, size_t at)
{
    // The highest byte comes first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800.
    return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
}

uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    // Without this test the loop below would find no set bit to stop at.
    if (mask == 0)
        return 0;
    uint32_t shift = 0;
    while (((mask >> shift) & 1) == 0)
        shift++;
    // For the mask 0xFF00 the shift is 8, and the pixel 0x123456 gives 0x34. The value is not
    // stretched, so only a mask of eight bits gives the full range up to 255.
    return static_cast<uint8_t>((pixel & mask) >> shift);
}

} // namespace

std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, which both readers answer with an empty
    // picture.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// first.
Picture ReadScreenshot(const std::string& bytes)
{
    Picture picture;
    if (bytes.size() < 18)
        return picture;
    // The low byte comes first here, unlike in the window dump: 32, 3 gives 32 + 3 * 256 = 800.
    picture.width = static_cast<int32_t>(Byte(bytes, 12) | Byte(bytes, 13) << 8);
    picture.height = static_cast<int32_t>(Byte(bytes, 14) | Byte(bytes, 15) << 8);
    // The size must match exactly: 2x2 pixels need 18 + 12 = 30 bytes. This also keeps the reads
    // below inside the string.
    if (Byte(bytes, 16) != 24 || bytes.size() != 18 + static_cast<size_t>(picture.width) * picture.height * 3)
        return Picture{};
    const bool topFirst = (Byte(bytes, 17) & 0x20) != 0;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; y++)
    {
        // With the bottom row first, the top row of a picture 600 high is read from row 599.
        const int32_t row = topFirst ? y : picture.height - 1 - y;
        for (int32_t x = 0; x < picture.width; x++)
        {
            const size_t from = 18 + (static_cast<size_t>(row) * picture.width + x) * 3;
            uint8_t* to = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            // The file holds the channels in the opposite order, so the first and third change
            // places.
            to[0] = static_cast<uint8_t>(bytes[from + 2]);
            to[1] = static_cast<uint8_t>(bytes[from + 1]);
            to[2] = static_cast<uint8_t>(bytes[from]);
        }
    }
    return picture;
}

Picture ReadWindowDump(const std::string& bytes)
{
    Picture picture;
    // The fields read below end at byte 80, so none of them reaches past the string.
    if (bytes.size() < 100)
        return picture;
    const uint32_t headerSize = BigEndian(bytes, 0);
    const uint32_t lsbFirst = BigEndian(bytes, 28) == 0;
    const uint32_t bytesPerPixel = BigEndian(bytes, 44) / 8;
    const uint32_t bytesPerLine = BigEndian(bytes, 48);
    const uint32_t masks[3] = {BigEndian(bytes, 56), BigEndian(bytes, 60), BigEndian(bytes, 64)};
    const uint32_t colours = BigEndian(bytes, 76);
    picture.width = static_cast<int32_t>(BigEndian(bytes, 16));
    picture.height = static_cast<int32_t>(BigEndian(bytes, 20));
    // The pixels follow the header and a table of 12 bytes for each colour: a header of 104 bytes
    // and 256 colours put them at 104 + 3072 = 3176.
    const size_t start = headerSize + colours * 12;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytes.size() < start + bytesPerLine * picture.height)
        return Picture{};
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; y++)
    {
        for (int32_t x = 0; x < picture.width; x++)
        {
            // Rows are stepped by the dump's own line length, which may include padding: five
            // pixels of 3 bytes fill 15 bytes of a line that may be 16 long.
            const size_t at = start + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * bytesPerPixel;
            uint32_t pixel = 0;
            // Bytes 0x56, 0x34, 0x12, 0 with the lowest first, or the same bytes reversed with the
            // highest first, both give 0x123456.
            for (uint32_t i = 0; i < bytesPerPixel; i++)
                pixel |= Byte(bytes, at + i) << (lsbFirst ? 8 * i : 8 * (bytesPerPixel - 1 - i));
            uint8_t* to = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            for (int32_t c = 0; c < 3; c++)
                to[c] = Channel(pixel, masks[c]);
        }
    }
    return picture;
}

// The screen against the screenshot scaled to the given rectangle. A scaled
// screen pixel takes one source pixel beside its place or mixes those
// around it, so each channel is compared with the least and most of those.
Comparison CompareScaled(const Picture& screen, const Picture& shot, int32_t left, int32_t top, int32_t width,
                         int32_t height)
{
    Comparison result;
    // At the screenshot's own width a pixel is held against its one source pixel; otherwise
    // against the 3x3 block around it, cut at the edges.
    const int32_t reach = width == shot.width ? 0 : 1;
    for (int32_t y = 0; y < screen.height; y++)
    {
        for (int32_t x = 0; x < screen.width; x++)
        {
            const uint8_t* seen = screen.At(x, y);
            if (x < left || x >= left + width || y < top || y >= top + height)
            {
                // Outside the rectangle the screen should be black, so each pixel with any channel
                // above zero is counted.
                result.litBars += (seen[0] | seen[1] | seen[2]) != 0;
                continue;
            }
            // Multiplying before dividing keeps the fraction until the end: for a shot 640 wide
            // shown 800 wide, x 799 gives 799 * 640 / 800 = 639, the last column.
            const int32_t sx = (x - left) * shot.width / width;
            const int32_t sy = (y - top) * shot.height / height;
            uint8_t least[3] = {255, 255, 255};
            uint8_t most[3] = {0, 0, 0};
            for (int32_t py = std::max(sy - reach, 0); py <= std::min(sy + reach, shot.height - 1); py++)
            {
                for (int32_t px = std::max(sx - reach, 0); px <= std::min(sx + reach, shot.width - 1); px++)
                {
                    for (int32_t c = 0; c < 3; c++)
                    {
                        least[c] = std::min(least[c], shot.At(px, py)[c]);
                        most[c] = std::max(most[c], shot.At(px, py)[c]);
                    }
                }
            }
            bool found = true;
            // Two steps of rounding are allowed either way: with a least of 100 and a most of 120,
            // values from 98 to 122 pass.
            for (int32_t c = 0; c < 3; c++)
                found = found && seen[c] + 2 >= least[c] && seen[c] <= most[c] + 2;
            if (!found)
            {
                result.differing++;
                // These rows are the screenshot's, not the screen's.
                result.firstRow = std::min(result.firstRow, sy);
                result.lastRow = std::max(result.lastRow, sy);
            }
        }
    }
    return result;
}

// Compares the dumps with the first one, tile by tile. They must be at least as large as the
// first, since its coordinates are used for them all. A single dump is compared with itself only
// and gives no rectangles.
std::vector<ScreenRectangle> WhatMoves(const std::vector<Picture>& dumps)
{
    constexpr int32_t kTile = 32;
    std::vector<ScreenRectangle> moving;
    if (dumps.empty())
        return moving;
    const Picture& first = dumps.front();
    for (int32_t top = 0; top < first.height; top += kTile)
    {
        for (int32_t left = 0; left < first.width; left += kTile)
        {
            bool moved = false;
            for (const Picture& later : dumps)
            {
                for (int32_t y = top; y < std::min(top + kTile, first.height) && !moved; y++)
                {
                    for (int32_t x = left; x < std::min(left + kTile, first.width) && !moved; x++)
                        moved = !std::equal(first.At(x, y), first.At(x, y) + 3, later.At(x, y));
                }
            }
            // The rectangle takes in one tile more on each side: a change in the tile at 64, 64
            // gives 32 to 128 both ways, and one in the corner tile 0 to 64. Neighbouring
            // rectangles may overlap.
            if (moved)
                moving.push_back({std::max(left - kTile, 0), std::max(top - kTile, 0),
                                  std::min(left + 2 * kTile, first.width), std::min(top + 2 * kTile, first.height)});
        }
    }
    return moving;
}

// Right and bottom are the first column and row left alone. Two pictures covered with the same
// rectangles are equal there, so what moves no longer counts as a difference.
void Cover(Picture& picture, const std::vector<ScreenRectangle>& rectangles)
{
    for (const ScreenRectangle& rectangle : rectangles)
    {
        // Cut to the picture, so a rectangle reaching past its edges writes nothing outside the
        // pixels.
        for (int32_t y = std::max(rectangle.top, 0); y < std::min(rectangle.bottom, picture.height); y++)
        {
            for (int32_t x = std::max(rectangle.left, 0); x < std::min(rectangle.right, picture.width); x++)
                std::fill_n(&picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3], 3, uint8_t{0});
        }
    }
}
