/*
 * Checks the ways a CSequence gets its frames: built from source images in a dash folder, cut out
 * of a strip file, or read from a binary cache. Building writes the cache, loading a strip writes
 * it again, and in compressed storage mode LoadSequence leaves a strip as well, so many tests
 * remove or spoil one stage and look at what the next one does. The helpers turn a sequence into
 * bytes and back through memory streams. The storage mode is set by a free function, not on a
 * sequence, so a test sets it before it asks for paths or loads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/archives/mount_archives.h"
#include "engine/core/files/compressed_block.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/image_block.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/picture_file_bound.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_strip.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"
#include "engine/platform/files/durable_save.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/sequence_data_folder.h"
#include "tests/support/pictures/sequence_fixtures.h"

namespace {

using SequenceFiles = SequenceDataFolder;

// What a file written to memory holds.
std::string TakeBytes(CFile& file)
{
    const uint32_t size = file.GetSize();
    // The block that GetBuffer returns is released here with free. The string is made with an
    // explicit size, since binary data may hold zero bytes that would end a C string early.
    uint8_t* bytes = file.GetBuffer();
    std::string text(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return text;
}

// Gives the file a readable copy of the bytes. The copy is handed to the memory stream with true
// and not freed here; the one extra byte keeps malloc from being asked for zero bytes when the
// string is empty.
void AttachBytes(CFile& file, const std::string& bytes)
{
    uint8_t* block = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
    std::memcpy(block, bytes.data(), bytes.size());
    file.Attach(new CMemoryStream(block, static_cast<uint32_t>(bytes.size()), true), OPEN_READ);
}

// The cache format of a sequence as a string, so that two writes can be compared with a plain
// string comparison.
std::string BinaryForm(CSequence& sequence)
{
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    sequence.WriteBinary(stream);
    return TakeBytes(stream);
}

// Reads what BinaryForm wrote, or a spoiled copy of it, and passes on the result of ReadBinary.
// The loading scope is opened before the read and lasts until ReadBinary has returned.
bool ReadBinaryForm(CSequence& sequence, const std::string& bytes)
{
    CObjectStream stream;
    AttachBytes(stream, bytes);
    CSequenceLoadingScope loading(sequence);
    return sequence.ReadBinary(stream);
}

// The strip's bytes, written to memory.
std::string StripBytes(CSequence& sequence, bool wasRunLength)
{
    CFile file;
    file.Attach(new CMemoryStream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    EXPECT_TRUE(sequence.WriteStrip(file, 80, true, wasRunLength));
    return TakeBytes(file);
}

// The frame table that a strip's text block holds.
void ReadStripTable(const std::string& strip, CSequenceFrameInfoList& infos, CFile& rest)
{
    // A strip is a compressed text block followed by the image. Only the text is consumed here, so
    // the caller can go on to decode the image from the same file. A failed ASSERT leaves just
    // this helper, which is why the caller checks the count itself.
    AttachBytes(rest, strip);
    uint32_t size = 0;
    uint8_t* text = ReadCompressedBlock(rest, &size);
    ASSERT_NE(text, nullptr);
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(text, size, true), OPEN_READ);
    // The text holds the sequence's own properties first and the frame table second, so the first
    // object has to be read, though its values are not wanted, to reach the table.
    CSequence ignored;
    ASSERT_TRUE(ReadObjectFromStream(&ignored, stream));
    ASSERT_TRUE(ReadObjectFromStream(&infos, stream));
}

// Puts the given lines into the frame table's block, behind an empty CSequence block: the same
// order in which ReadStripTable reads the two objects.
std::string StripText(const std::vector<std::string>& infoLines)
{
    std::string text = "CSequence\r\n{\r\n}\r\nCSequenceFrameInfoList\r\n{\r\n";
    for (const std::string& line : infoLines)
        text += line + "\r\n";
    return text + "}\r\n";
}

// A strip whose text is given and whose image is a plain frame.
std::string HandMadeStrip(const std::string& text, int32_t width, int32_t height)
{
    CFile file;
    file.Attach(new CMemoryStream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    WriteCompressedBlock(file, text.data(), static_cast<uint32_t>(text.size()), 9);
    // A width of 0 leaves the image out, which gives a strip that ends after its text.
    if (width > 0)
    {
        std::unique_ptr<CFrame> image(MakeTestFrame(width, height));
        EncodeImageBlock(*image, file, 80, true);
    }
    return TakeBytes(file);
}

// One number for each place in the sequence, with 0 for a place that has no frame. The tests give
// their source images different widths, so the list shows which images were taken and in what
// order.
std::vector<int32_t> FrameWidths(const CSequence& sequence)
{
    std::vector<int32_t> widths;
    for (uint32_t i = 0; i < sequence.GetFrameCount(); i++)
        widths.push_back(sequence.GetFrame(i) != nullptr ? sequence.GetFrame(i)->GetWidth() : 0);
    return widths;
}

// True when size, format and each pixel agree. The borrowed flag is masked out of both formats, so
// frames that differ only in that flag still match. Pixels are addressed from each frame's own
// upper left offset: with an offset of -5 the first column is x = -5. The offsets themselves are
// not compared, so a test that cares about them must check them separately.
bool SamePixels(const CFrame& a, const CFrame& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || (a.GetFormat() & ~FRAME_BORROWED_PIXELS) != (b.GetFormat() & ~FRAME_BORROWED_PIXELS))
        return false;
    for (int32_t y = 0; y < a.GetHeight(); y++)
        for (int32_t x = 0; x < a.GetWidth(); x++)
            if (a.GetPixelValue(x + a.GetUpperLeftXOffset(), y + a.GetUpperLeftYOffset()) !=
                b.GetPixelValue(x + b.GetUpperLeftXOffset(), y + b.GetUpperLeftYOffset()))
                return false;
    return true;
}

// An archive member under the path that the cache of "Walk" has outside compressed mode, so the
// name must change together with the path rule.
TestZipMember CacheMember(const std::string& bytes)
{
    TestZipMember member;
    member.name = "Cache/Resources/Walk.seq16";
    member.data = bytes;
    return member;
}

} // namespace

TEST_F(SequenceFiles, CachePathsByTargetDepthAndStorageMode)
{
    struct Case
    {
        int32_t depth;
        bool compressed;
        const char* path;
        bool allowed;
    };
    // Depth 8 has no dash in either mode, 24 has one in both, and 16 has one only in compressed
    // mode. Depth 32 is refused, but the path is filled in all the same, so a caller has to look
    // at the result and not at the text.
    const Case cases[] = {
        {8, false, "Cache/Resources/Ball.seq", true},        {8, true, "Cache/Resources/Ball.seq", true},
        {16, false, "Cache/Resources/Ball.seq16", true},     {16, true, "Cache/Resources/-Ball.seq16", true},
        {24, false, "Cache/Resources/-Ball.seq24", true},    {24, true, "Cache/Resources/-Ball.seq24", true},
        {32, false, "Cache/Resources/-Ball.seq32", false},   {32, true, "Cache/Resources/-Ball.seq32", false},
    };
    for (const Case& c : cases)
    {
        SetCompressedStorageMode(c.compressed);
        CImageFilterChain chain;
        chain.SetDepthOverride(c.depth);
        CString path;
        EXPECT_EQ(CSequence::GetCachePath(path, "Resources", "Ball", &chain), c.allowed) << c.depth;
        EXPECT_STREQ(path.GetText(), c.path);
        // Frames are shown at 16 bits, whatever depth was asked for.
        if (c.depth != 16)
            continue;
        // Without a filter chain the path is the one for 16 bits.
        EXPECT_EQ(CSequence::GetCachePath(path, "Resources", "Ball", nullptr), c.allowed);
        EXPECT_STREQ(path.GetText(), c.path);
        EXPECT_STREQ(CSequence::GetCacheKeyword(), c.compressed ? "SEQUENCE" : "seq16");
    }
}

TEST_F(SequenceFiles, BuildKeepsEveryNthSortedImageAndTheLastWhenAsked)
{
    struct Case
    {
        int32_t images;
        const char* properties;
        std::vector<int32_t> widths;
    };
    // Image number i is i + 1 wide, so a frame's width names its source. With ten images every
    // third one gives indexes 0, 3, 6 and 9, or widths 1, 4, 7 and 10; the last image is already
    // among them and must not be added twice. With nine images the indexes are 0, 3 and 6, and
    // only the option brings in width 9.
    const Case cases[] = {
        {10, "Use Every=3", {1, 4, 7, 10}},
        {10, "Use Every=3\r\nAlways Include Last Frame=1", {1, 4, 7, 10}},
        {9, "Use Every=3\r\nAlways Include Last Frame=1", {1, 4, 7, 9}},
        {9, "Use Every=3", {1, 4, 7}},
    };
    int run = 0;
    for (const Case& c : cases)
    {
        // Each case has a folder of its own, so that no case finds the images or the cache of the
        // one before.
        const std::string folder = "Resources/-Walk" + std::to_string(run++) + "/";
        for (int32_t i = 0; i < c.images; i++)
            WriteSourceImage(folder + "img" + char('a' + i) + ".tga", i + 1, 3);
        m_Folder.WriteFile("Data/" + folder + "Properties.txt",
                           std::string("CSequence\r\n{\r\n") + c.properties + "\r\n}\r\n");
        CSequence sequence;
        // Takes the bare name out of the folder: "Resources/-Walk0/" is 17 characters long, and 5
        // characters from position 11 are "Walk0", without the dash or the closing slash.
        ASSERT_TRUE(sequence.BuildFromImages("Resources", folder.substr(11, folder.size() - 12).c_str(), nullptr));
        EXPECT_EQ(FrameWidths(sequence), c.widths) << c.images << " " << c.properties;
    }
}

TEST_F(SequenceFiles, SourceNamesSortWithoutLetterCase)
{
    // The widths give the expected order a, B, c. Sorting by byte value would put "B" before "a"
    // and give 2, 1, 3.
    WriteSourceImage("Resources/-Walk/B.tga", 2, 2);
    WriteSourceImage("Resources/-Walk/a.tga", 1, 2);
    WriteSourceImage("Resources/-Walk/c.tga", 3, 2);
    CSequence sequence;
    ASSERT_TRUE(sequence.BuildFromImages("Resources", "Walk", nullptr));
    EXPECT_EQ(FrameWidths(sequence), (std::vector<int32_t>{1, 2, 3}));
    // The build wrote the properties it lacked and the cache.
    EXPECT_TRUE(DataFileExists("Resources/-Walk/Properties.txt"));
    EXPECT_TRUE(DataFileExists("Cache/Resources/Walk.seq16"));
}

// The folder exists but holds no image. The build must fail before it writes a properties file, or
// a folder with other contents would gain one.
TEST_F(SequenceFiles, NoSourceImagesBuildsNothing)
{
    m_Folder.WriteFile("Data/Resources/-Walk/notes.txt", "x");
    CSequence sequence;
    EXPECT_FALSE(sequence.BuildFromImages("Resources", "Walk", nullptr));
    EXPECT_FALSE(DataFileExists("Resources/-Walk/Properties.txt"));
}

// Frames of 10x20 and 5x30 share an image of 15x30: the widths add up and the largest height
// counts. The missing frame between them takes no width but keeps its place in the table as a null
// entry, so the third frame starts at x = 10.
TEST_F(SequenceFiles, StripLaysFramesSideBySide)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({}));
    sequence->AddFrame(MakeTestFrame(10, 20, -5, -10), false, false);
    sequence->AddFrame(nullptr, false, false);
    sequence->AddFrame(MakeTestFrame(5, 30, 1, 2), false, false);
    const std::string strip = StripBytes(*sequence, false);

    CSequenceFrameInfoList infos;
    CFile rest;
    ReadStripTable(strip, infos, rest);
    ASSERT_EQ(infos.GetCount(), 3u);
    const CFrameInfo* first = infos.GetInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((std::vector<int32_t>{first->m_Left, first->m_Top, first->m_Right, first->m_Bottom}),
              (std::vector<int32_t>{0, 0, 10, 20}));
    EXPECT_EQ(first->m_UpperLeftXOffset, -5);
    EXPECT_EQ(infos.GetInfo(1), nullptr);
    const CFrameInfo* third = infos.GetInfo(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ((std::vector<int32_t>{third->m_Left, third->m_Top, third->m_Right, third->m_Bottom}),
              (std::vector<int32_t>{10, 0, 15, 30}));
    CFrame image;
    // ReadStripTable left the file just behind the text block, where the image begins.
    ASSERT_TRUE(DecodeImageBlock(image, rest));
    EXPECT_EQ(image.GetWidth(), 15);
    EXPECT_EQ(image.GetHeight(), 30);
    EXPECT_EQ(ReadPixel(image, 10, 29), ReadPixel(*sequence->GetFrame(2), 0, 29));
    // Row 25 lies below the first frame, which is 20 high, so this part of the image must stay
    // zero.
    EXPECT_EQ(ReadPixel(image, 3, 25), 0u);
}

TEST_F(SequenceFiles, EmptySequenceStripIsOnlyTheTextBlock)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({}));
    const std::string strip = StripBytes(*sequence, false);
    CFile file;
    AttachBytes(file, strip);
    uint32_t size = 0;
    uint8_t* text = ReadCompressedBlock(file, &size);
    ASSERT_NE(text, nullptr);
    std::free(text);
    // With no frames there is nothing to encode, so no image block follows the text.
    EXPECT_EQ(file.GetBytesLeft(), 0u);
}

// The second write must give the same bytes as the first, so whatever the format stores has to
// survive a read, the empty place in the middle and the X offset included.
TEST_F(SequenceFiles, CacheWrittenReadAndWrittenAgainIsByteIdentical)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({"X Offset=3"}));
    for (int32_t i = 0; i < 3; i++)
    {
        CFrame* frame = i == 1 ? nullptr : MakeTestFrame(6 + i, 4, -i, 2);
        if (frame != nullptr)
        {
            // The two real frames go through the bit depth and run length steps before they are
            // added, so the cache is written from converted frames.
            CImageFilterChain chain;
            chain.AddStep(IMAGE_STEP_BIT_DEPTH);
            chain.AddStep(IMAGE_STEP_RUN_LENGTH);
            chain.Apply(*frame);
        }
        sequence->AddFrame(frame, false, false);
    }
    const std::string first = BinaryForm(*sequence);
    CSequence read;
    ASSERT_TRUE(ReadBinaryForm(read, first));
    EXPECT_EQ(read.GetFrameCount(), 3u);
    EXPECT_EQ(read.GetFrame(1), nullptr);
    EXPECT_EQ(read.GetXOffset(), 3);
    EXPECT_EQ(BinaryForm(read), first);
}

TEST_F(SequenceFiles, DamagedCachesAreRefused)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({}));
    sequence->AddFrame(MakeTestFrame(2, 2), false, false);
    const std::string good = BinaryForm(*sequence);

    // The frame count follows the format, the version and the dynamic
    // values' count.
    std::string huge = good;
    const uint32_t count = 0xFFFFFFFFu;
    // Three values of 4 bytes come before the count, which puts it at offset 12. A count of
    // 0xFFFFFFFF must be refused and leave the sequence with no frames.
    std::memcpy(&huge[12], &count, 4);
    CSequence read;
    EXPECT_FALSE(ReadBinaryForm(read, huge));
    EXPECT_EQ(read.GetFrameCount(), 0u);

    // Through the cache loader, which leaves no frames behind a failure.
    for (size_t cut : {size_t{10}, size_t{20}, good.size() / 2, good.size() - 1})
    {
        m_Folder.WriteFile("Data/Cache/Resources/Cut.seq16", good.substr(0, cut));
        CSequence shortRead;
        EXPECT_FALSE(shortRead.LoadCache("Resources", "Cut")) << cut;
        EXPECT_EQ(shortRead.GetFrameCount(), 0u);
        EXPECT_EQ(shortRead.GetFrame(0), nullptr);
    }
}

TEST_F(SequenceFiles, StripRectanglesAreClippedToTheImage)
{
    // The image is 15x30. The first rectangle names only its right and bottom edges, both 500, and
    // is cut down to the whole image. The second starts at x = 20, outside the image, so it gives
    // no frame but keeps its place. The third runs from -5 to 3 and from 25 to 40, which leaves 3
    // by 5 pixels.
    const std::string strip = HandMadeStrip(
        StripText({"Frame Infos=Array", "{", "Item Count=3", "Frame Info=CFrameInfo", "{", "Right=500", "Bottom=500",
                   "}", "Frame Info=CFrameInfo", "{", "Left=20", "Top=0", "Right=40", "Bottom=10", "}",
                   "Frame Info=CFrameInfo", "{", "Left=-5", "Top=25", "Right=3", "Bottom=40", "}", "}"}),
        15, 30);
    CFile file;
    AttachBytes(file, strip);
    CSequence sequence;
    ASSERT_TRUE(sequence.ReadStrip(file));
    ASSERT_EQ(sequence.GetFrameCount(), 3u);
    ASSERT_NE(sequence.GetFrame(0), nullptr);
    EXPECT_EQ(sequence.GetFrame(0)->GetWidth(), 15);
    EXPECT_EQ(sequence.GetFrame(0)->GetHeight(), 30);
    EXPECT_EQ(sequence.GetFrame(1), nullptr);
    ASSERT_NE(sequence.GetFrame(2), nullptr);
    EXPECT_EQ(sequence.GetFrame(2)->GetWidth(), 3);
    EXPECT_EQ(sequence.GetFrame(2)->GetHeight(), 5);
}

TEST_F(SequenceFiles, BrokenStripTextLoadsNothingAndWritesNoCache)
{
    // The class name is not followed by a block, so the text can't be read as an object. The size
    // of 0 leaves the image out.
    m_Folder.WriteFile("Data/Cache/Resources/Ball.Sequence", HandMadeStrip("CSequence\r\nnot a block\r\n", 0, 0));
    CSequence sequence;
    EXPECT_FALSE(sequence.LoadStrip("Resources", "Ball"));
    EXPECT_EQ(sequence.GetFrameCount(), 0u);
    EXPECT_FALSE(DataFileExists("Cache/Resources/Ball.seq16"));
    EXPECT_FALSE(sequence.LoadStrip("Resources", "Missing"));
}

// A strip grown with zeros past a picture's bound (a broken copy; here a
// sparse file) is refused before it is read, as a damaged strip is, and
// leaves no cache; read, it would have loaded whole and served its frames.
TEST_F(SequenceFiles, AStripGrownPastAPicturesBoundIsRefusedUnread)
{
    SetCompressedStorageMode(true);
    std::unique_ptr<CSequence> sequence(ReadTestSequence({"Do Dither=0"}));
    sequence->AddFrame(MakeTestFrame(8, 8, 0, 0), false, false);
    ASSERT_TRUE(sequence->SaveStrip("Resources", "Grown", 80, true, false));
    // One byte more than the bound is the smallest size that must be refused. The bound is widened
    // before 1 is added, so the sum is worked out in the type that resize_file takes.
    std::filesystem::resize_file(m_Folder.Path() + "Data/Cache/Resources/Grown.Sequence",
                                 uintmax_t{kPictureFileBound.largestBytes} + 1);
    CSequence fromStrip;
    EXPECT_FALSE(fromStrip.LoadStrip("Resources", "Grown"));
    EXPECT_EQ(fromStrip.GetFrameCount(), 0u);
    EXPECT_FALSE(DataFileExists("Cache/Resources/-Grown.seq16"));
}

TEST_F(SequenceFiles, WideSequencesRoundTripThroughStripAndCache)
{
    SetCompressedStorageMode(true);
    std::unique_ptr<CSequence> sequence(ReadTestSequence({"Do Dither=0"}));
    // Ninety frames of 800 make 72000 pixels side by side, more than a 16-bit width can count
    // (65535), so the strip has to use more than one row.
    for (int32_t i = 0; i < 90; i++)
        sequence->AddFrame(MakeTestFrame(800, 10, -i, i), false, false);
    ASSERT_TRUE(sequence->SaveStrip("Resources", "Wide", 80, true, false));

    CSequence fromStrip;
    ASSERT_TRUE(fromStrip.LoadStrip("Resources", "Wide"));
    ASSERT_EQ(fromStrip.GetFrameCount(), 90u);
    // Loading the strip wrote this cache as a side effect, and the LoadCache below depends on it.
    EXPECT_TRUE(DataFileExists("Cache/Resources/-Wide.seq16"));
    CSequence fromCache;
    ASSERT_TRUE(fromCache.LoadCache("Resources", "Wide"));
    ASSERT_EQ(fromCache.GetFrameCount(), 90u);
    for (uint32_t i = 0; i < 90; i++)
    {
        // Frames past the first row come from the second: 73 frames of 800
        // would not fit 16-bit widths in one row.
        CFrame expected;
        // The chain changes the frame it is applied to, so it works on a copy and the source
        // sequence keeps its own pixels.
        expected.CopyFrom(*sequence->GetFrame(i));
        CImageFilterChain chain;
        chain.AddStep(IMAGE_STEP_BIT_DEPTH);
        chain.Apply(expected);
        ASSERT_TRUE(SamePixels(*fromStrip.GetFrame(i), expected)) << i;
        ASSERT_TRUE(SamePixels(*fromCache.GetFrame(i), expected)) << i;
        // SamePixels leaves offsets out of its comparison, so the offset is checked here.
        EXPECT_EQ(fromCache.GetFrame(i)->GetUpperLeftXOffset(), -static_cast<int32_t>(i));
    }
}

TEST_F(SequenceFiles, NewerSourcesMakeTheCacheStale)
{
    WriteSourceImage("Resources/-Walk/a.tga", 2, 2);
    CSequence sequence;
    ASSERT_TRUE(sequence.LoadSequence("Resources", "Walk", nullptr));
    // The times are set by hand, since files written moments apart may carry equal times. The
    // cache stands at 2000000000 with both sources below it, which makes it fresh.
    SetFileTime("Cache/Resources/Walk.seq16", 2000000000);
    SetFileTime("Resources/-Walk/a.tga", 1900000000);
    SetFileTime("Resources/-Walk/Properties.txt", 1900000000);
    EXPECT_FALSE(sequence.IsCacheStale("Resources", "Walk", nullptr));
    for (const char* source : {"Resources/-Walk/a.tga", "Resources/-Walk/Properties.txt"})
    {
        // One source at a time is moved past the cache and then put back, so each has to make the
        // cache stale by itself.
        SetFileTime(source, 2100000000);
        EXPECT_TRUE(sequence.IsCacheStale("Resources", "Walk", nullptr)) << source;
        SetFileTime(source, 1900000000);
    }
    // A fresh cache loads without the images.
    std::filesystem::remove(Absolute("Data/Resources/-Walk/a.tga"));
    CSequence again;
    EXPECT_TRUE(again.LoadCache("Resources", "Walk"));
    EXPECT_EQ(again.GetFrameCount(), 1u);
}

// In compressed mode a build leaves a strip and a cache, and the cache carries the strip's time.
TEST_F(SequenceFiles, CompressedModeStampsTheCacheWithTheStripsTime)
{
    SetCompressedStorageMode(true);
    WriteSourceImage("Resources/-Walk/a.tga", 4, 3);
    WriteSourceImage("Resources/-Walk/b.tga", 5, 3);
    CSequence first;
    ASSERT_TRUE(first.LoadSequence("Resources", "Walk", nullptr));
    EXPECT_EQ(first.GetFrameCount(), 2u);
    const uint64_t stripTime = GetDataFileTime("Cache/Resources/Walk.Sequence", 0, kFileTimeLastWrite);
    // Without this check two lookups that both gave 0 would pass as equal times.
    EXPECT_NE(stripTime, 0u);
    EXPECT_EQ(GetDataFileTime("Cache/Resources/-Walk.seq16", 0, kFileTimeLastWrite), stripTime);

    // The second load reads the cache: the images may go.
    std::filesystem::remove_all(Absolute("Data/Resources/-Walk"));
    CSequence second;
    ASSERT_TRUE(second.LoadSequence("Resources", "Walk", nullptr));
    EXPECT_EQ(FrameWidths(second), FrameWidths(first));
    // A load that had gone back to the sources would have written the properties file again.
    EXPECT_FALSE(DataFileExists("Resources/-Walk/Properties.txt"));
}

// Counts the calls that CountingSync receives. It is a file variable because the hook is a plain
// function pointer and can carry no state; the test sets it to 0 before use.
int s_SyncCount = 0;
int CountingSync(int)
{
    s_SyncCount++;
    return 0;
}

// A cache is made again from its strip whenever it is missing, so the game
// does not wait on the disk for it: writing it mid-round stalled frames.
TEST_F(SequenceFiles, ACacheRebuiltFromItsStripIsNotWaitedOntoTheDisk)
{
    SetCompressedStorageMode(true);
    WriteSourceImage("Resources/-Walk/a.tga", 4, 3);
    CSequence built;
    ASSERT_TRUE(built.LoadSequence("Resources", "Walk", nullptr));
    // With the images and the cache gone, the strip is the only thing left to load from.
    std::filesystem::remove_all(Absolute("Data/Resources/-Walk"));
    std::filesystem::remove(Absolute("Data/Cache/Resources/-Walk.seq16"));

    s_SyncCount = 0;
    const FileSyncCall previous = SetFileSyncCall(&CountingSync);
    CSequence rebuilt;
    const bool loaded = rebuilt.LoadSequence("Resources", "Walk", nullptr);
    // The earlier call is put back before any ASSERT, because a failed ASSERT returns from the
    // test and would leave the counting function in place for later tests.
    SetFileSyncCall(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(s_SyncCount, 0);
    EXPECT_EQ(FrameWidths(rebuilt), FrameWidths(built));
    CSequence fromCache;
    // No sync was counted, yet the cache must have been written and must be readable.
    EXPECT_TRUE(fromCache.LoadCache("Resources", "Walk"));
    EXPECT_EQ(FrameWidths(fromCache), FrameWidths(built));
}

TEST_F(SequenceFiles, ArchivedCacheIsUsedWithoutATimeTest)
{
    WriteSourceImage("Resources/-Walk/a.tga", 3, 2);
    CSequence built;
    ASSERT_TRUE(built.BuildFromImages("Resources", "Walk", nullptr));
    // The bytes are taken before the loose file is removed, so the archive holds the only copy
    // when LoadCache looks for it.
    const std::string cache = FileBytes("Data/Cache/Resources/Walk.seq16");
    std::filesystem::remove(Absolute("Data/Cache/Resources/Walk.seq16"));
    WriteZip("Data.zip", {CacheMember(cache)});
    MountArchives("Data");
    // The source is stamped far later than the cache was made, and the archived cache must load
    // all the same.
    SetFileTime("Resources/-Walk/a.tga", 4000000000);
    CSequence sequence;
    EXPECT_TRUE(sequence.LoadCache("Resources", "Walk"));
    EXPECT_EQ(sequence.GetFrameCount(), 1u);
}

using SequenceFilesDeathTest = SequenceFiles;

// An archived cache can't be replaced by a build. EXPECT_EXIT runs the statement in a child
// process and wants both the exit code 255 and the message on standard error, so the exit doesn't
// end the test run.
TEST_F(SequenceFilesDeathTest, RebuildingAnArchivedCacheIsFatal)
{
    WriteSourceImage("Resources/-Walk/a.tga", 3, 2);
    WriteZip("Data.zip", {CacheMember("old")});
    MountArchives("Data");
    CSequence sequence;
    EXPECT_EXIT(sequence.BuildFromImages("Resources", "Walk", nullptr), testing::ExitedWithCode(255),
                "Fatal Error loading a sequence");
}

TEST_F(SequenceFilesDeathTest, UncreatablePropertiesAreFatal)
{
    WriteSourceImage("Resources/-Walk/a.tga", 3, 2);
    // A folder in the file's place can be neither read nor written.
    std::filesystem::create_directories(Absolute("Data/Resources/-Walk/Properties.txt"));
    CSequence sequence;
    EXPECT_EXIT(sequence.LoadPropertiesFile("Resources", "Walk"), testing::ExitedWithCode(255),
                "Can't Read Or Save Properties");
}
