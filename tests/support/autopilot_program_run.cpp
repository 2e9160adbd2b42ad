/*
 * Runs the autopilot script headless through the shell for a built program and hands back its exit
 * code.
 */
#include "tests/support/autopilot_program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

int RunAutopilotProgram(const std::string& programPath, const std::string& scriptPath,
                        const std::string& outputFolder)
{
    // For "/r/out/debug/tests/prog" the build is "debug" and the root "/r".
    const std::filesystem::path build = std::filesystem::path(programPath).parent_path().parent_path();
    const std::filesystem::path root = build.parent_path().parent_path();
    // The output folder must end in a slash, as the error file's name is joined straight on.
    const std::string command = "cd '" + outputFolder + "' && VP_BUILD='" + build.filename().string() + "' '" +
                                (root / "scripts" / "autopilot.sh").string() + "' '" + scriptPath +
                                "' --headless >/dev/null 2>'" + outputFolder + "autopilot.errors'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
