#include "tests/support/sessions/autopilot_program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_server.h"

int RunAutopilotProgram(const std::string& programPath, const std::string& scriptPath, const std::string& outputFolder,
                        const std::string& display, const std::string& savedFiles)
{
    // The program folder is <build>/game, wherever the build folder is.
    const std::filesystem::path build = std::filesystem::path(programPath).parent_path().parent_path();
    const std::string environment =
        display.empty() ? std::string()
                        : "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 DISPLAY='" + display + "' " +
                              SanitizerOptionsOnX();
    const std::string screen = display.empty() ? " --headless" : "";
    const std::string restart = savedFiles.empty() ? std::string() : "VP_AUTOPILOT_FILES='" + savedFiles + "' ";
    const std::string command = "cd '" + outputFolder + "' && " + environment + restart + "VP_BUILD='" + build.string() +
                                "' '" VP_AUTOPILOT_SCRIPT "' '" + scriptPath + "'" + screen + " >/dev/null 2>'" + outputFolder +
                                "autopilot.errors'";
    const int status = std::system(command.c_str());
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
