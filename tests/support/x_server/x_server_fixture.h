#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process/scoped_environment.h"
#include "tests/support/x_server/program_display_closer.h"
#include "tests/support/x_server/x_server.h"

// What every test on a real X server of its own starts with: the X tools
// it uses, checked first (the test is skipped where one is missing); its
// server (without a window manager), started before the test's body (the
// test fails when it does not start); the program of the test's own process
// shown there when asked; and the pointer and keys sent by xdotool. A suite
// names it as its own (using SuiteOnX = XServerTest), or derives from it to
// give its tools and screen.
class XServerTest : public testing::Test
{
public:
    const std::string& Display() const { return m_Server->Display(); }
    // xdotool's command line on the server ("key Return", "mousemove --sync
    // 10 20 click 1"); false when xdotool failed.
    bool SendInput(const std::string& arguments) const;
    // The same, to the program of the test's own process: answers once the
    // events the server made of the input are in the program's queue,
    // where its next pass reads them.
    bool SendInputToThisProcess(const std::string& arguments) const;

protected:
    // Xvfb is always needed; tools names the others ("xdotool", "xwd",
    // "xprop"); screen is as Xvfb takes it.
    explicit XServerTest(std::vector<std::string> tools = {}, std::string screen = "800x600x24");

    void SetUp() override;

    // A server of another screen in place of the one running (a table of
    // screens); false, with a failure, when it did not start.
    bool StartServer(const std::string& screen);
    ScopedXServer& Server() { return *m_Server; }

    // The program started in this process from now on opens its window on
    // the server. Its X connection is closed when the test ends, before the
    // server goes, so that the server's end is not its lost display.
    void ShowThisProcessOnTheServer();

private:
    std::vector<std::string> m_Tools;
    std::string m_Screen;
    std::unique_ptr<ScopedXServer> m_Server;
    ScopedEnvironment m_OnTheServer;
    std::optional<ScopedProgramDisplayCloser> m_DisplayCloser;
};
