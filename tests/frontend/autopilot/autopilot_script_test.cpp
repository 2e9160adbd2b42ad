#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/settings/settings.h"
#include "engine/platform/input/system_events.h"
#include "engine/platform/system/tick_counter.h"
#include "game/frontend/autopilot/autopilot.h"
#include "game/frontend/autopilot/autopilot_script.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace {

// The script run from a file for 20 passes at the most: its exit code, -1
// when it did not finish, and what it said on stderr.
int RunForAFewPasses(const ScopedTempFolder& folder, const char* script, std::string& said)
{
    folder.WriteFile("script.txt", script);
    testing::internal::CaptureStderr();
    CAutopilot autopilot((folder.Path() + "script.txt").c_str());
    for (int32_t pass = 0; pass < 20 && !autopilot.IsFinished(); pass++)
        autopilot.Step();
    said = testing::internal::GetCapturedStderr();
    return autopilot.IsFinished() ? autopilot.GetExitCode() : -1;
}

// The input events waiting in the queue, one word each, in order.
std::string DescribeQueuedInput()
{
    std::string seen;
    SystemEvent event;
    while (PollSystemEvent(event))
    {
        switch (event.kind)
        {
        case SystemEventKind::KeyDown:
            seen += "down " + std::to_string(event.scanCode) + ";";
            break;
        case SystemEventKind::KeyUp:
            seen += "up " + std::to_string(event.scanCode) + ";";
            break;
        case SystemEventKind::TypedCharacter:
            seen += "char " + std::string(1, static_cast<char>(event.character)) + ";";
            break;
        case SystemEventKind::MouseMove:
            seen += "move " + std::to_string(event.x) + "," + std::to_string(event.y) + ";";
            break;
        case SystemEventKind::MouseButtonDown:
            seen += "press " + std::to_string(event.button) + ";";
            break;
        case SystemEventKind::MouseButtonUp:
            seen += "release " + std::to_string(event.button) + ";";
            break;
        case SystemEventKind::MouseDoubleClick:
            seen += "double " + std::to_string(event.button) + ";";
            break;
        case SystemEventKind::MouseWheel:
            seen += "wheel " + std::to_string(static_cast<int32_t>(event.wheelSteps)) + ";";
            break;
        default:
            break;
        }
    }
    return seen;
}

// A script stepped by passes that draw nothing and answer nothing, up to
// 5000 of them: how many it took to end, its exit code, what it said.
struct UnansweredRun
{
    int32_t passes = 0;
    int32_t exitCode = 0;
    std::string said;
};

UnansweredRun RunUnanswered(const ScopedTempFolder& folder, const char* script)
{
    folder.WriteFile("script.txt", script);
    testing::internal::CaptureStderr();
    CAutopilot autopilot((folder.Path() + "script.txt").c_str());
    UnansweredRun run;
    while (!autopilot.IsFinished() && run.passes < 5000)
    {
        autopilot.Step();
        run.passes++;
    }
    run.said = testing::internal::GetCapturedStderr();
    run.exitCode = autopilot.GetExitCode();
    return run;
}

} // namespace

TEST(AutopilotScript, ReadsEveryCommandAndNamesTheFirstBadLine)
{
    const std::string good = "# comment\n"
                             "wait 60\n"
                             "wait-until state 3 100\n"
                             "wait-until no-window\n"
                             "expect score > 10\n"
                             "expect recorder playing\n"
                             "expect window \"Main Menu\"\n"
                             "expect no-window-named \"Select Player\"\n"
                             "expect text \"Menu\"   # trailing comment\n"
                             "expect round 0\n"
                             "expect round-name \"First Light\"\n"
                             "expect file \"Demo.Demo\"\n"
                             "key Space 3\n"
                             "key Alt+A\n"
                             "hold Left\n"
                             "release Left\n"
                             "type \"Hello you\"\n"
                             "move 10 20\n"
                             "click 10 20 right\n"
                             "double-click 30 40\n"
                             "drag 1 2 3 4 right 8\n"
                             "wheel -2\n"
                             "click-window \" OK \"\n"
                             "window-rect \"Play Game\" \"play.txt\"\n"
                             "crc-log \"crc.txt\"\n"
                             "crc-log off\n"
                             "screenshot \"Shot.tga\"\n"
                             "follow-ball on\n"
                             "follow-ball off\n"
                             "tutorials dismiss\n"
                             "random 17 500 \"inputs.txt\"\n"
                             "window focus\n"
                             "window minimise\n"
                             "window move -10 20\n"
                             "window size 1024 768\n"
                             "window close\n"
                             "quit\n";
    std::vector<AutopilotCommand> commands;
    int32_t line = 0;
    std::string error;
    ASSERT_TRUE(ParseAutopilotScript(good, commands, line, error)) << line << ": " << error;
    ASSERT_EQ(commands.size(), 36u);
    EXPECT_EQ(commands[5].words, (std::vector<std::string>{"window", "Main Menu"}));
    EXPECT_EQ(commands[6].words, (std::vector<std::string>{"no-window-named", "Select Player"}));
    EXPECT_EQ(commands[15].words, (std::vector<std::string>{"Hello you"}));
    EXPECT_EQ(commands[33].words, (std::vector<std::string>{"size", "1024", "768"}));
    EXPECT_EQ(commands.back().line, 37);

    const struct
    {
        const char* script;
        int32_t line;
    } bad[] = {
        {"wait 1\nfly 3\n", 2},
        {"wait x\n", 1},
        {"expect state\n", 1},
        {"expect colour 3\n", 1},
        {"type \"open\n", 1},
        {"click 1 2 sideways\n", 1},
        {"wait-until state 2 3 4\n", 1},
        {"expect score 3\n", 1},
        {"wait 99999999999\n", 1},
        {"follow-ball maybe\n", 1},
        {"follow-ball\n", 1},
        {"tutorials keep\n", 1},
        {"window-rect \"OK\"\n", 1},
        {"random 1 x \"log\"\n", 1},
        {"random 1 100\n", 1},
        {"window\n", 1},
        {"window spin\n", 1},
        {"window close now\n", 1},
        {"window move 10\n", 1},
        {"window size wide 768\n", 1},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.script);
        commands.clear();
        EXPECT_FALSE(ParseAutopilotScript(c.script, commands, line, error));
        EXPECT_EQ(line, c.line);
        EXPECT_FALSE(error.empty());
    }
}

// The exit codes of a run, each with the line named on stderr: the least
// controller is in state 2, so "expect state 1" fails.
TEST(AutopilotScript, EndsWithTheCodeOfWhatWentWrong)
{
    StartFakeClock();
    ScopedTempFolder folder;
    const struct
    {
        const char* script;
        int exitCode;
        const char* message;
    } cases[] = {
        {"wait 1\nexpect state 2\n", CAutopilot::EXIT_DONE, ""},
        {"wait 1\nexpect state 1\n", CAutopilot::EXIT_CHECK_FAILED, "autopilot: line 2: "},
        {"wait-until state 1 5\n", CAutopilot::EXIT_CHECK_FAILED, "autopilot: line 1: "},
        {"wait 1\nunknown 3\n", CAutopilot::EXIT_BAD_SCRIPT, "autopilot: line 2: unknown command"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        std::string said;
        EXPECT_EQ(RunForAFewPasses(folder, c.script, said), c.exitCode);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    testing::internal::CaptureStderr();
    CAutopilot missing((folder.Path() + "none.txt").c_str());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.GetExitCode(), CAutopilot::EXIT_BAD_SCRIPT);
}

// A wait without a limit of its own gives up after 3600 passes, a minute
// of the fake clock, as one that names 3600 does.
TEST(AutopilotScript, AWaitWithoutALimitRunsOutAfter3600Passes)
{
    StartFakeClock();
    ScopedTempFolder folder;
    for (const char* script : {"wait-until state 1\n", "wait-until state 1 3600\n"})
    {
        SCOPED_TRACE(script);
        const UnansweredRun run = RunUnanswered(folder, script);
        EXPECT_EQ(run.passes, 3601);
        EXPECT_EQ(run.exitCode, CAutopilot::EXIT_CHECK_FAILED);
        EXPECT_NE(run.said.find("autopilot: line 1: the wait ran out"), std::string::npos) << run.said;
    }
}

// A screenshot that no draw answers (these passes draw nothing) ends the
// run when the wait's limit runs out, 3600 passes after the pass that asked
// for it (the second, after the wait's), with its line named, where the
// commands after it would wait for ever.
TEST(AutopilotScript, AScreenshotNoDrawAnswersEndsTheRunNamingItsLine)
{
    StartFakeClock();
    ScopedTempFolder folder;
    const UnansweredRun run = RunUnanswered(folder, "wait 1\nscreenshot \"Never Drawn.tga\"\nwait 1\n");
    EXPECT_EQ(run.passes, 3602);
    EXPECT_EQ(run.exitCode, CAutopilot::EXIT_CHECK_FAILED);
    EXPECT_NE(run.said.find("autopilot: line 2: no picture was drawn for the screenshot \"Never Drawn.tga\""),
              std::string::npos)
        << run.said;
}

// A scripted run checks what a window wrote to the game settings: the value
// under the section and key, whole.
TEST(AutopilotScript, ASettingIsExpectedByItsSectionKeyAndWholeValue)
{
    StartFakeClock();
    ScopedTempFolder folder;
    const std::string previous = GetGeneralSettings().GetFileName();
    GetGeneralSettings().SetFileName((folder.Path() + "Game.CFG").c_str());
    WriteSettingString(GetGeneralSettings().GetFileName(), "Pad Control Configuration", "General Shoot", "0,0,1,1");
    const struct
    {
        const char* script;
        int exitCode;
    } cases[] = {
        {"expect setting \"Pad Control Configuration\" \"General Shoot\" \"0,0,1,1\"\n", CAutopilot::EXIT_DONE},
        {"wait-until setting \"Pad Control Configuration\" \"General Shoot\" \"0,0,1,1\" 3\n", CAutopilot::EXIT_DONE},
        {"expect setting \"Pad Control Configuration\" \"General Shoot\" \"0,0,1\"\n", CAutopilot::EXIT_CHECK_FAILED},
        {"wait-until setting \"Pad Control Configuration\" \"General Timeout\" \"\" 3\n", CAutopilot::EXIT_DONE},
        {"wait-until setting \"Pad Control Configuration\" \"General Shoot\" \"1\" 3\n", CAutopilot::EXIT_CHECK_FAILED},
        {"expect setting \"Pad Control Configuration\" \"General Shoot\"\n", CAutopilot::EXIT_BAD_SCRIPT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        std::string said;
        EXPECT_EQ(RunForAFewPasses(folder, c.script, said), c.exitCode);
    }
    GetGeneralSettings().SetFileName(previous.c_str());
}

// A drag reaches the windows as a hand makes it: the press in one pass, one
// step of the way in each of the next, the release a pass after the last;
// pressed, moved and let go within one pump, no window would see a press.
TEST(AutopilotScript, ADragTakesAPassForThePressEachStepAndTheRelease)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    StartFakeClock();
    ScopedTempFolder folder;
    folder.WriteFile("script.txt", "drag 100 50 120 50 left 2\nquit\n");
    CAutopilot autopilot((folder.Path() + "script.txt").c_str());
    std::vector<std::string> passes;
    for (int32_t pass = 0; pass < 5; pass++)
    {
        autopilot.Step();
        std::string seen;
        SystemEvent event;
        while (PollSystemEvent(event))
        {
            if (event.kind == SystemEventKind::MouseMove)
                seen += "move " + std::to_string(event.x) + ";";
            else if (event.kind == SystemEventKind::MouseButtonDown)
                seen += "press;";
            else if (event.kind == SystemEventKind::MouseButtonUp)
                seen += "release;";
        }
        passes.push_back(seen);
    }
    EXPECT_EQ(passes, (std::vector<std::string>{"move 100;press;", "move 110;", "move 120;", "release;", ""}));
}

// Each input command reaches the event queue as a device would send it, and
// gives the pump its pass before the next command: a key held and let go
// (typing its letter as a keyboard does), a wheel notch, a double click
// (its second press a double click), a right or middle click held over
// one pass, typed text and a pointer move.
TEST(AutopilotScript, EachInputCommandArrivesAsItsDevicesEvents)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    StartFakeClock();
    ScopedTempFolder folder;
    const struct
    {
        const char* script;
        std::vector<std::string> passes;
    } cases[] = {
        {"hold Z\nrelease Z\n", {"down 44;char z;", "up 44;", ""}},
        {"key Alt+A\n", {"down 56;down 30;char a;up 30;up 56;", ""}},
        {"wheel -2\n", {"wheel -2;", ""}},
        {"double-click 30 40\n", {"move 30,40;press 1;", "release 1;double 1;release 1;"}},
        {"click 70 80 right\n", {"move 70,80;press 2;", "release 2;"}},
        {"click 70 80 middle\n", {"move 70,80;press 4;", "release 4;"}},
        {"type \"ok\"\n", {"char o;char k;", ""}},
        {"move 5 6\n", {"move 5,6;", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        folder.WriteFile("script.txt", c.script);
        CAutopilot autopilot((folder.Path() + "script.txt").c_str());
        std::vector<std::string> passes;
        for (size_t pass = 0; pass < c.passes.size(); pass++)
        {
            autopilot.Step();
            passes.push_back(DescribeQueuedInput());
        }
        EXPECT_EQ(passes, c.passes);
        EXPECT_FALSE(autopilot.IsFinished() && autopilot.GetExitCode() != CAutopilot::EXIT_DONE);
    }
}

// A run of random input writes each input down as a script line before it
// is made: the log, played as the script, sends the same events in the
// same passes, so that a run that failed plays again exactly. Every key
// drawn has a name the autopilot knows.
TEST(AutopilotScript, ARandomRunsLogPlaysItAgainPassForPass)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    StartFakeClock();
    ScopedTempFolder folder;
    const std::string log = folder.Path() + "inputs.txt";
    folder.WriteFile("script.txt", "random 2024 400 \"" + log + "\"\nwait 5\n");
    std::vector<std::vector<std::string>> runs;
    for (const std::string& script : {folder.Path() + "script.txt", log})
    {
        CAutopilot autopilot(script.c_str());
        std::vector<std::string> passes;
        while (!autopilot.IsFinished() && passes.size() < 100000)
        {
            autopilot.Step();
            passes.push_back(DescribeQueuedInput());
        }
        EXPECT_EQ(autopilot.GetExitCode(), CAutopilot::EXIT_DONE);
        runs.push_back(passes);
    }
    const std::string written = folder.ReadFile("inputs.txt");
    EXPECT_EQ(written.rfind("# 400 random inputs from the seed 2024\n", 0), 0u) << written.substr(0, 80);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 401);
    // The script's own "wait 5" after the drawn inputs.
    ASSERT_EQ(runs[1].size() + 5, runs[0].size());
    runs[0].resize(runs[1].size());
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GT(runs[1].size(), 800u);
}
