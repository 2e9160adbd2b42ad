/*
 * Builds one shell command around the autopilot script and waits for it to end. An empty display
 * makes a headless run whose road is kept; a display makes a windowed run with dummy audio and no
 * kept road. RunAutopilotScript gives that a temporary folder and reads the error file before the
 * folder goes.
 */
#include "tests/support/sessions/autopilot_program_run.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_server.h"

namespace {

// Where scripts/autopilot.sh keeps the road a headless run takes, its script
// and the files it starts over, for scripts/compare_roads.sh to play again
// on the program before a change and after it: <build>/test-out/roads/,
// named after the test and the script.
std::string KeptRoadFolder(const std::string& scriptPath)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "no test";
    name += "-" + std::filesystem::path(scriptPath).stem().string();
    // A slash, as in parameterized test names, would make subfolders, and a single quote would end
    // the quoted value in the command. Test "Set/Case.Plays/0" with script.txt becomes
    // "Set_Case.Plays_0-script".
    for (char& c : name)
    {
        if (c == '/' || c == '\'' || c == '"')
            c = '_';
    }
    return (std::filesystem::path(VP_TEST_OUT_DIR) / "roads" / name).string();
}

} // namespace

int RunAutopilotProgram(const std::string& programPath, const std::string& scriptPath, const std::string& outputFolder,
                        const std::string& display, const std::string& savedFiles)
{
    // The program folder is <build>/game, wherever the build folder is.
    const std::filesystem::path build = std::filesystem::path(programPath).parent_path().parent_path();
    const std::string environment = display.empty()
                                        ? std::string()
                                        : "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 DISPLAY='" +
                                              display + "' " + SanitizerOptionsOnX();
    const std::string screen = display.empty() ? " --headless" : "";
    const std::string restart = savedFiles.empty() ? std::string() : "VP_AUTOPILOT_FILES='" + savedFiles + "' ";
    const std::string kept = display.empty() ? "VP_KEEP_ROAD='" + KeptRoadFolder(scriptPath) + "' " : std::string();
    // The command changes folder first, so relative paths would be looked up from outputFolder.
    // The error file's name is joined without a slash, so outputFolder must end in one.
    const std::string command = "cd '" + outputFolder + "' && " + environment + restart + kept + "VP_BUILD='" +
                                build.string() + "' '" VP_AUTOPILOT_SCRIPT "' '" + scriptPath + "'" + screen +
                                " >/dev/null 2>'" + outputFolder + "autopilot.errors'";
    const int status = std::system(command.c_str());
    // Exit code 3 arrives as status 768 and is answered as 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

AutopilotScriptRun RunAutopilotScript(const std::string& programPath, const std::string& script)
{
    ScopedTempFolder folder;
    folder.WriteFile("script.txt", script);
    AutopilotScriptRun run;
    run.exitCode = RunAutopilotProgram(programPath, folder.Path() + "script.txt", folder.Path());
    run.errors = folder.ReadFile("autopilot.errors");
    return run;
}
