#include "tests/support/sessions/fake_clock_rerun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

bool IsFakeClockFromStart()
{
    const char* fake = std::getenv("VP_FAKE_CLOCK");
    return fake != nullptr && std::string(fake) == "1";
}

int RunCurrentTestOnTheFakeClock(const std::string& environment)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = "VP_FAKE_CLOCK=1 " + environment + " '" + self + "' --gtest_filter=" +
                                test->test_suite_name() + "." + test->name();
    return std::system(command.c_str());
}
