/*
 * Runs a program through the shell as an ordinary player would, with its own home and XDG folders
 * inside a temporary folder. The constructor prepares the folders, PlayerLine builds the command
 * with a fresh environment, and Run or StartAsPlayerOnX executes it. When the tests run as root,
 * the program is switched to an unprivileged user. Both ways of running send output to the same
 * "shell-output" file, which is read into m_Output once the command ends, so a later run replaces
 * an earlier one's output.
 */
#include "tests/support/install/player_shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "tests/support/x_server/x_server_screen.h"

namespace {

// PlayerLine spells the same number out for setpriv; the two must agree, or the player would not
// own these folders.
constexpr uid_t kNobody = 65534;

} // namespace

CPlayerShell::CPlayerShell(const PlayerFolderNames& names)
    : m_Names(names)
{
    // mkdtemp makes the folder for its owner alone; the other user has to pass through it to reach
    // the folders below.
    chmod(Folder().c_str(), 0755);
    for (const std::string& name : {names.home, names.config, names.data, names.cache, std::string("runtime")})
    {
        if (name.empty())
            continue;
        const std::string folder = Folder() + name;
        std::filesystem::create_directories(folder);
        if (geteuid() == 0)
        {
            EXPECT_EQ(chown(folder.c_str(), kNobody, kNobody), 0) << folder;
        }
    }
    // The XDG rules want the runtime folder open to its owner only.
    chmod((Folder() + "runtime").c_str(), 0700);
}

std::string CPlayerShell::XdgFolder(const std::string& name, const char* homeDefault) const
{
    // The default is joined without a separator, so homeDefault has to end in a slash.
    return (name.empty() ? HomeFolder() + homeDefault : Folder() + name + "/") + "Vantrell Pellucine/";
}

int CPlayerShell::Run(const std::string& line)
{
    const std::string output = Folder() + "shell-output";
    // The braces make the redirection cover the whole line, not just its last command.
    const int status = std::system(("{ " + line + "; } >'" + output + "' 2>&1").c_str());
    m_Output = ReadBytes(output);
    // A shell that did not exit normally gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CPlayerShell::RunAsPlayer(const std::string& program, const std::string& arguments, const std::string& script)
{
    return Run(PlayerLine(program, arguments, script, "SDL_VIDEODRIVER=dummy "));
}

pid_t CPlayerShell::StartAsPlayerOnX(const std::string& program, const std::string& display, const std::string& script)
{
    const std::string output = Folder() + "shell-output";
    const std::string line = "{ " + PlayerLine(program, "", script, "SDL_VIDEODRIVER=x11 DISPLAY=" + display + " ") +
                             "; } >'" + output + "' 2>&1";
    const pid_t started = fork();
    if (started == 0)
    {
        // The child becomes the shell. If that fails, _exit leaves without running the test
        // process's exit handlers, with the code shells use for a command not found.
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return started < 0 ? -1 : started;
}

int CPlayerShell::WaitForPlayer(pid_t started, const std::function<void()>& meanwhile)
{
    int status = -1;
    // WNOHANG answers 0 while the child runs, which leaves time for meanwhile between checks. An
    // error ends the loop too, with status still -1, and the result is then -1.
    while (waitpid(started, &status, WNOHANG) == 0)
    {
        meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_Output = ReadBytes(Folder() + "shell-output");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CPlayerShell::PlayerLine(const std::string& program, const std::string& arguments,
                                     const std::string& script, const std::string& video)
{
    std::string line = "cd / && ";
    if (geteuid() == 0)
        line += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // env -i drops the whole inherited environment, so whatever the program needs must be named on
    // this line.
    line += "env -i PATH=/usr/bin:/bin:/usr/games HOME='" + Folder() + m_Names.home + "' ";
    for (const auto& [variable, name] : {std::pair<const char*, const std::string&>{"XDG_CONFIG_HOME", m_Names.config},
                                         std::pair<const char*, const std::string&>{"XDG_DATA_HOME", m_Names.data},
                                         std::pair<const char*, const std::string&>{"XDG_CACHE_HOME", m_Names.cache}})
    {
        // An empty name leaves its variable unset, so the program has to fall back on its default
        // below HOME.
        if (!name.empty())
            line += std::string(variable) + "='" + Folder() + name + "' ";
    }
    line += "XDG_RUNTIME_DIR='" + Folder() + "runtime' " + video + "SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 ";
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    {
        // Sanitizer settings are carried over by hand because env -i would lose them.
        if (const char* value = std::getenv(passed))
            line += std::string(passed) + "='" + value + "' ";
    }
    if (!script.empty())
    {
        m_Temp.WriteFile("script.txt", script);
        // Makes the script readable to the other user whatever the umask.
        chmod((Folder() + "script.txt").c_str(), 0644);
        line += "VP_AUTOPILOT='" + Folder() + "script.txt' ";
    }
    // The program's path is quoted as one word; the arguments are not, so the shell splits and
    // expands them.
    return line + "'" + program + "' " + arguments;
}
