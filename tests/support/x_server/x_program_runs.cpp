/*
 * Builds shell commands that run the program in a folder of its own, and waits for its process.
 * The script and the test meet through files in that folder: the program writes the awaited file,
 * the test reads the screen, and the test then writes "captured" to let the script go on. A run is
 * given a folder from NewProgramFolder first, since the commands change into it and keep settings,
 * errors and dumps there. The runs on a server share StartOnServer and differ in what they do
 * until the process ends.
 */
#include "tests/support/x_server/x_program_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/sessions/generated_content.h"

namespace fs = std::filesystem;

namespace {

// The server's whole screen, through a dump file; empty when xwd fails.
Picture DumpScreen(const ScopedXServer& server, const std::string& dump)
{
    // The dump goes through the shell, so a non-zero status covers a missing xwd as well as a
    // failed one.
    if (std::system(("DISPLAY=" + server.Display() + " xwd -root -silent -out '" + dump + "'").c_str()) != 0)
        return Picture();
    return ReadWindowDump(ReadBytes(dump));
}

} // namespace

ScriptedProgramRuns::ScriptedProgramRuns(const std::string& generatedFolder, const std::string& scriptPath,
                                         const std::string& runsFolder)
    : m_Generated(generatedFolder)
    , m_Script(scriptPath)
    , m_Runs(runsFolder)
{
}

std::string ScriptedProgramRuns::NewProgramFolder()
{
    // The runs' folder must end with a slash, for the name is appended as it stands: "/tmp/t/"
    // gives "/tmp/t/run0/", then "/tmp/t/run1/".
    const std::string folder = m_Runs + "run" + std::to_string(m_RunCount++) + "/";
    CopyFolderKeepingTimes(m_Generated, folder, "");
    fs::create_directories(folder + ".runtime");
    fs::create_directories(folder + ".config");
    return folder;
}

std::string ScriptedProgramRuns::Environment(const std::string& folder) const
{
    // The commands change into the run's folder first, so a relative script path would be looked
    // up from there. The closing space lets further assignments or the program's name follow
    // directly.
    return "XDG_RUNTIME_DIR='" + folder + ".runtime' XDG_CONFIG_HOME='" + folder +
           ".config' SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=" + (m_BoxesShown ? "0" : "1") +
           " VP_FAKE_CLOCK=1 VP_AUTOPILOT='" + m_Script + "' ";
}

int ScriptedProgramRuns::RunHeadless(const std::string& folder) const
{
    // Written before the start, so that the script finds it at once; nobody would write it during
    // the blocking call below.
    std::ofstream(folder + "captured").put('\n');
    const std::string command =
        "cd '" + folder + "' && " + Environment(folder) + "SDL_VIDEODRIVER=dummy ./vantrell 2> program.errors";
    return std::system(command.c_str());
}

pid_t ScriptedProgramRuns::StartOnServer(const ScopedXServer& server, const std::string& folder,
                                         const std::string& errorsFile) const
{
    // The shell becomes the program, so that the process answered is the
    // program's own.
    const std::string command = "cd '" + folder + "' && " + Environment(folder) + SanitizerOptionsOnX() +
                                "SDL_VIDEODRIVER=x11 DISPLAY=" + server.Display() + " exec ./vantrell 2> '" +
                                errorsFile + "'";
    const pid_t program = fork();
    if (program == 0)
    {
        // Done in the child before the shell starts, so that whatever the program starts later
        // inherits the group.
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when the shell could not be started. _exit leaves without running the exit
        // handlers and flushing the buffers copied from the test's process.
        _exit(127);
    }
    return program < 0 ? -1 : program;
}

int ScriptedProgramRuns::RunOnServer(const ScopedXServer& server, const std::string& folder,
                                     const std::string& awaitedFile, ScreenDumps& screen, int32_t dumps) const
{
    const pid_t program = StartOnServer(server, folder);
    if (program < 0)
        return -1;
    // Generous for the sanitizer build (whole games take minutes there); a
    // finished program ends the wait too.
    int status = -1;
    // Up to 8000 waits of 100 ms, about 800 s. The file is looked for before each check of the
    // process.
    for (int32_t tick = 0; tick < 8000 && !fs::exists(folder + awaitedFile); tick++)
    {
        // This call has reaped the process, so its status is answered here and must not be waited
        // for again.
        if (waitpid(program, &status, WNOHANG) == program)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Let the frame of the picture reach the screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The pause stands between dumps and not before the first: eight dumps take seven pauses of a
    // second.
    for (int32_t dump = 0; dump < dumps; dump++)
    {
        if (dump > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        screen.push_back(DumpScreen(server, folder + "screen" + std::to_string(dump) + ".xwd"));
    }
    // The script waits for this file, so it must be written before the blocking wait, which would
    // otherwise not end.
    std::ofstream(folder + "captured").put('\n');
    waitpid(program, &status, 0);
    return status;
}

int ScriptedProgramRuns::RunOnServerWorkedBy(const ScopedXServer& server, const std::string& folder,
                                             const std::function<void()>& work) const
{
    const pid_t program = StartOnServer(server, folder);
    if (program < 0)
        return -1;
    int status = -1;
    // The process is checked before each call, so work is not called once the end has been seen.
    // The pause comes on top of the time work itself takes.
    while (waitpid(program, &status, WNOHANG) != program)
    {
        work();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

bool AwaitFile(const std::string& path, pid_t program)
{
    // At most 6000 waits of 100 ms, about 600 s.
    for (int32_t tick = 0; tick < 6000; tick++)
    {
        if (fs::exists(path))
            return true;
        int status = 0;
        // The ended program is reaped here, so the caller cannot get its status afterwards; when
        // the time runs out instead, the process is still there to be ended.
        if (waitpid(program, &status, WNOHANG) == program)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

ScriptedProgramRuns PrepareScriptedRuns(const ScopedTempFolder& temp, const std::string& programPath,
                                        const std::string& script)
{
    CopyGeneratedContent(temp.Path() + "generated", Conversions::Kept);
    // The copy throws when it fails or the target exists already, so a folder can be prepared only
    // once.
    std::filesystem::copy_file(programPath, temp.Path() + "generated/vantrell");
    return ScriptedProgramRuns(temp.Path() + "generated", temp.Path() + script, temp.Path());
}
