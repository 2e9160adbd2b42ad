/*
 * IsMainThread answers true on the thread that runs the tests and false on a std::thread started
 * from it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/system/main_thread.h"

TEST(MainThread, TheTestRunnerIsTheMainThreadAndAWorkerIsNot)
{
    EXPECT_TRUE(IsMainThread());
    bool workerIsMain = true;
    std::thread worker([&workerIsMain] { workerIsMain = IsMainThread(); });
    worker.join();
    EXPECT_FALSE(workerIsMain);
}
