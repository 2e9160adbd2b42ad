/*
 * Checks the tools, starts the server and passes the test's input on to it. SetUp must have
 * started a server before the display is asked for or input is sent, since both go through the
 * server's pointer.
 */
#include "tests/support/x_server/x_server_fixture.h"

#include <utility>

#include "tests/support/x_server/x_program_queue.h"

XServerTest::XServerTest(std::vector<std::string> tools, std::string screen)
    : m_Tools(std::move(tools))
    , m_Screen(std::move(screen))
{
    m_Tools.insert(m_Tools.begin(), "Xvfb");
}

void XServerTest::SetUp()
{
    std::string missing;
    for (const std::string& tool : m_Tools)
    {
        if (!HasTool(tool.c_str()))
            missing += (missing.empty() ? "" : ", ") + tool;
    }
    // The skip returns from SetUp, so no server is started for a test that cannot run.
    if (!missing.empty())
        GTEST_SKIP() << "not installed: " << missing << " (scripts/install_dependencies.sh installs every X tool)";
    ASSERT_TRUE(StartServer(m_Screen));
}

bool XServerTest::StartServer(const std::string& screen)
{
    // Ends the old server before the new one starts; assigning alone would have both running for a
    // while.
    m_Server.reset();
    m_Server = std::make_unique<ScopedXServer>(screen);
    EXPECT_FALSE(m_Server->Display().empty()) << "the X server of " << screen << " did not start";
    return !m_Server->Display().empty();
}

void XServerTest::ShowThisProcessOnTheServer()
{
    m_OnTheServer.Set("SDL_VIDEODRIVER", "x11");
    m_OnTheServer.Set("DISPLAY", Display());
    // Declared last in the class, the closer is destroyed first, while the server still runs.
    m_DisplayCloser.emplace();
}

bool XServerTest::SendInput(const std::string& arguments) const
{
    return SendXInput(Display(), arguments);
}

bool XServerTest::SendInputToThisProcess(const std::string& arguments) const
{
    const bool sent = SendInput(arguments);
    AwaitSentInputInThisProgram();
    return sent;
}
