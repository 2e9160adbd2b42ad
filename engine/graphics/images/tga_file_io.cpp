#include "engine/graphics/images/tga_file_io.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/files/data_file_save.h"
#include "engine/core/files/file.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_rows.h"
#include "engine/graphics/images/image_pixel_limit.h"
#include "engine/graphics/formats/nearest_colour_map.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/row_packing_565.h"

VP_IMPLEMENT_CLASS(CTGAFileIO, CFrameImageIO, 1.0f)

void CTGAFileIO::RegisterProperties(CClassInfo*)
{
}

CTGAFileIO::CTGAFileIO()
{
    ConstructProperties(SGetClassInfo());
}

CTGAFileIO::~CTGAFileIO()
{
    DestroyProperties(SGetClassInfo());
}

namespace {

constexpr uint8_t TGA_TRUE_COLOR = 2;
constexpr uint8_t TGA_MAPPED_RUN_LENGTH = 9;
constexpr uint8_t TGA_TRUE_COLOR_RUN_LENGTH = 10;
constexpr uint8_t TGA_TOP_FIRST = 0x20;

uint16_t Word(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void PutWord(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

[[noreturn]] void ReportCorrupt(const char* path, int32_t row)
{
    CString text;
    FormatNotice(text, {CFileNameView(path)}, "The TGA you loaded '%s' is corrupt (line %d).", kFileNamePlace, row);
    ShowErrorReport(CString("FATAL ERROR"), text);
    ExitAfterFatalError();
}

// Decodes one row's packets into out (width pixels); answers the position
// after them. Packets that cross the row or run past the data are fatal.
uint32_t DecodeTgaRleRow(uint8_t* out, const uint8_t* bytes, uint32_t at, uint32_t size, int32_t width,
                         uint32_t pixelBytes, const char* path, int32_t row)
{
    int32_t x = 0;
    while (x < width)
    {
        if (at >= size)
            ReportCorrupt(path, row);
        const uint8_t header = bytes[at++];
        const int32_t count = (header & 0x7F) + 1;
        if (x + count > width)
            ReportCorrupt(path, row);
        const uint32_t stored = (header & 0x80) ? pixelBytes : pixelBytes * static_cast<uint32_t>(count);
        if (size - at < stored)
            ReportCorrupt(path, row);
        if (header & 0x80)
            for (int32_t i = 0; i < count; i++)
                std::memcpy(out + static_cast<size_t>(x + i) * pixelBytes, bytes + at, pixelBytes);
        else
            std::memcpy(out + static_cast<size_t>(x) * pixelBytes, bytes + at, stored);
        at += stored;
        x += count;
    }
    return at;
}

#if defined(__SSE2__)

// Four pixels a step: the 16 bytes from the first pixel on are shifted so
// that each pixel's three bytes start a 32-bit lane, the fourth byte is
// cleared, and every lane that is not black gets an opaque alpha. The
// last load reaches 4 bytes past the fourth pixel, so the step stops while
// two more pixels follow.
int32_t WidenFoursTo32(const uint8_t* from, uint8_t* to, int32_t width)
{
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    int32_t x = 0;
    for (; x + 6 <= width; x += 4)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * x));
        const __m128i firstTwo = _mm_unpacklo_epi32(bytes, _mm_srli_si128(bytes, 3));
        const __m128i lastTwo = _mm_unpacklo_epi32(_mm_srli_si128(bytes, 6), _mm_srli_si128(bytes, 9));
        const __m128i pixels = _mm_and_si128(_mm_unpacklo_epi64(firstTwo, lastTwo), colour);
        const __m128i black = _mm_cmpeq_epi32(pixels, _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * x), _mm_or_si128(pixels, _mm_andnot_si128(black, opaque)));
    }
    return x;
}

#endif

// Three-byte file pixels into four-byte frame pixels: opaque, except black,
// which the game draws as see-through. Past the vector steps each pixel is
// read as one unaligned 32-bit word whose top byte belongs to the next
// pixel and is replaced; the last pixel has no next one, so it is read byte
// by byte.
void WidenRowTo32(const uint8_t* from, uint8_t* to, int32_t width)
{
    int32_t x = 0;
#if defined(__SSE2__)
    x = WidenFoursTo32(from, to, width);
#endif
    for (; x + 1 < width; x++)
    {
        uint32_t pixel;
        std::memcpy(&pixel, from + 3 * x, 4);
        pixel &= 0xFFFFFFu;
        pixel |= pixel != 0 ? 0xFF000000u : 0u;
        std::memcpy(to + 4 * x, &pixel, 4);
    }
    for (; x < width; x++)
    {
        const uint32_t colour = uint32_t{from[3 * x]} | uint32_t{from[3 * x + 1]} << 8 | uint32_t{from[3 * x + 2]} << 16;
        const uint32_t pixel = colour | (colour != 0 ? 0xFF000000u : 0u);
        std::memcpy(to + 4 * x, &pixel, 4);
    }
}

// One file row (3 or 4 bytes a pixel) into the frame's row at its depth;
// 8 bits take the nearest entries from 1 on of the game palette. A file
// pixel of the frame's own size is the frame's pixel: the row is copied.
void ConvertRow(const uint8_t* from, uint32_t pixelBytes, uint8_t* to, int32_t bits, int32_t width,
                CNearestColourMap* nearest)
{
    if (bits == 16)
        return PackRowTo565(from, static_cast<int32_t>(pixelBytes), to, width);
    if (static_cast<uint32_t>(bits) == pixelBytes * 8)
    {
        std::memcpy(to, from, static_cast<size_t>(width) * pixelBytes);
        return;
    }
    if (bits == 32)
        return WidenRowTo32(from, to, width);
    for (int32_t x = 0; x < width; x++, from += pixelBytes)
    {
        if (bits == 24)
            std::memcpy(to + x * 3, from, 3);
        else
            to[x] = from[0] == 0 && from[1] == 0 && from[2] == 0 ? 0 : nearest->Find(from[2], from[1], from[0]);
    }
}

// Owned plain pixels laid out row after row can take the image in place;
// run-length or borrowed pixels never can.
bool CanReusePixels(const CFrame& frame, uint32_t width, uint32_t height)
{
    return IsPlainFrameWithPixels(frame) && (frame.GetFormat() & FRAME_BORROWED_PIXELS) == 0 &&
           frame.GetPitch() == frame.GetWidth() && uint64_t(frame.GetWidth()) * uint64_t(frame.GetHeight()) ==
                                                      uint64_t{width} * height;
}

} // namespace

bool ParseTgaHeader(const uint8_t* bytes, uint32_t size, TgaHeader& header)
{
    if (size < TGA_HEADER_BYTES)
        return false;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.firstColorMapEntry = Word(bytes + 3);
    header.colorMapLength = Word(bytes + 5);
    header.colorMapEntryBits = bytes[7];
    header.originX = Word(bytes + 8);
    header.originY = Word(bytes + 10);
    header.width = Word(bytes + 12);
    header.height = Word(bytes + 14);
    header.pixelBits = bytes[16];
    header.descriptor = bytes[17];
    return header.colorMapType == 0 &&
           (header.imageType == TGA_TRUE_COLOR || header.imageType == TGA_TRUE_COLOR_RUN_LENGTH) &&
           (header.pixelBits == 24 || header.pixelBits == 32) && IsWithinImagePixelLimit(header.width, header.height);
}

int32_t CTGAFileIO::GetDataBitDepth(const uint8_t* bytes, uint32_t size)
{
    TgaHeader header;
    return ParseTgaHeader(bytes, size, header) ? header.pixelBits : 0;
}

CString CTGAFileIO::DescribeRefusal(const uint8_t* bytes, uint32_t size)
{
    constexpr const char* kWhatIsRead = "; the game reads TGA pictures in true colour of 24 or 32 bits a pixel, "
                                        "plain or run-length: save it as one of those";
    CString why;
    TgaHeader header;
    if (ParseTgaHeader(bytes, size, header))
        return why;
    if (size < TGA_HEADER_BYTES)
        why = "it ends before its TGA header does";
    else if (header.imageType == 3 || header.imageType == 11)
        why.Format("it is a grey TGA of %u bits a pixel%s", static_cast<unsigned>(header.pixelBits), kWhatIsRead);
    else if (header.colorMapType != 0 || header.imageType == 1 || header.imageType == TGA_MAPPED_RUN_LENGTH)
        why.Format("it is a TGA with a colour map%s", kWhatIsRead);
    else if (header.imageType != TGA_TRUE_COLOR && header.imageType != TGA_TRUE_COLOR_RUN_LENGTH)
        why = "it is not a TGA picture (its header names no kind of picture the format has)";
    else if (header.pixelBits != 24 && header.pixelBits != 32)
        why.Format("it is a TGA of %u bits a pixel%s", static_cast<unsigned>(header.pixelBits), kWhatIsRead);
    else
        why.Format("at %u x %u pixels it is larger than the game shows", static_cast<unsigned>(header.width),
                   static_cast<unsigned>(header.height));
    return why;
}

bool CTGAFileIO::NeedsRewrite(const char* path, uint32_t flags)
{
    uint8_t bytes[TGA_HEADER_BYTES];
    CFile file;
    if (!file.Open(path, flags | OPEN_READ))
        return true;
    const uint32_t size = file.Read(bytes, TGA_HEADER_BYTES);
    TgaHeader header;
    return !ParseTgaHeader(bytes, size, header) || header.imageType != TGA_TRUE_COLOR_RUN_LENGTH;
}

int32_t CTGAFileIO::Read(CFrame& frame, const uint8_t* bytes, uint32_t size, const char* path, int32_t bitDepth)
{
    TgaHeader header;
    if (!ParseTgaHeader(bytes, size, header) || header.width == 0 || header.height == 0)
        return 0;
    const int32_t width = header.width, height = header.height;
    if (!CanReusePixels(frame, header.width, header.height))
    {
        frame.FreePixels();
        if (frame.AllocatePixels(header.width, header.height, bitDepth) == 0)
            return 0;
    }
    frame.SetSize(header.width, header.height);
    frame.BuildRowTable(width, true);
    const int32_t bits = frame.GetBitsPerPixel();
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return 0;

    const uint32_t pixelBytes = header.pixelBits / 8u;
    const uint32_t rowBytes = pixelBytes * header.width;
    std::vector<uint8_t> decoded(header.imageType == TGA_TRUE_COLOR_RUN_LENGTH ? rowBytes : 0);
    std::unique_ptr<CNearestColourMap> nearest(bits == 8 ? new CNearestColourMap(GamePalette, 1, 256) : nullptr);
    uint32_t at = TGA_HEADER_BYTES + header.idLength;
    for (int32_t i = 0; i < height; i++)
    {
        const int32_t row = (header.descriptor & TGA_TOP_FIRST) ? i : height - 1 - i;
        const uint8_t* source;
        if (header.imageType == TGA_TRUE_COLOR_RUN_LENGTH)
        {
            at = DecodeTgaRleRow(decoded.data(), bytes, at, size, width, pixelBytes, path, row);
            source = decoded.data();
        }
        else
        {
            if (at > size || size - at < rowBytes)
                ReportCorrupt(path, row);
            source = bytes + at;
            at += rowBytes;
        }
        ConvertRow(source, pixelBytes, PlainFrameRow(frame, row), bits, width, nearest.get());
    }
    return width;
}

// The packets are written into room made for the most a row may take (a
// count byte for every pixel beside its bytes) and the room left over is
// given back; a pixel's few bytes are compared and stored one by one: in
// the sanitizer build a library call on each was a checked call and most
// of the time of writing a picture.
void EncodeTgaRow(const uint8_t* row, int32_t width, int32_t bytesPerPixel, std::vector<uint8_t>& output)
{
    const size_t n = static_cast<size_t>(bytesPerPixel);
    auto same = [&](int32_t a, int32_t b) {
        for (size_t i = 0; i < n; i++)
            if (row[static_cast<size_t>(a) * n + i] != row[static_cast<size_t>(b) * n + i])
                return false;
        return true;
    };
    const size_t start = output.size();
    output.resize(start + static_cast<size_t>(width) * (n + 1));
    uint8_t* out = output.data() + start;
    auto put = [&out, row, n](uint8_t count, int32_t first, int32_t pixels) {
        *out++ = count;
        const uint8_t* from = row + static_cast<size_t>(first) * n;
        for (size_t i = 0; i < static_cast<size_t>(pixels) * n; i++)
            *out++ = from[i];
    };
    // Colour-mapped rows only run from three equal indexes, and their raw
    // packets take whatever follows.
    const int32_t leastRepeats = bytesPerPixel == 1 ? 2 : 1;
    int32_t p = 0;
    while (p < width)
    {
        const int32_t most = std::min(127, width - p - 1);
        int32_t repeats = 0;
        while (repeats < most && same(p, p + repeats + 1))
            repeats++;
        if (repeats >= leastRepeats)
        {
            put(static_cast<uint8_t>(0x80 | repeats), p, 1);
            p += repeats + 1;
            continue;
        }
        int32_t count = 1;
        if (bytesPerPixel == 1)
            count = std::max(most, 1);
        else
            while (count < most && !same(p + count - 1, p + count))
                count++;
        put(static_cast<uint8_t>(count - 1), p, count);
        p += count;
    }
    output.resize(static_cast<size_t>(out - output.data()));
}

bool CTGAFileIO::Write(CFrame& frame, const char* path, uint32_t flags)
{
    return static_cast<bool>(Store(frame, path, flags));
}

SaveResult CTGAFileIO::Store(CFrame& frame, CSystemBytes path, uint32_t flags)
{
    const int32_t width = frame.GetWidth(), height = frame.GetHeight();
    if (frame.GetBitsPerPixel() == 16 || IsRunLengthFormat(frame.GetFormat()))
    {
        // Drawn into a plain frame with its upper-left corner at (0, 0); a
        // 16-bit frame is written as 24 bits.
        CFrame plain;
        plain.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                     frame.GetBitsPerPixel() == 16 ? 24 : frame.GetBitsPerPixel());
        if (plain.GetPixels() == nullptr)
            return SaveResult::Failed(0);
        plain.BlitAt(&frame, -frame.GetUpperLeftXOffset(), -frame.GetUpperLeftYOffset(), &GetBlitNormal());
        return Store(plain, path, flags);
    }
    const int32_t bits = frame.GetBitsPerPixel();
    if (frame.GetPixels() == nullptr || width == 0 || height == 0 || (bits != 8 && bits != 24 && bits != 32))
        return SaveResult::Failed(0);

    std::vector<uint8_t> file(TGA_HEADER_BYTES, 0);
    const bool mapped = bits == 8;
    // Room for the most the rows may take, made once.
    file.reserve(TGA_HEADER_BYTES + 3 * 256 +
                 static_cast<size_t>(height) * static_cast<size_t>(width) * static_cast<size_t>(bits / 8 + 1));
    file[1] = mapped ? 1 : 0;
    file[2] = mapped ? TGA_MAPPED_RUN_LENGTH : TGA_TRUE_COLOR_RUN_LENGTH;
    PutWord(&file[5], mapped ? 256 : 0);
    file[7] = mapped ? 24 : 0;
    PutWord(&file[12], static_cast<uint32_t>(width));
    PutWord(&file[14], static_cast<uint32_t>(height));
    file[16] = static_cast<uint8_t>(bits);
    // No frame keeps a palette for its file: 8-bit files carry a grey ramp.
    if (mapped)
        for (int32_t i = 0; i < 256; i++)
            file.insert(file.end(), 3, static_cast<uint8_t>(i));
    for (int32_t y = height - 1; y >= 0; y--)
        EncodeTgaRow(PlainFrameRow(frame, y), width, bits / 8, file);
    return StoreDataFile(path, flags, file.data(), static_cast<uint32_t>(file.size()));
}
