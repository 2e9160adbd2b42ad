#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/system/single_instance.h"
#include "engine/platform/system/system_error_text.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Another program that takes a lock and holds it until the object goes: a
// child process, which tells whether it took it. A lock belongs to the
// program that holds it, so only another program can be refused it.
class HoldingProgram
{
public:
    explicit HoldingProgram(const std::function<bool()>& take)
    {
        int taken[2];
        int done[2];
        EXPECT_EQ(pipe(taken), 0);
        EXPECT_EQ(pipe(done), 0);
        m_Process = fork();
        if (m_Process == 0)
        {
            close(taken[0]);
            close(done[1]);
            const char answer = take() ? '1' : '0';
            char told = 0;
            _exit(write(taken[1], &answer, 1) == 1 && read(done[0], &told, 1) == 1 ? 0 : 1);
        }
        // Only the other program holds these ends: its end is the pipes' end.
        close(taken[1]);
        close(done[0]);
        m_Done = done[1];
        if (read(taken[0], &m_Answer, 1) != 1)
            m_Answer = 0;
        close(taken[0]);
    }

    ~HoldingProgram()
    {
        EXPECT_EQ(write(m_Done, "x", 1), 1);
        close(m_Done);
        int status = 0;
        EXPECT_EQ(waitpid(m_Process, &status, 0), m_Process);
    }

    bool Took() const { return m_Answer == '1'; }

private:
    pid_t m_Process = -1;
    int m_Done = -1;
    char m_Answer = 0;
};

// Whether some program holds a lock on the entry, as another program finds
// it: flock(1) is refused it.
bool IsHeldByAProgram(const std::string& path)
{
    const int status = std::system(("flock -n -E 99 '" + path + "' true").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 99;
}

std::string ReadBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::string();
    std::string bytes(4096, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

} // namespace

// The desktop's lock, in the runtime folder or, without one, in the config
// folder: another program holding it refuses this one, and once it ends
// the lock is this program's; its file stays. A program taking the lock it
// holds already is not refused by itself.
TEST(SingleInstance, TheLockIsTakenByOneProgramAndItsFileStays)
{
    ScopedTempFolder folder;
    const struct
    {
        const char* what;
        const char* runtime;
        std::string file;
    } cases[] = {
        {"in the runtime folder", "runtime", folder.Path() + "runtime/Test.lock"},
        {"in the config folder", nullptr, folder.Path() + "config/Vantrell Pellucine/Test.lock"},
    };
    fs::create_directories(folder.Path() + "runtime");
    setenv("XDG_CONFIG_HOME", (folder.Path() + "config").c_str(), 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.runtime)
            setenv("XDG_RUNTIME_DIR", (folder.Path() + c.runtime).c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        {
            const HoldingProgram other([] { return AcquireSingleInstanceLock("Test.lock"); });
            EXPECT_TRUE(other.Took());
            EXPECT_FALSE(AcquireSingleInstanceLock("Test.lock")) << "two programs held the lock";
        }
        EXPECT_TRUE(AcquireSingleInstanceLock("Test.lock")) << "the lock stayed after its program ended";
        EXPECT_TRUE(AcquireSingleInstanceLock("Test.lock")) << "the program was refused the lock it holds";
        EXPECT_TRUE(fs::exists(c.file));
        EXPECT_TRUE(IsHeldByAProgram(c.file));
    }
}

// The desktop's lock a link (to a file of the person's, or to none yet):
// the lock's note is never written where it leads, nor a file made there,
// and no note is read from it; the program still runs.
TEST(SingleInstance, TheDesktopsLockIsNeverWrittenThroughALink)
{
    ScopedTempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    runtime.WriteFile("notes.txt", "the person's notes");
    fs::create_symlink(runtime.Path() + "notes.txt", runtime.Path() + "Linked.lock");
    fs::create_symlink(runtime.Path() + "none.txt", runtime.Path() + "Dangling.lock");
    for (const char* name : {"Linked.lock", "Dangling.lock"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AcquireSingleInstanceLock(name));
        SetSingleInstanceNote("window 42");
        EXPECT_EQ(ReadSingleInstanceNote(name), "");
    }
    EXPECT_EQ(runtime.ReadFile("notes.txt"), "the person's notes") << "the note was written through the link";
    EXPECT_FALSE(fs::exists(runtime.Path() + "none.txt")) << "a file was made where the link leads";
}

// The lock on the person's files, whatever stands in its file's place: the
// folder is held all the same, so another program is refused; a lock file
// that cannot be held is answered with the reason, for the person to be
// told, and nothing where a link leads is touched.
TEST(SingleInstance, TheLockOnThePersonsFilesHoldsWhateverStandsInItsFilesPlace)
{
    const struct
    {
        const char* what;
        std::function<void(const std::string& lock)> make;
        int refusal;
    } cases[] =
        {
            {"none yet", [](const std::string&) {}, 0},
            {"a file", [](const std::string& lock) { ASSERT_EQ(system(("echo x >'" + lock + "'").c_str()), 0); }, 0},
            {"a folder", [](const std::string& lock) { fs::create_directories(lock); }, EISDIR},
            {"a pipe", [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }, kNotRegularFileError},
            {"a link to a file",
             [](const std::string& lock) {
        ASSERT_EQ(system(("echo kept >'" + lock + ".target'").c_str()), 0);
        fs::create_symlink(lock + ".target", lock);
             },
             kNotRegularFileError},
            {"a link to nothing", [](const std::string& lock) { fs::create_symlink(lock + ".target", lock); },
             kNotRegularFileError},
            {"a link to a device", [](const std::string& lock) { fs::create_symlink("/dev/null", lock); },
             kNotRegularFileError},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedTempFolder files;
        const std::string folder = files.Path() + "Vantrell Pellucine/";
        fs::create_directories(folder);
        const std::string lockFile = folder + ".in-use.lock";
        c.make(lockFile);
        const std::string target = ReadBytes(lockFile + ".target");
        {
            const HoldingProgram other([&folder] { return !AcquireFolderLock(folder, ".in-use.lock").heldElsewhere; });
            EXPECT_TRUE(other.Took());
            EXPECT_TRUE(AcquireFolderLock(folder, ".in-use.lock").heldElsewhere) << "two programs held the files";
        }
        const FolderLock lock = AcquireFolderLock(folder, ".in-use.lock");
        EXPECT_FALSE(lock.heldElsewhere) << "the lock stayed after its program ended";
        EXPECT_TRUE(lock.folderHeld);
        EXPECT_EQ(lock.fileRefusal, c.refusal) << SystemErrorText(lock.fileRefusal);
        EXPECT_EQ(lock.filePath, lockFile);
        EXPECT_EQ(ReadBytes(lockFile + ".target"), target) << "the file a link leads to was touched";
        EXPECT_TRUE(IsHeldByAProgram(folder)) << "another program may take the files this one holds";
    }
}

// One folder reached by several names (a link to it, a path spelt with
// "//", two lock files that are one file): this program holds it under
// every name, and another program is refused under every name.
TEST(SingleInstance, OneFolderReachedByTwoNamesIsHeldOnce)
{
    ScopedTempFolder files;
    const std::string config = files.Path() + "config/Vantrell Pellucine/";
    fs::create_directories(config);
    fs::create_directories(files.Path() + "data");
    fs::create_symlink(config, files.Path() + "data/Vantrell Pellucine");
    fs::create_directories(files.Path() + "other/Vantrell Pellucine");
    const std::vector<std::string> names = {files.Path() + "data/Vantrell Pellucine/",
                                            files.Path() + "config//Vantrell Pellucine/", config};
    {
        const HoldingProgram other([&config] { return !AcquireFolderLock(config, ".in-use.lock").heldElsewhere; });
        ASSERT_TRUE(other.Took());
        for (const std::string& name : names)
            EXPECT_TRUE(AcquireFolderLock(name, ".in-use.lock").heldElsewhere) << name;
    }
    for (const std::string& name : names)
    {
        const FolderLock lock = AcquireFolderLock(name, ".in-use.lock");
        EXPECT_FALSE(lock.heldElsewhere) << name << " refused the program that holds it";
        EXPECT_EQ(lock.fileRefusal, 0) << name;
    }
    // A lock file that is another folder's too, as a hard link.
    ASSERT_EQ(link((config + ".in-use.lock").c_str(), (files.Path() + "other/Vantrell Pellucine/.in-use.lock").c_str()),
              0);
    EXPECT_FALSE(AcquireFolderLock(files.Path() + "other/Vantrell Pellucine/", ".in-use.lock").heldElsewhere);
    for (const std::string& name : names)
    {
        EXPECT_TRUE(IsHeldByAProgram(name)) << name;
        EXPECT_TRUE(IsHeldByAProgram(name + ".in-use.lock")) << name;
    }
}

// A program started again within the process (a test's next session) on the
// same folders takes the locks its earlier start released, and holds them
// against another program, as a start of its own would.
TEST(SingleInstance, LocksReleasedAreTakenAgainByTheNextStart)
{
    ScopedTempFolder runtime;
    ScopedTempFolder files;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    const std::string folder = files.Path() + "Vantrell Pellucine/";
    const std::string desktopLock = runtime.Path() + "Again.lock";
    ASSERT_TRUE(AcquireSingleInstanceLock("Again.lock"));
    ASSERT_FALSE(AcquireFolderLock(folder, ".in-use.lock").heldElsewhere);
    ReleaseProgramLocks();
    EXPECT_FALSE(IsHeldByAProgram(desktopLock)) << "the program's lock stayed once released";
    EXPECT_FALSE(IsHeldByAProgram(folder)) << "the lock on the files' folder stayed once released";
    EXPECT_FALSE(IsHeldByAProgram(folder + ".in-use.lock")) << "the lock beside the files stayed once released";
    ASSERT_TRUE(AcquireSingleInstanceLock("Again.lock"));
    ASSERT_FALSE(AcquireFolderLock(folder, ".in-use.lock").heldElsewhere);
    EXPECT_TRUE(IsHeldByAProgram(desktopLock)) << "the program's lock taken again is not held";
    EXPECT_TRUE(IsHeldByAProgram(folder)) << "the lock on the files' folder taken again is not held";
    EXPECT_TRUE(IsHeldByAProgram(folder + ".in-use.lock")) << "the lock beside the files taken again is not held";
    ReleaseProgramLocks();
}
