#include <zlib.h>

#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "content/images/emblem.h"
#include "content/images/picture.h"

// The game's icon: the maker's emblem, a ring around a diamond, on a dark
// rounded plate. The program shows "Data/Icon.TGA" on its window;
// an install hands the desktop the PNG files of "Icons/<size>/" (the icon
// theme's sizes, 48 x 48 the one every theme must have) and the scalable
// SVG of "Icons/scalable/", which lie beside "Data/" and are not game data.
namespace {

const int32_t kWindowIconSize = 64;
const int32_t kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
const char* const kDesktopIconName = "vantrell-pellucine";

CPicture DrawIcon(int32_t size)
{
    CPicture picture(size, size);
    DrawEmblem(picture, 0.0, 0.0, size);
    return picture;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t typeStart = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + typeStart, static_cast<uInt>(png.size() - typeStart));
    AppendBigEndian(png, static_cast<uint32_t>(crc));
}

// An 8-bit RGBA PNG, every row unfiltered: the desktop reads PNG only.
std::vector<uint8_t> EncodePng(const CPicture& picture)
{
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const std::vector<uint8_t>& bgra = picture.GetBytes();
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < height; y++)
    {
        rows.push_back(0);
        for (int32_t x = 0; x < width; x++)
        {
            const uint8_t* pixel = &bgra[static_cast<size_t>(y * width + x) * 4];
            rows.insert(rows.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

// A plain (not run-length) 32-bit TGA stored top row first: the window
// icon's reader takes this form only.
std::vector<uint8_t> EncodePlainTga(const CPicture& picture)
{
    const uint16_t width = static_cast<uint16_t>(picture.GetWidth());
    const uint16_t height = static_cast<uint16_t>(picture.GetHeight());
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 32, 0x28};
    tga.insert(tga.end(), picture.GetBytes().begin(), picture.GetBytes().end());
    return tga;
}

void MakeGameIcon(CContentTree& tree, const char* item)
{
    tree.Add(std::string("Data/") + item, EncodePlainTga(DrawIcon(kWindowIconSize)), item);
    for (int32_t size : kDesktopIconSizes)
    {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        tree.Add("Icons/" + folder + "/" + kDesktopIconName + ".png", EncodePng(DrawIcon(size)), item);
    }
    tree.Add(std::string("Icons/scalable/") + kDesktopIconName + ".svg", EmblemSvg(), item);
}

} // namespace

static CContentItemRegistration s_GameIcon("Icon.TGA", MakeGameIcon);
