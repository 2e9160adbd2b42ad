/*
 * Runs error reports through their ways out: a message box caught by a capture, stderr when no box
 * may show, and the fatal exit that can follow a report. Stderr is captured around the calls
 * because the text written there is part of the result. The environment and the fatal exit hook
 * belong to the whole process, so their state after a test matters to the tests that follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/program/error_report.h"
#include "tests/support/ui/message_box_capture.h"

TEST(ErrorReport, CaptionNamesTheTitleAndTextReachesSinkAndStderr)
{
    ScopedMessageBoxCapture capture;
    testing::internal::CaptureStderr();
    ShowErrorReport(CString("Illegal file name"), CString("Data/Bad?.txt\r\nin Rounds.txt"));
    std::string written = testing::internal::GetCapturedStderr();

    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_EQ(capture.Boxes()[0].caption, "\"VivuVarur Explanation\" - Illegal file name");
    EXPECT_EQ(capture.Boxes()[0].text, "Data/Bad?.txt\r\nin Rounds.txt");
    // The box keeps the CR LF of the text, while stderr gets a bare line feed there and one more
    // at the end.
    EXPECT_EQ(written, "\"VivuVarur Explanation\" - Illegal file name\nData/Bad?.txt\nin Rounds.txt\n");
}

struct NoBoxCase
{
    const char* noBoxSwitch;  // null: unset
    const char* videoDriver;
};

// Without a sink, a report that cannot or must not show a box goes to stderr
// alone and returns at once; a hang here would hang the test.
TEST(ErrorReport, WithoutSinkOrDisplayReturnsAtOnce)
{
    const NoBoxCase cases[] = {{"1", "x11"}, {nullptr, "dummy"}, {"0", "offscreen"}};
    for (const NoBoxCase& c : cases)
    {
        if (c.noBoxSwitch)
            setenv("VP_NO_MESSAGE_BOXES", c.noBoxSwitch, 1);
        else
            unsetenv("VP_NO_MESSAGE_BOXES");
        setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        testing::internal::CaptureStderr();
        ShowErrorReport(CString("Fatal Error"), CString("Missing \xE9t\xE9.txt"));
        std::string written = testing::internal::GetCapturedStderr();
        // The Latin-1 byte E9 is written to stderr as the UTF-8 pair C3 A9.
        EXPECT_EQ(written, "\"VivuVarur Explanation\" - Fatal Error\nMissing \xC3\xA9t\xC3\xA9.txt\n");
    }
    // The environment outlives the test, so it is left with boxes switched off for whatever runs
    // next.
    setenv("VP_NO_MESSAGE_BOXES", "1", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST(ErrorReport, SystemMessageBoxKeepsItsCaption)
{
    ScopedMessageBoxCapture capture;
    testing::internal::CaptureStderr();
    ShowSystemMessageBox(CString("JPEG Error"), CString("Premature end of JPEG file"));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_EQ(capture.Boxes()[0].caption, "JPEG Error");
}

TEST(ErrorReportDeathTest, FatalPathExitsWith255AfterRaisingTheFlag)
{
    EXPECT_FALSE(IsFatalExitInProgress());
    // The block runs in a child process, so its exit, environment and handler do not touch other
    // tests. The handler prints only if the flag is already up when the exit runs it.
    EXPECT_EXIT(
        {
            setenv("VP_NO_MESSAGE_BOXES", "1", 1);
            ShowErrorReport(CString("FATAL ERROR"), CString("Broken data"));
            std::atexit([] {
                if (IsFatalExitInProgress())
                    std::fputs("flag raised\n", stderr);
            });
            ExitAfterFatalError();
        },
        testing::ExitedWithCode(255), "FATAL ERROR\nBroken data\nflag raised");
}

namespace {
struct FatalEndOfInput
{
};

[[noreturn]] void ThrowFatalEndOfInput()
{
    throw FatalEndOfInput();
}
} // namespace

TEST(ErrorReport, FatalExitHookReplacesTheExitAndLeavesTheFlagDown)
{
    // The hook throws, which brings control back to the test instead of ending the process.
    FatalExitHook previous = SetFatalExitHook(ThrowFatalEndOfInput);
    EXPECT_THROW(ExitAfterFatalError(), FatalEndOfInput);
    EXPECT_FALSE(IsFatalExitInProgress());
    EXPECT_EQ(SetFatalExitHook(previous), ThrowFatalEndOfInput);
}
