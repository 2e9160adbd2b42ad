#include "tests/support/x_server/x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

bool HasTool(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string SanitizerOptionsOnX()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string kept = options != nullptr && options[0] != '\0' ? std::string(options) + ":" : "";
    return "ASAN_OPTIONS='" + kept + "detect_leaks=0' ";
}

ScopedXServer::ScopedXServer(const std::string& screen)
{
    // A display number no other server holds, then its socket awaited.
    int32_t number = 200 + getpid() % 500;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
           fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        number++;
    const std::string display = ":" + std::to_string(number);
    m_Process = fork();
    if (m_Process == 0)
    {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int32_t tick = 0; m_Process > 0 && tick < 100; tick++)
    {
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        {
            m_Display = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

ScopedXServer::~ScopedXServer()
{
    if (m_Process <= 0)
        return;
    kill(m_Process, SIGTERM);
    waitpid(m_Process, nullptr, 0);
}
