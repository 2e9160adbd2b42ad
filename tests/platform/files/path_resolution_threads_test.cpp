/*
 * Several threads share one temporary folder, where each creates files and at once looks them up
 * under names in the wrong case. The workers only count their mismatches; the test joins them all
 * before it checks the counts and the number of files left.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/files/directory_search.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/path_resolution.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace
{
const int ROUNDS = 60;

// Resolves names spelt in the wrong case, which only the folder listing can
// answer, while other threads create files in the same folder and so make
// every listing of it stale. Answers the number of wrong answers.
int ResolveWhileOthersCreate(const std::string& folder, int thread)
{
    int wrong = 0;
    for (int round = 0; round < ROUNDS; round++)
    {
        if (ResolveSystemPath(folder + "SOUNDS/hit.WAV") != folder + "Sounds/Hit.wav")
            wrong++;

        // Thread 1 in round 5 makes New1_5.txt, so no two threads create the same file, and the
        // capital N makes the lowered name differ.
        const std::string name = "New" + std::to_string(thread) + "_" + std::to_string(round) + ".txt";
        FILE* file = OpenSystemFile(folder + "sounds/" + name, "wb");
        if (file == nullptr)
        {
            wrong++;
            // Without the file both lookups below would fail too and count one failure three
            // times.
            continue;
        }
        std::fclose(file);
        std::string lowered = name;
        for (char& c : lowered)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ResolveSystemPath(folder + "Sounds/" + lowered) != folder + "Sounds/" + name)
            wrong++;
        if (SearchFolder(folder + "sounds/" + lowered).size() != 1)
            wrong++;
    }
    return wrong;
}
}

class FolderListingThreads : public ::testing::TestWithParam<int>
{
};

TEST_P(FolderListingThreads, NamesResolveInAnyCaseWhileOtherThreadsCreateFiles)
{
    ScopedTempFolder temp;
    temp.WriteFile("Sounds/Hit.wav", "RIFF");
    const int threadCount = GetParam();
    // Each thread writes only its own element and the vector keeps its size, so no lock is needed.
    std::vector<int> wrong(threadCount, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; i++)
        threads.emplace_back([&wrong, &temp, i] { wrong[i] = ResolveWhileOthersCreate(temp.Path(), i); });
    for (std::thread& thread : threads)
        thread.join();

    for (int i = 0; i < threadCount; i++)
        EXPECT_EQ(wrong[i], 0) << "thread " << i;
    // Hit.wav falls outside the pattern; two threads must leave 2 * 60 = 120 text files.
    EXPECT_EQ(SearchFolder(temp.Path() + "Sounds/*.txt").size(), static_cast<size_t>(threadCount * ROUNDS));
}

INSTANTIATE_TEST_SUITE_P(Threads, FolderListingThreads, ::testing::Values(2, 4, 8));
