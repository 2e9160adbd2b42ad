/*
 * Encodes each added picture to JPEG at once and keeps only the compressed bytes; Finish then lays
 * out the container around them. The byte writer puts a placeholder for every chunk size and fills
 * it in when the chunk is closed, so chunks must be closed innermost first. Headers come before
 * the pictures, so the count and the largest picture are worked out up front. The offsets noted
 * while the pictures are written feed the index at the end.
 */
#include "engine/graphics/images/motion_jpeg_avi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/jpeg_codec.h"

namespace {

// Rates are stored as a fraction over this scale: 25 pictures a second is 25000 / 1000.
constexpr uint32_t kRateScale = 1000;
// The size field counts itself: the "strf" fields below add up to 40 bytes.
constexpr uint32_t kBitmapInfoBytes = 40;
// Equal in value to kKeyFrame but a flag of another field: this one goes into the main header, the
// other into each index entry.
constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kKeyFrame = 0x10;

class CRiffBytes
{
public:
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

    // Low byte first whatever the machine's byte order; bits above 16 are dropped.
    void Put16(uint32_t value)
    {
        m_Bytes.push_back(static_cast<uint8_t>(value));
        m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void Put32(uint32_t value)
    {
        Put16(value & 0xFFFF);
        Put16(value >> 16);
    }
    // The array type admits four-letter literals only; their closing zero is not written.
    void PutCode(const char (&code)[5]) { m_Bytes.insert(m_Bytes.end(), code, code + 4); }
    void PutBytes(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }

    // A chunk's code and size; the size follows from what is put before
    // EndChunk, and an odd chunk gets its pad byte there.
    size_t BeginChunk(const char (&code)[5])
    {
        PutCode(code);
        const size_t sizeAt = m_Bytes.size();
        Put32(0);
        return sizeAt;
    }
    // The list's own code follows the size and is counted in it, so an empty list has size 4.
    size_t BeginList(const char (&code)[5])
    {
        const size_t sizeAt = BeginChunk("LIST");
        PutCode(code);
        return sizeAt;
    }
    // The size leaves out the code and the size field itself. It is taken before padding: a 5-byte
    // chunk stores 5 and then gets one zero byte, which only the enclosing chunks count.
    void EndChunk(size_t sizeAt)
    {
        const size_t size = m_Bytes.size() - sizeAt - 4;
        for (size_t i = 0; i < 4; i++)
            m_Bytes[sizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
        if (size % 2 != 0)
            m_Bytes.push_back(0);
    }

private:
    std::vector<uint8_t> m_Bytes;
};

// The negated test also catches NaN; such rates, zero and negative ones become 1 picture a second.
// 29.97 gives 29970, and 0.0001 rounds to 0 and is raised to 1, so Finish never divides by zero.
uint32_t ToRateThousandths(float framesPerSecond)
{
    if (!(framesPerSecond > 0.0f))
        return kRateScale;
    const double thousandths = std::round(double(framesPerSecond) * kRateScale);
    return static_cast<uint32_t>(std::clamp(thousandths, 1.0, 1000.0 * kRateScale));
}

} // namespace

CMotionJpegAvi::CMotionJpegAvi(int32_t width, int32_t height, float framesPerSecond, int32_t jpegQuality)
    : m_Width(width)
    , m_Height(height)
    , m_RateThousandths(ToRateThousandths(framesPerSecond))
    , m_JpegQuality(jpegQuality)
{
}

// A failure leaves the pictures added so far unchanged. The fallback must be allowed, since
// EncodeJpegExternal writes nothing without it.
bool CMotionJpegAvi::AddPicture(CFrame& picture)
{
    if (picture.GetWidth() != m_Width || picture.GetHeight() != m_Height)
        return false;
    CMemoryStream* bytes = new CMemoryStream;
    CFile file;
    if (!file.Attach(bytes, OPEN_WRITE | OPEN_CREATE) || !EncodeJpegExternal(picture, file, m_JpegQuality, true))
        return false;
    // Copied while the file that holds the stream is still in scope.
    m_Pictures.emplace_back(bytes->GetData(), bytes->GetData() + bytes->GetSize());
    return true;
}

// Changes no member, so more pictures may be added and the file built again.
std::vector<uint8_t> CMotionJpegAvi::Finish() const
{
    const uint32_t count = GetPictureCount();
    const auto width = static_cast<uint32_t>(m_Width), height = static_cast<uint32_t>(m_Height);
    size_t largest = 0;
    for (const std::vector<uint8_t>& picture : m_Pictures)
        largest = std::max(largest, picture.size());
    const auto buffer = static_cast<uint32_t>(largest);
    // At 25000 thousandths this gives 1e9 / 25000 = 40000 microseconds.
    const auto microsecondsPerPicture =
        static_cast<uint32_t>(std::llround(1e6 * kRateScale / double(m_RateThousandths)));

    CRiffBytes riff;
    const size_t file = riff.BeginChunk("RIFF");
    riff.PutCode("AVI ");
    const size_t headers = riff.BeginList("hdrl");
    const size_t main = riff.BeginChunk("avih");
    riff.Put32(microsecondsPerPicture);
    // Peak bytes a second, as if every picture were the largest: 50000 bytes at 25 a second make
    // 1250000. The 64-bit product cannot wrap before it is capped.
    riff.Put32(static_cast<uint32_t>(std::min<uint64_t>(uint64_t(buffer) * m_RateThousandths / kRateScale,
                                                        UINT32_MAX)));
    riff.Put32(0);  // padding granularity
    riff.Put32(kHasIndex);
    riff.Put32(count);
    riff.Put32(0);  // initial frames
    riff.Put32(1);  // streams
    riff.Put32(buffer);
    riff.Put32(width);
    riff.Put32(height);
    for (int i = 0; i < 4; i++)
        riff.Put32(0);
    riff.EndChunk(main);

    const size_t stream = riff.BeginList("strl");
    const size_t streamHeader = riff.BeginChunk("strh");
    riff.PutCode("vids");
    riff.PutCode("MJPG");
    riff.Put32(0);  // flags
    riff.Put32(0);  // priority and language
    riff.Put32(0);  // initial frames
    // Scale first, then rate: the player divides the second by the first.
    riff.Put32(kRateScale);
    riff.Put32(m_RateThousandths);
    riff.Put32(0);  // start
    riff.Put32(count);
    riff.Put32(buffer);
    riff.Put32(UINT32_MAX);  // quality: the player's default
    riff.Put32(0);           // sample size: pictures vary
    riff.Put16(0);
    riff.Put16(0);
    riff.Put16(width);
    riff.Put16(height);
    riff.EndChunk(streamHeader);
    const size_t format = riff.BeginChunk("strf");
    riff.Put32(kBitmapInfoBytes);
    riff.Put32(width);
    riff.Put32(height);
    riff.Put16(1);   // planes
    riff.Put16(24);  // bits per pixel once decoded
    riff.PutCode("MJPG");
    riff.Put32(width * height * 3);
    for (int i = 0; i < 4; i++)
        riff.Put32(0);
    riff.EndChunk(format);
    riff.EndChunk(stream);
    riff.EndChunk(headers);

    // Index offsets count from the "movi" code of the list.
    const size_t movie = riff.BeginList("movi");
    // BeginList returns the place of the size field; the code follows 4 bytes later.
    const size_t movieCode = movie + 4;
    std::vector<uint32_t> offsets;
    for (const std::vector<uint8_t>& picture : m_Pictures)
    {
        // Noted before the chunk begins, so it points at the chunk's code. The first offset is 4;
        // after a 5-byte picture (8 + 5 + 1 pad) the next is 18.
        offsets.push_back(static_cast<uint32_t>(riff.Bytes().size() - movieCode));
        const size_t chunk = riff.BeginChunk("00dc");
        riff.PutBytes(picture);
        riff.EndChunk(chunk);
    }
    riff.EndChunk(movie);

    const size_t index = riff.BeginChunk("idx1");
    for (uint32_t i = 0; i < count; i++)
    {
        riff.PutCode("00dc");
        riff.Put32(kKeyFrame);
        riff.Put32(offsets[i]);
        // The picture's own size, without the pad byte, matching its chunk's size field.
        riff.Put32(static_cast<uint32_t>(m_Pictures[i].size()));
    }
    riff.EndChunk(index);
    riff.EndChunk(file);
    // Bytes() returns a reference, so without the move the whole file would be copied.
    return std::move(riff.Bytes());
}
