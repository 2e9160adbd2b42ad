#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/files/file.h"
#include "engine/core/files/read_bound.h"
#include "tests/support/files/compressed_block_bytes.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {

void AppendTo(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

TEST(ReadBound, AdmitsSizesUpToItsLargestAndNoneAbove)
{
    const struct
    {
        uint64_t size;
        uint32_t largest;
        bool admitted;
    } cases[] = {
        {0, 0, true},
        {100, 100, true},
        {101, 100, false},
        {UINT32_MAX, UINT32_MAX, true},
        {uint64_t{UINT32_MAX} + 1, UINT32_MAX, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadBound{c.largest}.Admits(c.size), c.admitted) << c.size << " under " << c.largest;
}

// A read opened with a bound refuses a file over it, whichever way the file
// is read: as a stream, whole into memory, or inflated from its block (by
// the size the block states, however small the block itself). A file grown
// to 2 GiB (a hole, taking no disk) is refused before a byte of it is read.
// A read into memory (whole, or a compressed read of a file written
// plainly) takes the file as its size was checked: what another program
// appends after the open is not read past the bound.
TEST(ReadBound, AnOpenRefusesAFileOverItsBoundHoweverItIsRead)
{
    ScopedTempFolder folder;
    const std::string hundred(100, 'a');
    folder.WriteFile("plain", hundred);
    folder.WriteFile("packed", CompressedBlockBytes(hundred));
    folder.WriteFile("grown", "");
    std::filesystem::resize_file(folder.Path() + "grown", uintmax_t{2} << 30);
    const struct
    {
        const char* file;
        uint32_t flags;
        ReadBound bound;
        bool opens;
    } cases[] = {
        {"plain", OPEN_READ, ReadBound{100}, true},
        {"plain", OPEN_READ, ReadBound{99}, false},
        {"plain", OPEN_READ | OPEN_WHOLE_FILE, ReadBound{100}, true},
        {"plain", OPEN_READ | OPEN_WHOLE_FILE, ReadBound{99}, false},
        {"plain", OPEN_READ | OPEN_COMPRESSED, ReadBound{100}, true},
        {"plain", OPEN_READ | OPEN_COMPRESSED, ReadBound{99}, false},
        {"packed", OPEN_READ | OPEN_COMPRESSED, ReadBound{100}, true},
        {"packed", OPEN_READ | OPEN_COMPRESSED, ReadBound{99}, false},
        {"grown", OPEN_READ, kAnySize, true},
        {"grown", OPEN_READ | OPEN_WHOLE_FILE, ReadBound{64u << 20}, false},
        {"grown", OPEN_READ | OPEN_COMPRESSED, ReadBound{64u << 20}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " under " + std::to_string(c.bound.largestBytes) + ", flags " +
                     std::to_string(c.flags));
        const std::string path = folder.Path() + c.file;
        CFile file;
        ASSERT_EQ(file.Open(path.c_str(), c.flags, c.bound), c.opens);
        if (c.opens && std::string(c.file) != "grown")
        {
            const bool inMemory = (c.flags & (OPEN_WHOLE_FILE | OPEN_COMPRESSED)) != 0;
            const uintmax_t checkedSize = std::filesystem::file_size(path);
            if (inMemory)
                AppendTo(path, "appended after the open");
            CString line;
            EXPECT_TRUE(file.ReadLine(line));
            EXPECT_STREQ(line.GetText(), hundred.c_str())
                << (inMemory ? "a read into memory read on past the size its open checked" : "");
            if (inMemory)
                std::filesystem::resize_file(path, checkedSize);
        }
    }
}

// A file refused for its size is named once, with why, however often its
// reader tries it again (a song the mixer restarts, a sound at each play);
// a file refused by no bound is not named.
TEST(ReadBound, AFileRefusedForItsSizeIsNamedOnce)
{
    ScopedTempFolder folder;
    folder.WriteFile("grown", std::string(100, 'a'));
    const std::string path = folder.Path() + "grown";
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++)
    {
        CFile file;
        EXPECT_FALSE(file.Open(path.c_str(), OPEN_READ | OPEN_NAME_UNCHANGED, ReadBound{99}));
        EXPECT_TRUE(file.Open(path.c_str(), OPEN_READ | OPEN_NAME_UNCHANGED, ReadBound{100}));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\"" + path + "\" is damaged (it is larger than any file of its kind) and is not used.\n");
}

} // namespace
