#include <gtest/gtest.h>

#include <string>

#include "game/frontend/autopilot/autopilot.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// A script names the windows it waits for, clicks and expects in the
// letters it types, UTF-8 as a text editor saves it: a player named in
// Cyrillic is typed, waited for, clicked and expected by that name; and a
// text expected and not shown names what the front window reads instead.

namespace {

// A new player "Зоя" typed into "New Player" and saved, the expectation
// given over the player list, then her row clicked by name, which goes on
// to her game's options.
std::string NewPlayerScript(const std::string& expectation)
{
    return "wait-until state 1 600\n"
           "wait 30\n"
           "click-window \"Play Game\"\n"
           "wait-until window \"Select Player\" 120\n"
           "wait 5\n"
           "click-window \"New Player\"\n"
           "wait-until window \"Name:\" 120\n"
           "type \"\xD0\x97\xD0\xBE\xD1\x8F\"\n"
           "click-window \"Save\"\n"
           "wait-until window \"\xD0\x97\xD0\xBE\xD1\x8F\" 120\n"
           "wait 5\n" +
           expectation +
           "click-window \"\xD0\x97\xD0\xBE\xD1\x8F\"\n"
           "wait-until window \"New Game Options\" 120\n"
           "quit\n";
}

// The script run to its end in the test's process: its exit code, and
// what it said on stderr.
int RunScript(const std::string& script, std::string& said)
{
    CGameSessionDriver session;
    session.AddFile("script.txt", script);
    testing::internal::CaptureStderr();
    int exitCode = -1;
    if (session.Start(session.Folder() + "script.txt"))
        exitCode = session.RunToEnd(3000);
    said = testing::internal::GetCapturedStderr();
    session.ShutDown();
    return exitCode;
}

} // namespace

TEST(AutopilotTextsInAnyLetters, AScriptFindsAndExpectsWindowsByTheLettersItTypes)
{
    ScopedMessageBoxCapture boxes;
    std::string said;
    EXPECT_EQ(RunScript(NewPlayerScript("expect text \"\xD0\x97\xD0\xBE\xD1\x8F\"\n"), said), CAutopilot::EXIT_DONE)
        << said;
}

TEST(AutopilotTextsInAnyLetters, ATextExpectedAndNotShownNamesWhatTheFrontWindowReads)
{
    ScopedMessageBoxCapture boxes;
    std::string said;
    EXPECT_EQ(RunScript(NewPlayerScript("expect text \"\xD0\x90\xD0\xBD\xD1\x8F\"\n"), said),
              CAutopilot::EXIT_CHECK_FAILED)
        << said;
    EXPECT_NE(said.find("the expectation does not hold; the front window reads \""), std::string::npos) << said;
    EXPECT_NE(said.find("\"\xD0\x97\xD0\xBE\xD1\x8F\""), std::string::npos)
        << "the report does not name the player's row as it reads: " << said;
}
