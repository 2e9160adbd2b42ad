/*
 * Builds WAVE and Ogg Vorbis files in memory, opens them through the sound readers and compares
 * the decoded samples, sizes and positions with known values. Most tests write the bytes to a
 * temporary file and let OpenSoundReader choose the reader; the Vorbis tests that need their own
 * file object open CVorbisReader directly. Sizes, seeks and positions are in bytes of decoded
 * sound, not of the stored data. Malformed input must either be refused at opening or be cut to
 * what the file holds. The last tests check the weighted blend used when a track is read into a
 * buffer that already holds sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/sound/sound_reader.h"
#include "engine/app/sound/vorbis_reader.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/sound_fixtures.h"

namespace {

class SoundReaderTest : public testing::Test
{
protected:
    // Returns null when the file is refused, which the tests for bad input rely on. The counter
    // gives each call its own file, so a test can hold several readers open without overwriting
    // one's data.
    std::unique_ptr<CSoundReader> Open(const std::string& bytes)
    {
        const std::string name = "sound" + std::to_string(m_Count++);
        m_Folder.WriteFile(name, bytes);
        return std::unique_ptr<CSoundReader>(OpenSoundReader((m_Folder.Path() + name).c_str(), OPEN_NAME_UNCHANGED));
    }

    // Returns only the samples that were delivered, so asking for more than is left gives the rest
    // and an empty vector means the end. The byte count must be even, because the buffer holds
    // bytes / 2 samples while Read gets the full count.
    static std::vector<int16_t> ReadSamples(CSoundReader& reader, uint32_t bytes)
    {
        std::vector<int16_t> samples(bytes / 2);
        const uint32_t got = reader.Read(samples.data(), bytes);
        samples.resize(got / 2);
        return samples;
    }

    ScopedTempFolder m_Folder;
    int m_Count = 0;
};

std::string Chunk16(std::initializer_list<int16_t> samples)
{
    return Samples16(std::vector<int16_t>(samples));
}

TEST_F(SoundReaderTest, SixteenBitPcmReadsItsSamplesAndFormat)
{
    auto reader = Open(PcmWave(2, 22050, 16, Chunk16({1, -2, 300, -400})));
    ASSERT_TRUE(reader);
    CWaveFormat format;
    reader->GetFormat(format);
    EXPECT_EQ(format.formatTag, kWaveFormatPcm);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 22050u);
    EXPECT_EQ(format.blockAlign, 4);
    // A frame is 2 channels of 2 bytes, so 4 bytes, and 22050 frames a second give 88200 bytes.
    EXPECT_EQ(format.avgBytesPerSec, 88200u);
    EXPECT_EQ(reader->GetTotalBytes(), 8u);
    // The request is larger than the 8 bytes of data, so the read must stop at the end of the
    // data.
    EXPECT_EQ(ReadSamples(*reader, 100), (std::vector<int16_t>{1, -2, 300, -400}));
}

// Chunk orders and sizes that still open, and what they read.
TEST_F(SoundReaderTest, ChunkWalkFindsFormatAndDataInAnyOrder)
{
    // The format can come after the data, so the reader has to walk the chunks before it can
    // interpret any samples.
    const std::string format = FormatBody(1, 1, 8000, 16);
    const std::string data = Chunk16({7, 8, 9});
    struct Case
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"data before fmt", BuildWave({{"data", data}, {"fmt ", format}})},
        {"odd LIST before data", BuildWave({{"fmt ", format}, {"LIST", "abc"}, {"data", data}})},
        {"fact and an odd chunk after data", BuildWave({{"fmt ", format}, {"data", data}, {"junk", "x"}})},
    };
    for (const Case& c : cases)
    {
        auto reader = Open(c.file);
        ASSERT_TRUE(reader) << c.what;
        EXPECT_EQ(ReadSamples(*reader, 100), (std::vector<int16_t>{7, 8, 9})) << c.what;
    }
}

// The samples take 4 bytes but the header claims 4096, and the total must follow the file and not
// the header.
TEST_F(SoundReaderTest, DataSizeBeyondTheFileIsCutToTheFile)
{
    std::string file = PcmWave(1, 8000, 16, Chunk16({5, 6}));
    // The data size is the last field before the samples.
    const size_t sizeAt = file.size() - 4 - 4;
    // The size is little-endian: writing 00 10 over its low bytes turns 4 into 0x1000, which is
    // 4096.
    file[sizeAt] = '\x00';
    file[sizeAt + 1] = '\x10';
    auto reader = Open(file);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetTotalBytes(), 4u);
    EXPECT_EQ(ReadSamples(*reader, 4096), (std::vector<int16_t>{5, 6}));
}

TEST_F(SoundReaderTest, RiffSizeBeyondTheFileEndsTheWalkAtTheFileEnd)
{
    const std::string file = BuildWave({{"fmt ", FormatBody(1, 1, 8000, 16)}}, 1000);
    // The RIFF header takes 12 bytes and the fmt chunk 8 + 16, so the file ends at 36, far short
    // of the stated 1000. With no data chunk found by then, opening fails.
    ASSERT_EQ(file.size(), 36u);
    EXPECT_FALSE(Open(file));
}

// Every row is paired with the same data chunk, so the format alone causes the refusal. Block
// sizes must leave room for content: a mono IMA header takes 4 bytes, and a stereo Microsoft ADPCM
// header takes 14, more than the 10 given.
TEST_F(SoundReaderTest, FormatFieldsOutsideWhatPlaysAreRefused)
{
    struct Case
    {
        const char* what;
        std::string format;
    } cases[] = {
        {"no channels", FormatBody(1, 0, 8000, 16, 2)},
        {"three channels", FormatBody(1, 3, 8000, 16)},
        {"rate 0", FormatBody(1, 1, 0, 16)},
        {"rate 300000", FormatBody(1, 1, 300000, 16)},
        {"12 bits", FormatBody(1, 1, 8000, 12, 2)},
        {"block align 3 for 16-bit mono", FormatBody(1, 1, 8000, 16, 3)},
        {"IMA ADPCM of 8 bits", FormatBody(0x11, 1, 8000, 8, 36)},
        {"IMA ADPCM block of its header only", FormatBody(0x11, 1, 8000, 4, 4)},
        {"MS ADPCM block shorter than its header", FormatBody(2, 2, 8000, 4, 10)},
        {"mu-law block align 2 for mono", FormatBody(7, 1, 8000, 8, 2)},
        {"an unknown tag", FormatBody(0x55, 1, 8000, 16)},
        {"fmt shorter than its fields", "\x01\x00\x01\x00"},
    };
    // Opening must already fail here; no row gets as far as reading samples.
    for (const Case& c : cases)
        EXPECT_FALSE(Open(BuildWave({{"fmt ", c.format}, {"data", Chunk16({1, 2, 3, 4})}}))) << c.what;
}

TEST_F(SoundReaderTest, RiffOfAnotherFormGoesToTheOggReaderAndFails)
{
    std::string file = PcmWave(1, 8000, 16, Chunk16({1}));
    // Bytes 8 to 11 of a RIFF file hold its form type, so this leaves the chunks intact and
    // changes only what the file says it is.
    std::memcpy(file.data() + 8, "AVI ", 4);
    EXPECT_FALSE(Open(file));

    m_Folder.WriteFile("avi", file);
    CFile* raw = new CFile;
    ASSERT_TRUE(raw->Open((m_Folder.Path() + "avi").c_str(), OPEN_READ | OPEN_NAME_UNCHANGED));
    // The Vorbis reader is also given the file directly, so its own refusal is checked apart from
    // the choice made by OpenSoundReader.
    CVorbisReader vorbis;
    EXPECT_FALSE(vorbis.Open(raw));
}

// Tag 7 is mu-law and tag 6 is A-law. Each one-byte code becomes a 16-bit sample, so two codes
// give a total of 4 bytes.
TEST_F(SoundReaderTest, LogarithmicCodesDecodeToTheirSamples)
{
    struct Case
    {
        uint16_t tag;
        std::string codes;
        // The mu-law codes start with a zero byte, so the string needs its explicit length to keep
        // both codes.
        std::vector<int16_t> samples;
    } cases[] = {
        {7, std::string("\x00\xFF", 2), {-32124, 0}},
        {6, std::string("\xD5\x55", 2), {8, -8}},
    };
    for (const Case& c : cases)
    {
        auto reader = Open(BuildWave({{"fmt ", FormatBody(c.tag, 1, 8000, 8)}, {"data", c.codes}}));
        ASSERT_TRUE(reader) << c.tag;
        EXPECT_EQ(reader->GetTotalBytes(), 4u);
        EXPECT_EQ(ReadSamples(*reader, 4), c.samples) << c.tag;
    }
}

// One mono IMA block of 36 bytes: first sample 1000, step index 0, all
// nibbles 0, which keeps every one of its 65 samples at 1000.
std::string ImaBlock()
{
    // The header is the first sample, the step index and a reserved byte. The 32 bytes after it
    // hold 64 nibbles, which with the first sample make 65. At index 0 the step is 7, and nibble 0
    // adds 7 >> 3, which is 0.
    std::string block = Chunk16({1000});
    block += std::string("\x00\x00", 2);
    block += std::string(32, '\0');
    return block;
}

std::string FactBody(uint32_t samples)
{
    // Copies the number in the machine's byte order, which matches the file format on a
    // little-endian machine.
    return std::string(reinterpret_cast<const char*>(&samples), 4);
}

// The fact chunk sets the length: 100 samples make 200 bytes although the block decodes to only
// 65, so the last 35 must read as zeros.
TEST_F(SoundReaderTest, ImaAdpcmShortOfTheFactCountIsPaddedWithSilence)
{
    auto reader =
        Open(BuildWave({{"fmt ", FormatBody(0x11, 1, 8000, 4, 36)}, {"fact", FactBody(100)}, {"data", ImaBlock()}}));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetTotalBytes(), 200u);
    std::vector<int16_t> expected(65, 1000);
    expected.resize(100, 0);
    EXPECT_EQ(ReadSamples(*reader, 200), expected);
    // The padding ends at the stated count too, so a further read gives nothing. The vector is
    // only scratch space here.
    EXPECT_EQ(reader->Read(expected.data(), 2), 0u);
}

TEST_F(SoundReaderTest, ConvertedReadsInSmallPiecesGiveTheSameSamples)
{
    // A decaying MS ADPCM block: predictor 0, delta 16, first samples 400, 500.
    std::string block(1, '\0');
    // After the predictor byte come the delta, the newer sample and the older one. Playback starts
    // with the older, so 400 comes out before 500.
    block += Chunk16({16, 500, 400});
    // Varied nibbles make neighbouring samples differ, so one lost or repeated between pieces
    // would show.
    for (int i = 0; i < 20; i++)
        block.push_back(static_cast<char>(i * 37));
    const std::string file = BuildWave({{"fmt ", FormatBody(2, 1, 8000, 4, 27)}, {"data", block + block}});
    auto whole = Open(file);
    ASSERT_TRUE(whole);
    // The 7-byte header gives 2 samples and the 20 bytes after it give 40, so a block decodes to
    // 42 samples and the two blocks to 168 bytes.
    EXPECT_EQ(whole->GetTotalBytes(), 2u * 2u * 42u);
    const std::vector<int16_t> expected = ReadSamples(*whole, whole->GetTotalBytes());
    ASSERT_EQ(expected.size(), 84u);
    EXPECT_EQ(expected[0], 400);
    EXPECT_EQ(expected[1], 500);

    auto pieces = Open(file);
    std::vector<int16_t> read;
    for (;;)
    {
        // Six bytes are three samples, so the first piece takes the two header samples and only
        // one nibble of the next byte. The other nibble has to be kept for the following read.
        std::vector<int16_t> piece = ReadSamples(*pieces, 6);
        if (piece.empty())
            break;
        read.insert(read.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(read, expected);
}

// Found by the fuzz target: stereo codes before their format chunk, read
// while nothing is carried over between pieces.
TEST_F(SoundReaderTest, LogarithmicStereoReadsInPieces)
{
    auto reader =
        Open(BuildWave({{"data", std::string("\x00\xFF\x10\x80", 4)}, {"fmt ", FormatBody(7, 2, 8000, 8)}}));
    ASSERT_TRUE(reader);
    // Four bytes are one decoded stereo frame, so each read uses two codes and the two reads
    // together use all four.
    std::vector<int16_t> samples = ReadSamples(*reader, 4);
    const std::vector<int16_t> rest = ReadSamples(*reader, 4);
    samples.insert(samples.end(), rest.begin(), rest.end());
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0], -32124);
    EXPECT_EQ(samples[1], 0);
}

// Found by the fuzz target: nibbles that keep raising the step size of a
// Microsoft ADPCM block must not overflow it.
TEST_F(SoundReaderTest, RunawayAdpcmStepStaysBounded)
{
    // With predictor 0 the prediction is the previous sample. The first nibble 7 adds 7 * 4096 =
    // 28672, and the next one already hits the limit of 32767. The step grows about 2.4 times per
    // nibble, so over 40 nibbles it would pass 32 bits if it were not bounded.
    std::string block(1, '\0');
    block += Chunk16({4096, 0, 0});
    block += std::string(20, '\x77');
    auto reader = Open(BuildWave({{"fmt ", FormatBody(2, 1, 8000, 4, 27)}, {"data", block}}));
    ASSERT_TRUE(reader);
    const std::vector<int16_t> samples = ReadSamples(*reader, reader->GetTotalBytes());
    ASSERT_EQ(samples.size(), 42u);
    EXPECT_EQ(samples.back(), 32767);
}

// Positions count decoded bytes, so zero must lead to the first sample and not to the headers or
// the start of the file. The PCM samples all differ and so show the exact place, while the IMA
// track covers a seek through a decoder with state.
TEST_F(SoundReaderTest, SeekToZeroOfAReadTrackGivesItsFirstDataSample)
{
    const std::string pcm = PcmWave(1, 8000, 16, Chunk16({11, 22, 33}));
    const std::string ima =
        BuildWave({{"fmt ", FormatBody(0x11, 1, 8000, 4, 36)}, {"fact", FactBody(65)}, {"data", ImaBlock()}});
    for (const std::string& file : {pcm, ima})
    {
        auto reader = Open(file);
        ASSERT_TRUE(reader);
        const std::vector<int16_t> first = ReadSamples(*reader, reader->GetTotalBytes());
        EXPECT_EQ(reader->Tell(), reader->GetTotalBytes());
        reader->Seek(0);
        EXPECT_EQ(reader->Tell(), 0u);
        EXPECT_EQ(ReadSamples(*reader, reader->GetTotalBytes()), first);
        // Byte 4 is the third 16-bit mono sample, 33 in the PCM track.
        reader->Seek(4);
        EXPECT_EQ(reader->Tell(), 4u);
        EXPECT_EQ(ReadSamples(*reader, 2)[0], first[2]);
    }
}

TEST_F(SoundReaderTest, OggVorbisTotalPositionsAndSamples)
{
    const uint32_t frames = 44100 * 2;
    auto reader = Open(EncodeOggVorbis(SineSamples(frames, 2), 2, 44100));
    ASSERT_TRUE(reader);
    CWaveFormat format;
    reader->GetFormat(format);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 44100u);
    EXPECT_EQ(format.avgBytesPerSec, 176400u);
    EXPECT_EQ(reader->GetTotalBytes(), frames * 2u * 2u);

    reader->Seek(176400);
    // The seek goes one second in, and the tolerance of 4 bytes allows for one stereo frame.
    EXPECT_NEAR(static_cast<double>(reader->Tell()), 176400.0, 4.0);

    // Decoded sound follows the encoded sine closely.
    reader->Seek(0);
    const std::vector<int16_t> samples = ReadSamples(*reader, 4000);
    ASSERT_EQ(samples.size(), 2000u);
    const std::vector<int16_t> original = SineSamples(1000, 2);
    // Vorbis is lossy, so the samples are compared with a tolerance and the first 200 are left
    // out. The odd stride makes the checks alternate between the two channels.
    for (size_t i = 200; i < samples.size(); i += 97)
        EXPECT_NEAR(samples[i], original[i], 1500) << i;

    // The buffer is 1000 bytes larger than the track, so the read has to end at the track's end
    // and return exactly the total.
    std::vector<uint8_t> all(reader->GetTotalBytes() + 1000);
    reader->Seek(0);
    EXPECT_EQ(reader->Read(all.data(), static_cast<uint32_t>(all.size())), reader->GetTotalBytes());
}

// A memory file that counts the bytes its readers take.
class CCountingStream : public CMemoryStream
{
public:
    // Works on its own copy of the bytes, so it does not depend on the string after construction.
    explicit CCountingStream(const std::string& bytes)
        : CMemoryStream(CopyBlock(bytes), static_cast<uint32_t>(bytes.size()), true)
    {
    }

    uint32_t Read(void* bytes, uint32_t n) override
    {
        // Counts the bytes delivered and not those asked for, so a request running past the end
        // adds only what it got.
        const uint32_t got = CMemoryStream::Read(bytes, n);
        m_BytesRead += got;
        return got;
    }
    // Reads at a given position are counted as well, so a search that jumps about cannot escape
    // the count.
    uint32_t ReadAt(uint32_t position, void* bytes, uint32_t n) override
    {
        const uint32_t got = CMemoryStream::ReadAt(position, bytes, n);
        m_BytesRead += got;
        return got;
    }

    // 64 bits wide, so that repeated reading of a tail of several megabytes cannot wrap the count
    // and pass the test by accident.
    uint64_t m_BytesRead = 0;

private:
    static uint8_t* CopyBlock(const std::string& bytes)
    {
        uint8_t* block = static_cast<uint8_t*>(std::malloc(bytes.size()));
        std::memcpy(block, bytes.data(), bytes.size());
        return block;
    }
};

// A song grown with a tail of zeros or of junk (a broken copy, a disk that
// filled) plays exactly as the song alone, and opening it reads the tail
// about once: the decoder's own search for the last page read it again at
// every step back, in time with the square of the tail's length.
TEST_F(SoundReaderTest, ASongWithALongTailOpensReadingTheTailOnceAndPlaysAsBefore)
{
    const std::string song = EncodeOggVorbis(SineSamples(44100, 2), 2, 44100);
    auto alone = Open(song);
    ASSERT_TRUE(alone);
    // Asks for 1000 bytes beyond the total, so extra sound after the stated end would show up as a
    // size mismatch.
    const std::vector<int16_t> samples = ReadSamples(*alone, alone->GetTotalBytes() + 1000);
    ASSERT_EQ(samples.size() * 2, alone->GetTotalBytes());

    const uint32_t tailBytes = 4 * 1024 * 1024;
    std::string junk(tailBytes, '\0');
    // The fixed seed gives the same junk on every run.
    std::mt19937 random(89);
    for (char& byte : junk)
        byte = static_cast<char>(random());
    for (const std::string& tail : {std::string(tailBytes, '\0'), junk})
    {
        SCOPED_TRACE(tail[0] == '\0' ? "zeros" : "junk");
        const std::string grown = song + tail;
        // The plain pointer is kept so that the count can be read after the file has been attached
        // to the stream.
        CCountingStream* stream = new CCountingStream(grown);
        CFile* file = new CFile;
        ASSERT_TRUE(file->Attach(stream, OPEN_READ));
        CVorbisReader reader;
        ASSERT_TRUE(reader.Open(file));
        // Checked before any samples are read, so it covers opening alone. Twice the file size
        // leaves room for one pass over the tail and the decoder's other reads.
        EXPECT_LE(stream->m_BytesRead, 2 * grown.size());
        EXPECT_EQ(reader.GetTotalBytes(), alone->GetTotalBytes());
        EXPECT_EQ(ReadSamples(reader, reader.GetTotalBytes() + 1000), samples);
    }
}

// The weight belongs to the existing sample and the rest to the incoming one: at 0.25, 0 and 1001
// give 750.75, which is cut toward zero to 750. The lower limit is -32767, so blending -32768 with
// itself gives -32767.
TEST(SoundReaderMixTest, SampleBlendsAtTheirWeights)
{
    struct Case
    {
        float weight;
        int16_t existing, incoming, mixed;
    } cases[] = {
        {0.5f, 1000, 3000, 2000},
        {0.5f, 32767, 32767, 32767},
        {0.5f, -32768, -32768, -32767},
        {1.0f, 1234, -5000, 1234},
        {0.0f, 1234, -5000, -5000},
        {0.25f, 0, 1001, 750},
        {0.25f, 0, -1001, -750},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixSample16(c.existing, c.incoming, c.weight), c.mixed)
            << c.weight << " " << c.existing << " " << c.incoming;
    // 8-bit samples are centred on 128: 100 and 200 are -28 and 72, whose half sum 22 gives 150.
    // The lowest result is 1, the counterpart of -32767.
    EXPECT_EQ(MixSample8(100, 200, 0.5f), 150);
    EXPECT_EQ(MixSample8(0, 0, 0.5f), 1);
    EXPECT_EQ(MixSample8(255, 255, 1.0f), 255);
}

TEST_F(SoundReaderTest, SplitAndMixedReadsCrossTheRegionBoundary)
{
    std::vector<int16_t> samples;
    for (int16_t i = 0; i < 10; i++)
        samples.push_back(static_cast<int16_t>(1000 * (i + 1)));
    auto reader = Open(PcmWave(1, 8000, 16, Samples16(samples)));
    ASSERT_TRUE(reader);

    std::vector<int16_t> region1(3, 0);
    std::vector<int16_t> region2(4, 0);
    // The two regions take 6 and 8 bytes as one continuous read, so the fourth sample must open
    // the second region and the return value is the sum, 14.
    EXPECT_EQ(reader->ReadSplit(region1.data(), 6, region2.data(), 8), 14u);
    EXPECT_EQ(region1, (std::vector<int16_t>{1000, 2000, 3000}));
    EXPECT_EQ(region2, (std::vector<int16_t>{4000, 5000, 6000, 7000}));

    // Only three samples are left: they blend into the first three places,
    // across the boundary, and the rest stays as it was.
    std::vector<int16_t> mix1(2, 0);
    std::vector<int16_t> mix2(3, 100);
    // Returns the 6 bytes blended and not the 10 offered. In the second region 100 and 10000 meet
    // at 5050.
    EXPECT_EQ(reader->ReadMix(mix1.data(), 4, mix2.data(), 6, 0.5f), 6u);
    EXPECT_EQ(mix1, (std::vector<int16_t>{4000, 4500}));
    EXPECT_EQ(mix2, (std::vector<int16_t>{5050, 100, 100}));

    reader->Seek(0);
    std::vector<int16_t> plain(2, 0);
    // A null second region is accepted with a size of 0, and the whole read then goes into the
    // first.
    EXPECT_EQ(reader->ReadSplit(plain.data(), 4, nullptr, 0), 4u);
    EXPECT_EQ(plain, (std::vector<int16_t>{1000, 2000}));
}

// Silence in 8-bit sound is 0x80 and not 0. The values 0x40 and 0xC0 lie 64 below and above it, so
// an even blend cancels them to 0x80.
TEST_F(SoundReaderTest, EightBitTracksMixAroundTheMiddle)
{
    auto reader = Open(PcmWave(1, 8000, 8, std::string("\x80\xC0", 2)));
    ASSERT_TRUE(reader);
    uint8_t region[2] = {0x80, 0x40};
    EXPECT_EQ(reader->ReadMix(region, 2, nullptr, 0, 0.5f), 2u);
    EXPECT_EQ(region[0], 0x80);
    EXPECT_EQ(region[1], 0x80);
}

} // namespace
