// The main of the programs whose tests still need a process each: the
// opening slides and the level editor on a real X server
// (frontend_loading_x11_tests, editor_x11_tests). Each of their tests that
// starts the program in the process does so on an X server of its own, and
// ends the program's display connection with the video system; a second
// program started in the process on a second server gets none of that
// server's input (its presses never end a slide's wait), though all the
// program's own state is back as found (tests/program_left_as_found.cpp):
// what is left behind lies below the program, in the video library's X
// connection state. So, run whole (more than one test to run), the program
// runs each of its tests alone in a child process of its own, one after
// another, and ends with the names of those that failed; asked for one test
// (as CTest runs each) or for the list, it runs as GoogleTest's own main
// does.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The full names of the tests the arguments select, as the program itself
// lists them: "Suite." lines, then each test's name indented, either with
// a comment after two blanks and '#' for typed and parameterised tests.
std::vector<std::string> SelectedTests(const std::string& command)
{
    std::vector<std::string> names;
    FILE* listing = popen((command + " --gtest_list_tests").c_str(), "r");
    if (listing == nullptr)
        return names;
    std::string suite;
    char line[4096];
    while (std::fgets(line, sizeof(line), listing) != nullptr)
    {
        std::string text(line);
        text = text.substr(0, text.find_first_of("#\r\n"));
        text = text.substr(0, text.find_last_not_of(' ') + 1);
        if (text.empty())
            continue;
        if (text[0] != ' ')
            suite = text;
        else
            names.push_back(suite + text.substr(text.find_first_not_of(' ')));
    }
    pclose(listing);
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    std::string command = Quoted(std::filesystem::read_symlink("/proc/self/exe").string());
    for (int i = 1; i < argc; i++)
    {
        if (std::string(argv[i]).rfind("--gtest_filter=", 0) != 0)
            command += " " + Quoted(argv[i]);
    }
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const std::string filter = "--gtest_filter=" + GTEST_FLAG_GET(filter);
    const std::vector<std::string> tests = SelectedTests(command + " " + Quoted(filter));
    if (tests.size() <= 1)
        return RUN_ALL_TESTS();

    std::vector<std::string> failed;
    for (const std::string& test : tests)
    {
        const int status = std::system((command + " " + Quoted("--gtest_filter=" + test)).c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed.push_back(test);
    }
    std::printf("[==========] %zu tests, each alone in a process of its own: %zu failed\n", tests.size(),
                failed.size());
    for (const std::string& test : failed)
        std::printf("[  FAILED  ] %s\n", test.c_str());
    return failed.empty() ? 0 : 1;
}
