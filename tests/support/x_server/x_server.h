#pragma once

#include <sys/types.h>

#include <string>

// Whether a command-line tool is on the PATH (the X tests skip without
// Xvfb and xwd).
bool HasTool(const char* tool);

// xdotool's command line sent to the server of the display (":3"); false
// when xdotool failed. Every test's input goes through here, without
// xdotool's waits that serve nothing (tests/support/x_server/xdotool_waits.h).
bool SendXInput(const std::string& display, const std::string& arguments);

// The sanitizer's settings for a program run on an X server, as a shell
// assignment ("ASAN_OPTIONS='...' "): on X, SDL loads the system's D-Bus and
// X libraries, which keep blocks to the end and are unloaded before the leak
// check can name them, so the check is left to the headless runs, which see
// the program's own leaks.
std::string SanitizerOptionsOnX();

// An X server without a window manager on a free display number, gone with
// the object. The screen is given as Xvfb takes it ("800x600x24"); Display
// is empty when the server did not start.
class ScopedXServer
{
public:
    explicit ScopedXServer(const std::string& screen);
    ~ScopedXServer();

    const std::string& Display() const { return m_Display; }
    // Ends the server now, under the programs still connected to it, as a
    // crash or a closed session ends it.
    void Stop();

    ScopedXServer(const ScopedXServer&) = delete;
    ScopedXServer& operator=(const ScopedXServer&) = delete;

private:
    pid_t m_Process = -1;
    std::string m_Display;
};
