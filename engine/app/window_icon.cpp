/*
 * Reads a small TGA from a data file and sets it as the main window's icon. ShowWindowIcon loads
 * the bytes, DecodeWindowIcon checks them and puts the rows in top-to-bottom order, and the pixels
 * reach the window only when both succeed.
 */
#include "engine/app/window_icon.h"

#include <cstring>

#include "engine/core/files/file.h"
#include "engine/core/program/main_window.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/platform/display/window_placement.h"

namespace {

constexpr uint8_t kPlainTrueColour = 2;
constexpr uint8_t kTopRowFirst = 0x20;
constexpr int32_t kLargestIconSide = 256;
constexpr size_t kBytesPerPixel = 4;

} // namespace

bool DecodeWindowIcon(const uint8_t* bytes, size_t size, std::vector<uint8_t>& pixels, int32_t& width,
                      int32_t& height)
{
    TgaHeader header;
    // The parser takes a 32-bit size, so a larger one is refused before the cast.
    if (bytes == nullptr || size > UINT32_MAX || !ParseTgaHeader(bytes, static_cast<uint32_t>(size), header))
        return false;
    if (header.imageType != kPlainTrueColour || header.pixelBits != 32 || header.width == 0 || header.height == 0 ||
        header.width > kLargestIconSide || header.height > kLargestIconSide)
        return false;
    const size_t rowBytes = header.width * kBytesPerPixel;
    const size_t start = TGA_HEADER_BYTES + header.idLength;
    // A 32 x 32 picture needs 128 x 32 = 4096 bytes after the header and id field. The first test
    // keeps the subtraction from wrapping.
    if (size < start || size - start < rowBytes * header.height)
        return false;
    std::vector<uint8_t> decoded(rowBytes * header.height);
    const bool topFirst = (header.descriptor & kTopRowFirst) != 0;
    for (size_t row = 0; row < header.height; row++)
    {
        // In a bottom-first file of 32 rows, output row 0 comes from stored row 31.
        const size_t from = topFirst ? row : header.height - 1 - row;
        std::memcpy(&decoded[row * rowBytes], bytes + start + from * rowBytes, rowBytes);
    }
    pixels.swap(decoded);
    width = header.width;
    height = header.height;
    return true;
}

bool ShowWindowIcon(const char* dataName)
{
    CFile file;
    if (GetMainWindow() == nullptr || !file.Open(dataName, OPEN_READ | OPEN_NO_REPORT))
        return false;
    // Read a little past the largest icon's size: a longer file is not one.
    std::vector<uint8_t> bytes(TGA_HEADER_BYTES + 255 + kLargestIconSide * kLargestIconSide * kBytesPerPixel + 1);
    // Shrunk to the bytes really read, so the decoder's size checks do not count the buffer's
    // zeros.
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    return DecodeWindowIcon(bytes.data(), bytes.size(), pixels, width, height) &&
           SetWindowIcon(GetMainWindow(), pixels.data(), width, height);
}
