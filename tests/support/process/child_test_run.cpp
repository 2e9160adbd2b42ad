/*
 * Runs the test program again with a filter naming just the current test; the child then counts
 * one test to run, so RanAloneInAChildProcess answers false there and the nesting ends.
 */
#include "tests/support/process/child_test_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

int RunCurrentTestInAChildProcess(const std::string& environment)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = environment + " '" + self + "' '--gtest_filter=" + test->test_suite_name() + "." +
                                test->name() + "'";
    // This is a wait status: a child that exits with 1 gives 256.
    return std::system(command.c_str());
}

bool RanAloneInAChildProcess()
{
    if (testing::UnitTest::GetInstance()->test_to_run_count() <= 1)
        return false;
    EXPECT_EQ(RunCurrentTestInAChildProcess(), 0) << "the test run alone in a child process failed";
    return true;
}

std::string StartingEnvironmentValue(const std::string& name)
{
    // Entries are NAME=value, each ended by a NUL byte, hence the delimiter.
    std::ifstream environment("/proc/self/environ", std::ios::binary);
    const std::string prefix = name + "=";
    std::string entry;
    while (std::getline(environment, entry, '\0'))
    {
        if (entry.compare(0, prefix.size(), prefix) == 0)
            return entry.substr(prefix.size());
    }
    return std::string();
}
