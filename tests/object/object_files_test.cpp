/*
 * Saves, loads and rewrites objects as files in a temporary folder and checks the bytes, times,
 * modes and leftover files on the disk. The fixture holds that folder and one default object; a
 * test saves an object or writes a file by hand, runs the call in question and compares the folder
 * with what it expects. Whether a file was rewritten is seen by giving it an old time first and
 * looking whether that time survives. Setters and hooks report what happens inside a load or save
 * through statics shared by the whole run, so the counters are reset before use.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/files/compressed_block.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/settings/paths.h"
#include "engine/object/object_files.h"
#include "engine/object/object_read_hook.h"
#include "engine/object/object_stream.h"
#include "engine/platform/files/durable_save.h"
#include "tests/object/every_kind_object.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/name_bytes.h"

// A round set of the user's: saved compressed.
class CTestCompressedSet : public CObject
{
    VP_DECLARE_CLASS(CTestCompressedSet)
public:
    CTestCompressedSet() { ConstructProperties(SGetClassInfo()); }
    ~CTestCompressedSet() override { DestroyProperties(SGetClassInfo()); }
    // The fixture's Save passes no flags, so the compression comes from the object itself through
    // this answer.
    uint32_t GetSaveFlags() const override { return OPEN_COMPRESSED; }

    int32_t m_Rounds;
};

VP_IMPLEMENT_CLASS(CTestCompressedSet, CObject, 1.0f)

void CTestCompressedSet::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Rounds", VP_MEMBER(m_Rounds), EDITOR_EDITABLE, 1, nullptr, 0, 0));
}

namespace
{
// Records what a property setter sees while its object is being read.
CObject* s_pLoadTarget = nullptr;
// True when the caller's out pointer already held the object while its setter ran, which shows
// that a load fills the pointer before it reads the properties.
bool s_SetterSawItsObjectAsTarget = false;
std::string s_FileNameDuringRead;

// Its one property has a setter, so loading a file of this class runs test code in the middle of
// the read.
class CTestLoadWitness : public CObject
{
    VP_DECLARE_CLASS(CTestLoadWitness)
public:
    CTestLoadWitness() { ConstructProperties(SGetClassInfo()); }
    ~CTestLoadWitness() override { DestroyProperties(SGetClassInfo()); }

    void SetProbe(int32_t value)
    {
        m_Probe = value;
        s_SetterSawItsObjectAsTarget = s_pLoadTarget == this;
        // Copied into a string of its own, because the current file name goes back to its former
        // value when the load ends.
        s_FileNameDuringRead = BytesOf(CurrentFileName());
    }

    int32_t m_Probe;
};

// Answers the file of the one object a test names, like a data list does.
CObject* s_pKnownObject = nullptr;
std::string s_KnownObjectPath;

// Declines every object but the known one and leaves path untouched then, so that a save by owner
// fails for an object nobody can place.
bool LocateKnownObject(CObject* object, CFileName& path)
{
    if (object != s_pKnownObject)
        return false;
    path = CFileName(s_KnownObjectPath);
    return true;
}

int s_ReadHookCalls = 0;

void CountRead()
{
    s_ReadHookCalls++;
}

// The text form of a CTestEveryKind after SetDefaults. The test of cut files counts its lines from
// 1, the class line, to 12, the closing brace, so a new property here moves the line numbers
// there.
const char* DEFAULT_TEXT = "CTestEveryKind\r\n{\r\n"
                           "\tName=game\r\n\tScore Value=10\r\n\tRepeat Limit=1\r\n\tVisible=1\r\n\tCasts Shadow=0\r\n"
                           "\tStop=0\r\n\tTurning Rate=0\r\n\tStart Time=0\r\n\tTitle=Untitled\r\n}\r\n";

// Given to a file before the call under test. If the file still has this time afterwards, it was
// not written.
const uint64_t AN_OLD_TIME = 125911584000000000ull;

class ObjectFiles : public ::testing::Test
{
protected:
    ObjectFiles() { m_Object.SetDefaults(); }

    std::string PathOf(const char* name) const { return m_Folder.Path() + name; }

    // A failed assert leaves only this helper: the test is marked as failed but goes on.
    void MakeOld(const char* name) const
    {
        ASSERT_TRUE(SetFileTimeOf(PathOf(name).c_str(), AN_OLD_TIME, kSetLastWriteTime));
    }

    uint64_t TimeOf(const char* name) const { return GetFileTimeOf(PathOf(name).c_str(), kFileTimeLastWrite); }

    bool Save(CObject* object, const char* name) const
    {
        return static_cast<bool>(SaveObjectToFile(object, PathOf(name).c_str(), 0));
    }

    // The directory iterator gives no fixed order, so callers compare only lists of a single name,
    // or count the names.
    std::vector<std::string> FilesIn(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path() + folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The file-size limit makes the disk refuse the write whoever runs the
    // test; it is set in a child process only. Exits with 0 when the save
    // failed and the old file is intact.
    void SaveUnderFileSizeLimitAndExit(uint32_t flags)
    {
        // SIGXFSZ ends the process by default. With the signal ignored, the write past the limit
        // returns an error instead, and the save gets the chance to report it.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = static_cast<bool>(SaveObjectToFile(&m_Object, PathOf("thing.txt").c_str(), flags));
        // The single entry in the folder also proves that the failed save left no temporary file
        // behind.
        const bool intact = m_Folder.ReadFile("thing.txt") == "old bytes" && FilesIn("").size() == 1;
        std::exit(!saved && intact ? 0 : 1);
    }

    ScopedTempFolder m_Folder;
    CTestEveryKind m_Object;
};
}

VP_IMPLEMENT_CLASS(CTestLoadWitness, CObject, 1.0f)

void CTestLoadWitness::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Probe", VP_MEMBER(m_Probe), EDITOR_EDITABLE, 0, VP_SETTER(SetProbe), 0, 0));
}

TEST_F(ObjectFiles, SavingWritesTheTextForm)
{
    ASSERT_TRUE(Save(&m_Object, "thing.txt"));
    EXPECT_EQ(DEFAULT_TEXT, m_Folder.ReadFile("thing.txt"));
    // A temporary file left next to the saved one would show up here as a second name.
    EXPECT_EQ(std::vector<std::string>{"thing.txt"}, FilesIn(""));
}

TEST_F(ObjectFiles, UnchangedObjectLeavesTheFileAloneAndAChangeRewritesIt)
{
    ASSERT_TRUE(Save(&m_Object, "thing.txt"));
    MakeOld("thing.txt");
    // Nothing has changed since the first save, so this one must succeed without writing; a write
    // would replace the old time with the current one.
    ASSERT_TRUE(Save(&m_Object, "thing.txt"));
    EXPECT_EQ(AN_OLD_TIME, TimeOf("thing.txt"));

    m_Object.m_Score = 11;
    ASSERT_TRUE(Save(&m_Object, "thing.txt"));
    EXPECT_NE(AN_OLD_TIME, TimeOf("thing.txt"));
    EXPECT_NE(std::string::npos, m_Folder.ReadFile("thing.txt").find("\tScore Value=11\r\n"));
}

TEST_F(ObjectFiles, SaveIntoReadOnlyFolderFailsAndKeepsTheOldBytes)
{
    m_Folder.WriteFile("locked/thing.txt", "old bytes");
    // Mode 0555 takes away the right to create, rename or delete entries in the folder, while the
    // file itself stays readable for the check of its bytes.
    ASSERT_EQ(0, chmod(PathOf("locked").c_str(), 0555));
    EXPECT_FALSE(Save(&m_Object, "locked/thing.txt"));
    // The permission comes back before the checks, so the folder's contents can be deleted again
    // even if one of them fails.
    chmod(PathOf("locked").c_str(), 0755);
    EXPECT_EQ("old bytes", m_Folder.ReadFile("locked/thing.txt"));
    EXPECT_EQ(std::vector<std::string>{"thing.txt"}, FilesIn("locked"));
}

// Only a save that asks for it replaces a read-only file; a refused save
// leaves the file's bytes and mode as they were.
TEST_F(ObjectFiles, ReadOnlyFileIsReplacedOnlyWhenTheSaveAsksForIt)
{
    for (uint32_t flags : {0u, static_cast<uint32_t>(OPEN_CLEAR_READ_ONLY | OPEN_CREATE_FOLDERS)})
    {
        SCOPED_TRACE(flags);
        m_Folder.WriteFile("thing.txt", "old bytes");
        ASSERT_TRUE(SetFileReadOnly(PathOf("thing.txt").c_str(), true));
        const bool saved = static_cast<bool>(SaveObjectToFile(&m_Object, PathOf("thing.txt").c_str(), flags));
        // flags is 0 in the first pass, where the save must fail, and nonzero in the second, where
        // it must succeed. The lines below derive the expected mode and bytes from that result.
        EXPECT_EQ(saved, flags != 0);
        EXPECT_EQ(GetFileAttributeReadOnly(PathOf("thing.txt").c_str()), !saved);
        EXPECT_EQ(m_Folder.ReadFile("thing.txt"), saved ? DEFAULT_TEXT : "old bytes");
        EXPECT_EQ(std::vector<std::string>{"thing.txt"}, FilesIn(""));
        // After the refused save the file is still read-only, and the next pass has to write its
        // old bytes again.
        SetFileReadOnly(PathOf("thing.txt").c_str(), false);
    }
}

namespace
{
int s_SyncCount = 0;
// Hands the call on to the real fsync, so the save runs as usual while it is counted.
int CountingSync(int descriptor)
{
    s_SyncCount++;
    return fsync(descriptor);
}
}

// A save that writes flushes the file and its folder; one that finds the
// bytes unchanged touches nothing.
TEST_F(ObjectFiles, SavesAreFlushedToTheDisk)
{
    const FileSyncCall previous = SetFileSyncCall(&CountingSync);
    s_SyncCount = 0;
    const bool saved = Save(&m_Object, "thing.txt");
    // Taken between the two saves, so that the flushes of the first can be told from those of the
    // second.
    const int syncsOfTheWrite = s_SyncCount;
    const bool savedAgain = Save(&m_Object, "thing.txt");
    // The sync call is shared by the whole process, so the former one is put back before the
    // checks.
    SetFileSyncCall(previous);
    EXPECT_TRUE(saved && savedAgain);
    EXPECT_EQ(syncsOfTheWrite, 2);
    EXPECT_EQ(s_SyncCount, 2);
}

// Two states of the object saved in turn, the saver killed at any point:
// the file always holds one state whole, and no temporary files pile up.
TEST_F(ObjectFiles, AKilledSaveLeavesOneWholeStateOfTheObject)
{
    // The name is a heap block and is resized here to 200000 letters plus the terminator. A large
    // file stretches each save, which gives the kills a chance to land inside one.
    m_Object.m_pName = static_cast<char*>(std::realloc(m_Object.m_pName, 200001));
    std::memset(m_Object.m_pName, 'n', 200000);
    m_Object.m_pName[200000] = '\0';
    std::string texts[2];
    // Keeps the exact bytes of both states for comparison. The loop ends with state 1 in the file,
    // so a kill that comes before any further save still finds a whole state.
    for (int32_t state = 0; state < 2; state++)
    {
        m_Object.m_Score = state;
        ASSERT_TRUE(Save(&m_Object, "thing.txt"));
        texts[state] = m_Folder.ReadFile("thing.txt");
    }
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on the machine's timing.
    std::mt19937 random(11);
    std::uniform_int_distribution<uint32_t> delay(0, 30000);
    for (int kill = 0; kill < 20; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
                // Even rounds save score 0 and odd ones score 1. Saving the same state twice in a
                // row would leave the file alone and give the kill nothing to interrupt.
                m_Object.m_Score = static_cast<int32_t>(round % 2);
                Save(&m_Object, "thing.txt");
            },
            delay(random)));
        const std::string held = m_Folder.ReadFile("thing.txt");
        EXPECT_TRUE(held == texts[0] || held == texts[1]) << "kill " << kill << ": " << held.size() << " bytes";
        // The save killed mid-way may leave its one temporary; the next save
        // of the same file removes it, so they never pile up.
        std::vector<std::string> files = FilesIn("");
        // Takes the temporary names out of the list and counts them in one step, so what remains
        // must be the saved file alone.
        const size_t temporaries =
            std::erase_if(files, [](const std::string& name) { return name.ends_with(".saving"); });
        EXPECT_LE(temporaries, 1u) << "kill " << kill;
        EXPECT_EQ(std::vector<std::string>{"thing.txt"}, files) << "kill " << kill;
    }
}

TEST_F(ObjectFiles, SaveIntoAFileThatIsNoFolderFails)
{
    m_Folder.WriteFile("plain", "not a folder");
    // The path uses a plain file as its folder. The save must report failure and must not replace
    // that file to make room for a folder.
    EXPECT_FALSE(Save(&m_Object, "plain/thing.txt"));
    EXPECT_EQ("not a folder", m_Folder.ReadFile("plain"));
}

TEST_F(ObjectFiles, WriteThatFailsHalfWayKeepsTheOldBytes)
{
    m_Folder.WriteFile("thing.txt", "old bytes");
    // Letters that do not repeat, so that even the compressed form
    // outgrows the limit.
    m_Object.m_pName = static_cast<char*>(std::realloc(m_Object.m_pName, 100001));
    uint32_t seed = 12345;
    for (int i = 0; i < 100000; i++)
    {
        // The unsigned product wraps modulo 2^32. The letter comes from the upper half because the
        // low bits of such a generator repeat quickly: the first step gives 3554416254, its upper
        // half is 54236, a multiple of 26, and the letter is 'a'.
        seed = seed * 1103515245u + 12345u;
        m_Object.m_pName[i] = static_cast<char>('a' + (seed >> 16) % 26);
    }
    m_Object.m_pName[100000] = '\0';
    for (uint32_t flags : {0u, static_cast<uint32_t>(OPEN_COMPRESSED)})
    {
        SCOPED_TRACE(flags);
        // The statement runs in a child process, so the size limit and the ignored signal vanish
        // with it, and the second pass finds the old bytes still in place.
        EXPECT_EXIT(SaveUnderFileSizeLimitAndExit(flags), ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(ObjectFiles, CompressedSaveThatCannotOpenItsFileFails)
{
    CTestCompressedSet set;
    set.SetDefaults();
    m_Folder.WriteFile("plain", "not a folder");
    // The set asks for compression itself, so this failure is met on the compressed way of saving,
    // not on the plain one tested above.
    EXPECT_FALSE(Save(&set, "plain/set.VantrellZK"));
    EXPECT_EQ("not a folder", m_Folder.ReadFile("plain"));
}

TEST_F(ObjectFiles, CompressedObjectsAreStoredCompressedAndRewrittenOnlyWhenTheirTextChanges)
{
    CTestCompressedSet set;
    set.SetDefaults();
    set.m_Rounds = 12;
    ASSERT_TRUE(Save(&set, "set.VantrellZK"));
    const std::string bytes = m_Folder.ReadFile("set.VantrellZK");
    ASSERT_FALSE(bytes.empty());
    // The text form would begin with the 'C' of the class name, so this first byte shows that the
    // file was not stored as text.
    EXPECT_EQ('\x01', bytes[0]);

    MakeOld("set.VantrellZK");
    ASSERT_TRUE(Save(&set, "set.VantrellZK"));
    EXPECT_EQ(AN_OLD_TIME, TimeOf("set.VantrellZK"));
    set.m_Rounds = 13;
    ASSERT_TRUE(Save(&set, "set.VantrellZK"));
    EXPECT_NE(AN_OLD_TIME, TimeOf("set.VantrellZK"));
    // The file holds 13 at this point. Going back to 12 forces one more rewrite, and the load
    // below must see that last one.
    set.m_Rounds = 12;
    ASSERT_TRUE(Save(&set, "set.VantrellZK"));

    std::unique_ptr<CObject> loaded(LoadObjectFromFile(PathOf("set.VantrellZK").c_str(), OPEN_COMPRESSED, false, nullptr));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(12, static_cast<CTestCompressedSet*>(loaded.get())->m_Rounds);
}

TEST_F(ObjectFiles, LoadingHandsOutTheObjectFirstAndNamesTheFile)
{
    m_Folder.WriteFile("witness.txt", "CTestLoadWitness\r\n{\r\n\tProbe=4\r\n}\r\n");
    // Kept because the load must put the former name back, whatever it was, rather than just clear
    // it.
    const CFileName before = CurrentFileName();
    const std::string path = PathOf("witness.txt");
    std::unique_ptr<CObject> loaded(LoadObjectFromFile(path.c_str(), 0, false, &s_pLoadTarget));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(loaded.get(), s_pLoadTarget);
    EXPECT_TRUE(s_SetterSawItsObjectAsTarget);
    EXPECT_EQ(path, s_FileNameDuringRead);
    EXPECT_STREQ(BytesOf(before), BytesOf(CurrentFileName()));
}

TEST_F(ObjectFiles, FailedLoadGivesNullAndClearsTheOutPointer)
{
    m_Folder.WriteFile("broken.txt", "CTestEveryKind\r\n{\r\n\tName=cut short\r\n");
    // Starts at a valid object, so the check below can tell a cleared pointer from one that was
    // never touched.
    CObject* out = &m_Object;
    EXPECT_EQ(nullptr, LoadObjectFromFile(PathOf("broken.txt").c_str(), 0, false, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(nullptr, LoadObjectFromFile(PathOf("missing.txt").c_str(), 0, false, &out));
}

// A file that stops before its object's closing brace (a copy that broke
// off, a disk that filled) gives no object, wherever it stops, and one
// notice names the file and its last line.
TEST_F(ObjectFiles, AFileCutShortGivesNoObjectAndANoticeNamingItsLastLine)
{
    const std::string whole = DEFAULT_TEXT;
    const struct
    {
        const char* title;
        size_t keep;
        uint32_t lastLine; // 0: the object is whole
    } cases[] = {
        {"after the class line", whole.find("{"), 1},
        {"after a whole line", whole.find("\tTitle"), 10},
        {"inside a value", whole.find("Untitled") + 4, 11},
        {"without the closing brace's line end", whole.size() - 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        m_Folder.WriteFile("cut.txt", whole.substr(0, c.keep));
        const std::string path = PathOf("cut.txt");
        ::testing::internal::CaptureStderr();
        std::unique_ptr<CObject> loaded(LoadObjectFromFile(path.c_str(), 0, false, nullptr));
        const std::string notices = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.lastLine == 0, loaded != nullptr);
        // The whole captured output is compared, so a second notice, or any notice for the object
        // that is whole, fails the test.
        EXPECT_EQ(c.lastLine == 0 ? ""
                                  : "\"" + path + "\" ends at line " + std::to_string(c.lastLine) +
                                        " before its last object is closed: the file was cut short and cannot be "
                                        "read.\n",
                  notices);
    }
}

// A player's compressed set edited by hand, twice: each load that brings it
// up to date keeps the bytes it found, compressed as they were, in a copy
// of its own; no copy overwrites another.
TEST_F(ObjectFiles, EachUpdateOfAnEditedCompressedFileKeepsItsBytesInANewCopy)
{
    CTestCompressedSet set;
    set.SetDefaults();
    ASSERT_TRUE(Save(&set, "set.VantrellZK"));
    std::string edits[2];
    for (int edit = 0; edit < 2; edit++)
    {
        SCOPED_TRACE(edit);
        CFile packed;
        packed.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
        // Rounds is 3 and then 4. Designer Note names no property of the class, so the text
        // written back lacks that line and differs from the edit, and the load has something to
        // bring up to date.
        const std::string text = "CTestCompressedSet\r\n{\r\n\tRounds=" + std::to_string(edit + 3) +
                                 "\r\n\tDesigner Note=edit " + std::to_string(edit) + "\r\n}\r\n";
        ASSERT_TRUE(WriteCompressedBlock(packed, text.data(), static_cast<uint32_t>(text.size()), 6));
        edits[edit].resize(packed.GetSize());
        // Writing left the position at the end, so it goes back to the start before the packed
        // bytes are read out.
        packed.Seek(0);
        packed.Read(edits[edit].data(), packed.GetSize());
        m_Folder.WriteFile("set.VantrellZK", edits[edit]);
        std::unique_ptr<CObject> loaded(
            LoadObjectFromFile(PathOf("set.VantrellZK").c_str(), OPEN_COMPRESSED, true, nullptr));
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(edit + 3, static_cast<CTestCompressedSet*>(loaded.get())->m_Rounds);
        // The file itself now holds the program's own form; the edited bytes live on only in the
        // numbered copies checked below.
        EXPECT_NE(edits[edit], m_Folder.ReadFile("set.VantrellZK"));
    }
    EXPECT_EQ(edits[0], m_Folder.ReadFile("set.VantrellZK.before-update-1"));
    // The second update finds the name ending in 1 taken and moves on to 2.
    EXPECT_EQ(edits[1], m_Folder.ReadFile("set.VantrellZK.before-update-2"));
    // Loading the set as the program wrote it changes nothing.
    const std::string written = m_Folder.ReadFile("set.VantrellZK");
    // Only the effect on the file matters here, but the caller owns the loaded object and has to
    // delete it.
    delete LoadObjectFromFile(PathOf("set.VantrellZK").c_str(), OPEN_COMPRESSED, true, nullptr);
    EXPECT_EQ(written, m_Folder.ReadFile("set.VantrellZK"));
    // The set and its two copies; a third copy would mean that the unchanged file had been updated
    // as well.
    EXPECT_EQ(3u, FilesIn("").size());
}

TEST_F(ObjectFiles, LoadingRewritesOnlyFilesOfAnOlderForm)
{
    m_Folder.WriteFile("current.txt", DEFAULT_TEXT);
    // The text form writes this property as Score Value, so the name Score makes the file one of
    // an older form. Its value is the default 10, which is why the rewritten file can equal
    // DEFAULT_TEXT.
    m_Folder.WriteFile("older.txt", "CTestEveryKind\r\n{\r\n\tScore=10\r\n}\r\n");
    MakeOld("current.txt");
    MakeOld("older.txt");
    delete LoadObjectFromFile(PathOf("current.txt").c_str(), 0, true, nullptr);
    delete LoadObjectFromFile(PathOf("older.txt").c_str(), 0, true, nullptr);
    EXPECT_EQ(AN_OLD_TIME, TimeOf("current.txt"));
    EXPECT_EQ(DEFAULT_TEXT, m_Folder.ReadFile("older.txt"));
}

TEST_F(ObjectFiles, ReadIntoObjectDefaultsItWhenTheFileIsMissing)
{
    // 99 differs from the default 10, so the check below shows that the failed read really reset
    // the object.
    m_Object.m_Score = 99;
    EXPECT_FALSE(ReadObjectFromFile(&m_Object, PathOf("missing.txt").c_str(), 0));
    EXPECT_EQ(10, m_Object.m_Score);

    m_Folder.WriteFile("score.txt", "CTestEveryKind\r\n{\r\n\tScore Value=31\r\n}\r\n");
    EXPECT_TRUE(ReadObjectFromFile(&m_Object, PathOf("score.txt").c_str(), 0));
    EXPECT_EQ(31, m_Object.m_Score);
}

TEST_F(ObjectFiles, ReadHookRunsAtTheStartOfEveryRead)
{
    m_Folder.WriteFile("score.txt", DEFAULT_TEXT);
    s_ReadHookCalls = 0;
    SetObjectReadHook(&CountRead);
    ReadObjectFromFile(&m_Object, PathOf("score.txt").c_str(), 0);
    SetObjectLoadingCallback(nullptr);
    ReadObjectFromFile(&m_Object, PathOf("score.txt").c_str(), 0);
    EXPECT_EQ(1, s_ReadHookCalls);
}

TEST_F(ObjectFiles, SaveByOwnerRewritesAFileFoundUnderAnotherLetterCase)
{
    // Stored in lower case, while the load asks for Resources/X.Background below Data. Where the
    // file system tells letter case apart, the file is found only by a search that ignores it.
    m_Folder.WriteFile("data/resources/x.background", DEFAULT_TEXT);
    const std::string previousDataFolder = GetDataFolder();
    SetDataFolder((m_Folder.Path() + "Data").c_str());

    std::unique_ptr<CObject> loaded(LoadObjectFromFile("Resources/X.Background", 0, false, nullptr));
    ASSERT_NE(nullptr, loaded);
    static_cast<CTestEveryKind*>(loaded.get())->m_Score = 55;
    AddObjectFileNameHook(&LocateKnownObject);
    s_pKnownObject = loaded.get();
    // SaveObject is given no path. It learns this one from the hook, which compares the object
    // with s_pKnownObject, so both statics must be set before the save.
    s_KnownObjectPath = "Resources/X.Background";
    EXPECT_TRUE(CanSaveObject(loaded.get()));
    EXPECT_TRUE(SaveObject(loaded.get()));
    // This test does not take the hook off again. With the pointer cleared it declines m_Object
    // below and holds no address of an object that is about to be deleted.
    s_pKnownObject = nullptr;
    SetDataFolder(previousDataFolder.c_str());

    // One name, in its old spelling: the save went into the file that was found and did not create
    // a second one beside it.
    EXPECT_EQ(std::vector<std::string>{"x.background"}, FilesIn("data/resources"));
    EXPECT_NE(std::string::npos, m_Folder.ReadFile("data/resources/x.background").find("\tScore Value=55\r\n"));
    // No hook places m_Object, so the save fails, yet CanSaveObject answers true for it. A true
    // answer alone does not promise that SaveObject will succeed.
    EXPECT_FALSE(SaveObject(&m_Object));
    EXPECT_TRUE(CanSaveObject(&m_Object));
}

TEST_F(ObjectFiles, FileNamingAnUnknownClassIsFatalAndNamesTheFile)
{
    m_Folder.WriteFile("stray.txt", "CMisspeltBrick\r\n{\r\n}\r\n");
    const std::string path = PathOf("stray.txt");
    // The load ends the process, so it runs in a child. The pattern leaves the folder open and
    // fixes only the class name and the end of the path.
    EXPECT_EXIT(LoadObjectFromFile(path.c_str(), 0, false, nullptr), ::testing::ExitedWithCode(255),
                "FATAL ERROR!.*CMisspeltBrick.*The bad class name is used in the file \"[^\"]*stray.txt\"");
}
