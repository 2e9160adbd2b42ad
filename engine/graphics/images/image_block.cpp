/*
 * Packs a 32-bit picture into a self-describing block and unpacks it again. Encoding runs through
 * the encoder object: its constructor sizes one buffer for the four planes, repeated Encode calls
 * fill and deflate that buffer a slice at a time, and the last call weighs the lossless result
 * against a JPEG with separate alpha. The winner waits in a memory file until Write copies it out,
 * so Write succeeds only after Encode has answered true. Decoding reads the leading kind byte and
 * hands the rest to the matching reader, which checks sizes before it gives the frame any pixels.
 */
#include "engine/graphics/images/image_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_rows.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/jpeg_codec.h"

namespace {

// Pixel byte of each plane: red, green, blue, alpha.
constexpr int32_t PLANE_BYTE[4] = {2, 1, 0, 3};
constexpr uint32_t MAX_SIDE = 65535;

// Blocks from ReadZlibBlock are released with std::free, so the unique_ptr needs this deleter in
// place of its default delete[].
struct FreeBlock
{
    void operator()(uint8_t* block) const { std::free(block); }
};
using CompressedBytes = std::unique_ptr<uint8_t, FreeBlock>;

// Runs from the end backwards so that each subtraction still sees its neighbour's original value.
// The first byte stays as it is: 10, 12, 11 becomes 10, 2, 255, the last wrapping modulo 256.
void ToDifferences(uint8_t* plane, size_t count)
{
    for (size_t i = count; i-- > 1;)
        plane[i] = static_cast<uint8_t>(plane[i] - plane[i - 1]);
}

// Must run forwards, since each sum needs the neighbour already restored: 10, 2, 255 gives 10, 12
// and then 267, which wraps to 11.
void FromDifferences(uint8_t* plane, size_t count)
{
    for (size_t i = 1; i < count; i++)
        plane[i] = static_cast<uint8_t>(plane[i] + plane[i - 1]);
}

// A short read, zero or a negative side is refused; the sign is tested before the cast to
// unsigned.
bool ReadSide(CFile& file, int32_t& side)
{
    return file.Read(&side, 4) == 4 && side >= 1 && static_cast<uint32_t>(side) <= MAX_SIDE;
}

// The frame becomes a plain 32-bit frame taking the pixel block.
void TakePixels(CFrame& frame, uint8_t* pixels, int32_t width, int32_t height)
{
    frame.SetPixelData(pixels, nullptr);
    frame.SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    frame.BuildRowTable(width, true);
    frame.SetFormat(32);
}

bool DecodeLossless(CFrame& frame, CFile& file)
{
    // The planes precede the sides in the file, so their size can be checked only after both sides
    // are read: a 2 by 3 image needs exactly 24 bytes.
    uint32_t size = 0;
    CompressedBytes planes(ReadZlibBlock(file, &size));
    int32_t width, height;
    if (!planes || !ReadSide(file, width) || !ReadSide(file, height))
        return false;
    const size_t count = size_t(width) * size_t(height);
    if (size != 4 * count)
        return false;
    uint8_t* pixels = AllocatePixelBlock(4 * count);
    if (pixels == nullptr)
        return false;
    for (size_t plane = 0; plane < 4; plane++)
    {
        // Each plane is summed up on its own, then spread over every fourth byte: red value 5
        // lands at pixels[22].
        uint8_t* bytes = planes.get() + plane * count;
        FromDifferences(bytes, count);
        for (size_t i = 0; i < count; i++)
            pixels[i * 4 + static_cast<size_t>(PLANE_BYTE[plane])] = bytes[i];
    }
    TakePixels(frame, pixels, width, height);
    return true;
}

bool DecodeLossy(CFrame& frame, CFile& file)
{
    // The stored length counts its own four bytes, so it is measured from here: 104 means 100
    // bytes of JPEG. A length reaching past the end of the file is refused before the buffer is
    // sized from it.
    const int32_t start = file.Tell();
    int32_t length;
    if (file.Read(&length, 4) != 4 || length < 4 || static_cast<uint32_t>(length) > file.GetSize() - start)
        return false;
    // The JPEG is decoded from exactly its own bytes.
    std::vector<uint8_t> jpeg(static_cast<size_t>(length) - 4);
    if (file.Read(jpeg.data(), static_cast<uint32_t>(jpeg.size())) != jpeg.size())
        return false;
    CFrame colour;
    CFile jpegFile;
    jpegFile.Attach(new CMemoryStream(jpeg.data(), static_cast<uint32_t>(jpeg.size()), false), OPEN_READ);
    if (!DecodeJpegIntoFrame(colour, jpegFile))
        return false;
    uint32_t size = 0;
    CompressedBytes alpha(ReadZlibBlock(file, &size));
    // The lossy form stores no sides of its own; the decoded JPEG supplies them, and the alpha
    // plane must have one byte for each of its pixels.
    const size_t count = size_t(colour.GetWidth()) * size_t(colour.GetHeight());
    if (!alpha || size != count)
        return false;
    FromDifferences(alpha.get(), count);
    uint8_t* pixels = AllocatePixelBlock(4 * count);
    if (pixels == nullptr)
        return false;
    // The frame gets the block first so that the blit can draw the colour into it. Alpha is
    // written last, replacing whatever the blit left in the fourth bytes.
    TakePixels(frame, pixels, colour.GetWidth(), colour.GetHeight());
    frame.BlitAt(&colour, 0, 0, &GetBlitNormal());
    for (size_t i = 0; i < count; i++)
        pixels[i * 4 + 3] = alpha.get()[i];
    return true;
}

} // namespace

// Relies on the caller for a plain 32-bit frame, as rows are read in steps of four bytes without a
// check.
bool EncodeJpegWithAlpha(const CFrame& frame, CFile& file, int32_t quality)
{
    const int32_t width = frame.GetWidth(), height = frame.GetHeight();
    const size_t count = size_t(width) * size_t(height);
    // The colour goes in as stored, whatever its alpha: blending it over
    // black would darken every translucent edge once the alpha is put back.
    std::vector<uint8_t> colour(3 * count);
    std::vector<uint8_t> alpha(count);
    for (int32_t y = 0; y < height; y++)
    {
        const uint8_t* pixel = PlainFrameRow(frame, y);
        const size_t row = size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; x++, pixel += 4)
        {
            uint8_t* rgb = &colour[3 * (row + size_t(x))];
            rgb[0] = pixel[2];
            rgb[1] = pixel[1];
            rgb[2] = pixel[0];
            alpha[row + size_t(x)] = pixel[3];
        }
    }
    const int32_t start = file.Tell();
    // Holds the place of the length, known only once the JPEG is written: 1000 bytes of JPEG make
    // it 1004. The position must then return to the end of the JPEG, or the alpha block would
    // overwrite it.
    file.WriteInt(0);
    if (!EncodeJpeg(file, colour.data(), width, height, true, quality))
        return false;
    const int32_t length = file.Tell() - start;
    file.Seek(static_cast<uint32_t>(start));
    file.WriteInt(length);
    file.Seek(static_cast<uint32_t>(start + length));
    ToDifferences(alpha.data(), count);
    return WriteZlibBlock(file, alpha.data(), static_cast<uint32_t>(count), 9);
}

// The integer division decides the edge: against 10000 lossless bytes, 9299 lossy bytes give 9998
// and win, while 9300 give 10000 and lose. A lossless block of 210 bytes or fewer is always kept.
bool IsLossyBlockWorthItsLoss(uint64_t lossySize, uint64_t losslessSize)
{
    return (lossySize * 100 + 20000) / 95 < losslessSize;
}

bool EncodeImageBlock(const CFrame& frame, CFile& file, int32_t jpegQuality, bool losslessOnly)
{
    CImageBlockEncoder encoder(frame, jpegQuality, losslessOnly);
    while (!encoder.Encode())
    {
    }
    return encoder.Write(file);
}

CImageBlockEncoder::CImageBlockEncoder(const CFrame& frame, int32_t jpegQuality, bool losslessOnly)
    : m_Frame(frame)
    , m_JpegQuality(jpegQuality)
    , m_LosslessOnly(losslessOnly)
{
    // A refused frame counts as done with nothing chosen, so Encode answers true at once and Write
    // answers false.
    if (frame.GetBitsPerPixel() != 32 || !IsPlainFrameWithPixels(frame))
    {
        m_Done = true;
        return;
    }
    // Sized in full now because the writer is given the address before the bytes are filled in;
    // the vector must not be resized while the writer exists.
    m_Planes.resize(4 * size_t(frame.GetWidth()) * size_t(frame.GetHeight()));
    m_pPlanes = std::make_unique<CCompressedBlockWriter>(m_Planes.data(), static_cast<uint32_t>(m_Planes.size()), 9);
}

// The red, green, blue and alpha planes one after the other, each byte
// less the one before it in its plane: gathered from the frame a slice at a
// time, just before the slice is deflated.
void CImageBlockEncoder::GatherPlanes(size_t end)
{
    const size_t width = size_t(m_Frame.GetWidth());
    const size_t count = width * size_t(m_Frame.GetHeight());
    // Each pass covers at most the rest of one row in one plane. With a 100 by 50 frame and 5230
    // bytes gathered, it resumes in plane 1 at row 2, column 30, and takes up to 70 bytes.
    while (m_Gathered < end)
    {
        const size_t plane = m_Gathered / count;
        const size_t at = m_Gathered % count;
        const size_t y = at / width;
        const size_t x = at % width;
        const size_t stop = std::min(end - m_Gathered, width - x);
        const int32_t byte = PLANE_BYTE[plane];
        const uint8_t* pixel = PlainFrameRow(m_Frame, static_cast<int32_t>(y)) + 4 * x;
        // The predecessor comes from the frame, since the buffer already holds differences. It
        // crosses row ends but restarts at 0 for each plane, which is what FromDifferences undoes;
        // a share may therefore stop in the middle of a row.
        uint8_t previous = at == 0 ? 0
                           : x == 0 ? PlainFrameRow(m_Frame, static_cast<int32_t>(y) - 1)[4 * (width - 1) + size_t(byte)]
                                    : pixel[byte - 4];
        uint8_t* to = m_Planes.data() + m_Gathered;
        for (size_t i = 0; i < stop; i++, pixel += 4)
        {
            to[i] = static_cast<uint8_t>(pixel[byte] - previous);
            previous = pixel[byte];
        }
        m_Gathered += stop;
    }
}

CImageBlockEncoder::~CImageBlockEncoder() = default;

bool CImageBlockEncoder::Encode()
{
    if (m_Done)
        return true;
    // Gathering must come before Pack and cover the same number of bytes, or Pack would deflate
    // bytes not yet filled in. A 256 by 256 picture has 262144 plane bytes, gathered in two
    // shares.
    GatherPlanes(std::min(m_Planes.size(), m_Gathered + kPlaneBytesPerShare));
    if (m_pPlanes->Pack(kPlaneBytesPerShare))
    {
        FinishLossless();
        m_Done = true;
    }
    return m_Done;
}

// Chooses between the lossless block, now packed, and the lossy one.
bool CImageBlockEncoder::FinishLossless()
{
    CFile lossless;
    lossless.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    const bool written = lossless.WriteByte(1) == 1 && m_pPlanes->Write(lossless);
    lossless.WriteInt(m_Frame.GetWidth()).WriteInt(m_Frame.GetHeight());
    // The writer goes before the buffer it points into. Assigning an empty vector gives the memory
    // back before the JPEG attempt allocates its own planes.
    m_pPlanes.reset();
    m_Planes = std::vector<uint8_t>();
    if (!written)
        return false;
    const uint32_t losslessSize = lossless.GetSize();
    CFile lossy;
    if (!m_LosslessOnly && !GetNoLossyFrameImages())
    {
        lossy.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
        // A failed or insufficiently smaller lossy form is closed, and being open is what selects
        // it below, so a JPEG failure falls back to lossless.
        if (lossy.WriteByte(0) != 1 || !EncodeJpegWithAlpha(m_Frame, lossy, m_JpegQuality) ||
            !IsLossyBlockWorthItsLoss(lossy.GetSize(), losslessSize))
            lossy.Close();
    }
    CFile& chosen = lossy.IsOpen() ? lossy : lossless;
    const uint32_t size = chosen.GetSize();
    chosen.Seek(0);
    m_Chosen.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    return m_Chosen.Write(chosen.Map(size), size) == size;
}

bool CImageBlockEncoder::Write(CFile& file)
{
    if (!m_Done || !m_Chosen.IsOpen())
        return false;
    const uint32_t size = m_Chosen.GetSize();
    // Rewinding first lets the chosen block be written more than once.
    m_Chosen.Seek(0);
    return file.Write(m_Chosen.Map(size), size) == size;
}

bool DecodeImageBlock(CFrame& frame, CFile& file)
{
    // The old picture is dropped before anything is read, so a block that fails early leaves no
    // pixels behind.
    frame.DetachPaletteHolder();
    frame.FreePixels();
    uint8_t kind;
    if (file.Read(&kind, 1) != 1)
        return false;
    return kind != 0 ? DecodeLossless(frame, file) : DecodeLossy(frame, file);
}
