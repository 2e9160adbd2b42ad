#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/system/single_instance.h"
#include "tests/support/files/scoped_temp_folder.h"

TEST(SingleInstance, TheLockIsTakenOnceAndItsFileStays)
{
    ScopedTempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_TRUE(AcquireSingleInstanceLock("Test.lock"));
    // A second taker (here another open of the same file) is refused.
    EXPECT_FALSE(AcquireSingleInstanceLock("Test.lock"));
    EXPECT_TRUE(std::filesystem::exists(runtime.Path() + "Test.lock"));
    EXPECT_TRUE(AcquireSingleInstanceLock("Other.lock"));
}

TEST(SingleInstance, WithoutARuntimeFolderTheConfigFolderHoldsIt)
{
    ScopedTempFolder config;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    EXPECT_TRUE(AcquireSingleInstanceLock("Config.lock"));
    EXPECT_FALSE(AcquireSingleInstanceLock("Config.lock"));
    EXPECT_TRUE(std::filesystem::exists(config.Path() + "Vantrell Pellucine/Config.lock"));
}

// The lock beside the person's files holds whatever runtime folder each
// start has: another taker (here another open of the same file, as another
// program's would be) is refused while it is held, and it goes with the
// process that holds it.
TEST(SingleInstance, TheLockBesideThePersonsFilesIsTakenOnce)
{
    ScopedTempFolder files;
    const std::string folder = files.Path() + "Vantrell Pellucine/";
    int taken[2];
    int done[2];
    ASSERT_EQ(pipe(taken), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0)
    {
        // Another program: takes the lock, says whether it did, and holds it
        // until told.
        close(taken[0]);
        close(done[1]);
        const char answer = AcquireFolderLock(folder, ".in-use.lock") ? '1' : '0';
        char told = 0;
        _exit(write(taken[1], &answer, 1) == 1 && read(done[0], &told, 1) == 1 ? 0 : 1);
    }
    // Only the other program holds these ends: its end is the pipes' end.
    close(taken[1]);
    close(done[0]);
    char answer = 0;
    ASSERT_EQ(read(taken[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1') << "the first program took no lock";
    EXPECT_FALSE(AcquireFolderLock(folder, ".in-use.lock")) << "a second program took the person's files";
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    close(taken[0]);
    close(done[1]);
    EXPECT_TRUE(AcquireFolderLock(folder, ".in-use.lock")) << "the lock stayed after its program ended";
    EXPECT_FALSE(AcquireFolderLock(folder, ".in-use.lock"));
}

// A program started again within the process (a test's next session) on the
// same folders takes the locks its earlier start released, and holds them.
TEST(SingleInstance, LocksReleasedAreTakenAgainByTheNextStart)
{
    ScopedTempFolder runtime;
    ScopedTempFolder files;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    const std::string folder = files.Path() + "Vantrell Pellucine/";
    ASSERT_TRUE(AcquireSingleInstanceLock("Again.lock"));
    ASSERT_TRUE(AcquireFolderLock(folder, ".in-use.lock"));
    ReleaseProgramLocks();
    EXPECT_TRUE(AcquireSingleInstanceLock("Again.lock")) << "the program's lock stayed once released";
    EXPECT_TRUE(AcquireFolderLock(folder, ".in-use.lock")) << "the lock beside the files stayed once released";
    EXPECT_FALSE(AcquireSingleInstanceLock("Again.lock")) << "the program's lock taken again is not held";
    EXPECT_FALSE(AcquireFolderLock(folder, ".in-use.lock")) << "the lock beside the files taken again is not held";
    ReleaseProgramLocks();
}
