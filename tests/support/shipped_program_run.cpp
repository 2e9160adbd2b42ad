/*
 * Runs a copy of the program through the shell in a temporary folder and collects its exit code,
 * its log and the files asked for. The content is generated first, then the program and script are
 * added, and the results are read last, while the folder still exists.
 */
#include "tests/support/shipped_program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/scoped_temp_folder.h"

ShippedProgramRun RunShippedProgram(const std::string& programPath, const std::string& scriptName,
                                    const std::string& script, const std::vector<std::string>& files)
{
    ShippedProgramRun run;
    ScopedTempFolder folder;
    const std::string generate = std::string("'") + VP_CONTENT_PROGRAM + "' '" + folder.Path() + "' >/dev/null";
    // A failed generator returns the untouched result: exit code -1, with no output or files.
    if (std::system(generate.c_str()) != 0)
        return run;
    // Names are appended directly to the folder's path here and below, so that path has to end in
    // a separator.
    std::filesystem::copy_file(programPath, folder.Path() + "vantrell");
    folder.WriteFile("autopilot/" + scriptName, script);
    std::filesystem::create_directories(folder.Path() + ".runtime");
    std::filesystem::create_directories(folder.Path() + ".config");
    // Absolute folders: the single-instance lock takes a relative runtime
    // folder for none and falls back to one shared by every run on the
    // machine, so parallel runs would refuse each other.
    const std::string command = "cd '" + folder.Path() + "' && XDG_RUNTIME_DIR='" + folder.Path() +
                                ".runtime' XDG_CONFIG_HOME='" + folder.Path() + ".config' " +
                                "VP_FAKE_CLOCK=1 VP_AUTOPILOT='autopilot/" + scriptName +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 ./vantrell " +
                                ">program.log 2>&1";
    const int status = std::system(command.c_str());
    // The shell's answer is a wait status, not an exit code: on Linux an exit code of 3 arrives as
    // 768.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = folder.ReadFile("program.log");
    for (const std::string& name : files)
        run.files[name] = folder.ReadFile(name);
    return run;
}
