/*
 * Joins the folder, the environment and the caller's line into one shell command, runs it, and
 * answers its exit code and stderr.
 */
#include "tests/support/sessions/headless_program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string HeadlessProgramEnvironment(const std::string& tempFolder)
{
    // The folder names are joined straight on, so tempFolder must end in "/". The closing space
    // lets a command follow directly.
    return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 XDG_RUNTIME_DIR='" +
           tempFolder + "runtime' XDG_CONFIG_HOME='" + tempFolder + "config' XDG_DATA_HOME='" + tempFolder +
           "data' XDG_CACHE_HOME='" + tempFolder + "cache' ";
}

HeadlessProgramRun RunHeadlessProgram(const std::string& folder, const std::string& line,
                                      const std::string& tempFolder)
{
    const std::string stderrFile = tempFolder + "stderr";
    // The braces make the redirection cover each command of the line, not just the last.
    const std::string command = "cd '" + folder + "' && export " + HeadlessProgramEnvironment(tempFolder) +
                                "&& { " + line + "; } 2>'" + stderrFile + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(stderrFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}
