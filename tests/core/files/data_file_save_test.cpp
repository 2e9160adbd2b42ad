#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/files/data_file_save.h"
#include "engine/core/files/stream.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/small_disk.h"

namespace fs = std::filesystem;

namespace {

SaveResult Store(const std::string& name, uint32_t flags, const std::string& bytes)
{
    return StoreDataFile(name.c_str(), flags, reinterpret_cast<const uint8_t*>(bytes.data()),
                         static_cast<uint32_t>(bytes.size()));
}

using DataFileSave = ArchiveTestFolder;

} // namespace

// A data name is relative to the data folder; one that climbs out of it
// was built from what a pack or a round named (a cache of a frame called
// "../../x"), never by the program: it is refused, and nothing is made.
TEST_F(DataFileSave, ANameThatClimbsOutOfTheDataFolderIsRefused)
{
    const struct
    {
        const char* name;
        bool stored;
    } cases[] = {{"../Evil.txt", false},
                 {"Cache/../../Evil.frm16", false},
                 {"Cache/Frames/..\\..\\..\\Evil.frm16", false},
                 {"Cache/Frames/x..y.frm16", true},
                 {"./Rounds/Mine.txt", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SaveResult stored = Store(c.name, OPEN_CREATE_FOLDERS, "bytes");
        EXPECT_EQ(static_cast<bool>(stored), c.stored);
        EXPECT_EQ(stored.Reason(), c.stored ? "" : "Permission denied");
    }
    for (auto it = fs::recursive_directory_iterator(m_Folder.Path()); it != fs::recursive_directory_iterator(); ++it)
        EXPECT_EQ(it->path().filename().string().find("Evil"), std::string::npos) << it->path();
}

// A cache is made again whenever it is missing, a person's save is not:
// caches stop short of the disk's last megabytes, which the records and
// settings written after them need, while a save of the same bytes is
// still made there.
TEST(DataFileSaveOnASmallDisk, CachesLeaveTheLastFreeSpaceToAPersonsSaves)
{
    const std::string bytes(1 << 20, 'c');
    const struct
    {
        uint64_t diskBytes;
        bool cacheStored;
    } cases[] = {{6u << 20, false}, {64u << 20, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.diskBytes);
        CSmallDisk disk(c.diskBytes);
        if (!disk.IsMounted())
            GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
        const SaveResult cache = Store(disk.Path() + "Cache/Frames/a.frm16", OPEN_CREATE_FOLDERS | OPEN_REBUILDABLE, bytes);
        EXPECT_EQ(static_cast<bool>(cache), c.cacheStored);
        EXPECT_EQ(fs::exists(disk.Path() + "Cache/Frames/a.frm16"), c.cacheStored);
        EXPECT_EQ(cache.Reason(), c.cacheStored ? "" : "No space left on device");
        const SaveResult records = Store(disk.Path() + "Stats.dat", 0, bytes);
        EXPECT_TRUE(records);
        EXPECT_EQ(records.Reason(), "");
    }
}
