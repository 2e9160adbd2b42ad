#include "tests/support/x_server/x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/x_server/x_pointer.h"
#include "tests/support/x_server/xdotool_waits.h"

bool HasTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Every test's pointer and keys go through here, so that no move of
// theirs waits 15 s for a pointer that is already where it goes, and no
// click waits after the line's end (WithoutIdleWaits says when).
bool SendXInput(const std::string& display, const std::string& arguments)
{
    const std::optional<CPoint> pointer =
        arguments.find("--sync") == std::string::npos ? std::nullopt : XPointerPosition(display);
    const std::string line = WithoutIdleWaits(arguments, pointer);
    return std::system(("DISPLAY=" + display + " xdotool " + line).c_str()) == 0;
}

std::string SanitizerOptionsOnX()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string kept = options != nullptr && options[0] != '\0' ? std::string(options) + ":" : "";
    return "ASAN_OPTIONS='" + kept + "detect_leaks=0' ";
}

ScopedXServer::ScopedXServer(const std::string& screen)
{
    // The server chooses a free display number itself and writes it to a
    // pipe once it accepts connections. Choosing one here raced with the
    // other X tests ctest runs at the same time: two of them could pick one
    // number, the second server failed on the lock, and its test went on
    // talking to the first test's server until that test ended and took it.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return;
    m_Process = fork();
    if (m_Process == 0)
    {
        close(pipe_ends[0]);
        const std::string fd = std::to_string(pipe_ends[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    std::string number;
    pollfd ready{pipe_ends[0], POLLIN, 0};
    char c = 0;
    // A loaded machine may take a while to start the server: up to 30 s.
    while (m_Process > 0 && poll(&ready, 1, 30000) == 1 && read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipe_ends[0]);
    if (c == '\n' && !number.empty())
        m_Display = ":" + number;
}

ScopedXServer::~ScopedXServer()
{
    Stop();
}

void ScopedXServer::Stop()
{
    if (m_Process <= 0)
        return;
    kill(m_Process, SIGTERM);
    waitpid(m_Process, nullptr, 0);
    m_Process = -1;
}
