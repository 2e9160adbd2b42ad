#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/guest_game_script.h"
#include "tests/support/x_server/x_covering_window.h"
#include "tests/support/x_server/x_program_runs.h"

// A key typed on a real X keyboard while a window stands over the main
// menu or a game acts in that window or nowhere: no hotkey of the menu
// behind it ("s" High Scores, "x" Exit, "e" Level Editor, "p" Play Game)
// and, under a modal window or an open menu, none of the game's own keys
// ("#" the last commercial, "!" recording, F1 the controls window, the
// player's "Timeout" key the pause menu). The window stays in front; F1
// brings its window back in front of what the game opened over it.

namespace {

struct KeyBehindWindowCase
{
    const char* name;
    // Script lines that open the window.
    const char* opening;
    // The top-level window drawn in front once it is open, and still after
    // the key.
    const char* front;
    // A window of it, whose place the script writes once it is open.
    const char* inside;
    // The key as xdotool names it.
    const char* key;
    // Script lines that hold after the key: nothing happened behind.
    const char* nothingBehind;
    // A file of the program folder the key must leave as it was, or none.
    const char* unchangedFile = nullptr;
};

constexpr const char* kControlsOverMenu = "key F1\n"
                                          "wait-until window \"Controls Configuration\" 60\n";
// A guest's game from the first round, its tutorial page gone.
const std::string kGuestGamePlaying = std::string(kGuestGameScript) + "tutorials dismiss\n"
                                                                      "wait-until no-window 300\n"
                                                                      "wait 30\n";
// That game paused.
const std::string kPauseOverGame = kGuestGamePlaying + "key Esc\n"
                                                       "wait-until window \"Pause\" 60\n";
// That game with the controls window over it, opened by its key.
const std::string kControlsOverGame = kGuestGamePlaying + kControlsOverMenu;
// The level editor over round 1 of the standard set, its "File" menu open.
constexpr const char* kFileMenuOverEditor = "key F6\n"
                                            "wait 30\n"
                                            "tutorials dismiss\n"
                                            "move 300 250\n"
                                            "wait 120\n"
                                            "click 492 31\n"
                                            "wait-until window \"Test Play Round (F6)\" 60\n";
// The controls window over the main menu, then the menu clicked, which
// brings it to the front, and a commercial played to its end (a key typed
// meanwhile would be the controls window's, in front again): the main
// menu comes back, over the controls window.
constexpr const char* kMenuBackOverControls = "key F1\n"
                                              "wait-until window \"Controls Configuration\" 60\n"
                                              "click 5 5\n"
                                              "wait 10\n"
                                              "type \"#\"\n"
                                              "wait-until recorder playing 60\n"
                                              "wait-until window \"Play Game\" 3000\n";
constexpr const char* kMenuStays = "expect state 1\n"
                                   "expect window \"Play Game\"\n"
                                   "expect recorder idle\n";

const KeyBehindWindowCase kCases[] = {
    {"HighScoresUnderControls", kControlsOverMenu, "Controls Configuration", "    OK    ", "s",
     "expect no-window-named \"Statistics\"\n"},
    {"ExitUnderControls", kControlsOverMenu, "Controls Configuration", "    OK    ", "x", kMenuStays},
    {"LevelEditorUnderControls", kControlsOverMenu, "Controls Configuration", "    OK    ", "e",
     "expect no-window-named \"Editor\"\n"},
    {"PlayGameUnderControls", kControlsOverMenu, "Controls Configuration", "    OK    ", "p",
     "expect no-window-named \"Select Player\"\n"},
    {"ControlsComeBackOverTheMenu", kMenuBackOverControls, "Controls Configuration", "Play Game", "F1",
     "expect window \"Controls Configuration\"\n"},
    {"CommercialUnderPause", kPauseOverGame.c_str(), "Pause", "Pause", "numbersign",
     "expect recorder idle\nexpect state 0\n"},
    {"RecordingUnderPause", kPauseOverGame.c_str(), "Pause", "Pause", "exclam", "expect recorder idle\n"},
    {"ControlsUnderPause", kPauseOverGame.c_str(), "Pause", "Pause", "F1",
     "expect no-window-named \"Controls Configuration\"\n"},
    {"TimeoutUnderControlsInGame", kControlsOverGame.c_str(), "Controls Configuration", "    OK    ", "Pause",
     "expect no-window-named \"Pause\"\nexpect state 0\n"},
    {"CommercialUnderEditorsMenu", kFileMenuOverEditor, "Menu", "Test Play Round (F6)", "numbersign",
     "expect recorder idle\nexpect window \"Editor\"\n"},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const KeyBehindWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The script the program runs: from the main menu, open a window, say
// where the window named placed is ("open.txt"), wait for the test's file
// done, check, and say where the window named remaining is
// ("checked.txt").
std::string ScriptAround(const std::string& opening, const std::string& placed, const std::string& done,
                         const std::string& checks, const std::string& remaining)
{
    std::string script = "wait-until state 1 600\nmove 5 5\nwait 30\n";
    script += opening;
    script += "wait 10\n";
    script += "window-rect \"" + placed + "\" \"open.txt\"\n";
    script += "wait-until file \"" + done + "\" 6000\nwait 30\n";
    script += checks;
    script += "window-rect \"" + remaining + "\" \"checked.txt\"\n";
    script += "quit\n";
    return script;
}

// The window opened, the test's key typed, nothing behind.
std::string ScriptFor(const KeyBehindWindowCase& c)
{
    const std::string checks = std::string("expect front-window \"") + c.front + "\"\n" + "expect window \"" +
                               c.inside + "\"\n" + c.nothingBehind;
    return ScriptAround(c.opening, c.inside, "typed", checks, c.inside);
}

// The real program on an X server of its own, run by the script: once the
// script has written where its window is ("open.txt"), the test's real
// input, xdotool's arguments made from the program's folder, acts on the
// server and the file done tells the script, which checks and writes
// "checked.txt" last. The run ends with code 0 and no error, and leaves the
// unchanged file of the program folder, when one is named, as it was.
void RunWithInputOnX(const std::string& script, const char* done,
                     const std::function<std::string(const std::string& folder)>& xdotoolArguments,
                     const char* endedAtTheInput, const char* unchangedFile = nullptr)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/install_dependencies.sh installs them)";
    ScopedTempFolder temp;
    const std::string scriptName = "script.txt";
    std::ofstream(temp.Path() + scriptName) << script;
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, scriptName);
    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(server, folder);
    ASSERT_GT(program, 0);

    const bool open = AwaitFile(folder + "open.txt", program);
    EXPECT_TRUE(open) << "the window did not open";
    const std::string unchanged = unchangedFile != nullptr ? ReadBytes(folder + unchangedFile) : "";
    if (open)
    {
        EXPECT_TRUE(SendXInput(server.Display(), xdotoolArguments(folder))) << "xdotool failed";
        // The events reach the program before it hears of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::ofstream(folder + done).put('\n');
    }
    int status = -1;
    waitpid(program, &status, 0);
    const std::string errors = ReadBytes(folder + "program.errors");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << errors;
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(ReadBytes(folder + "checked.txt") != "") << endedAtTheInput;
    if (unchangedFile != nullptr)
    {
        EXPECT_TRUE(ReadBytes(folder + unchangedFile) == unchanged) << unchangedFile << " was written";
    }
}

class KeyBehindWindowOnX : public testing::TestWithParam<KeyBehindWindowCase>
{
};

std::string KeyBehindWindowCaseName(const testing::TestParamInfo<KeyBehindWindowCase>& info)
{
    return info.param.name;
}

} // namespace

TEST_P(KeyBehindWindowOnX, ActsInTheWindowOrNowhereAndTheWindowStaysInFront)
{
    const KeyBehindWindowCase& c = GetParam();
    const std::string key = std::string("key ") + c.key;
    RunWithInputOnX(
        ScriptFor(c), "typed", [&key](const std::string&) { return key; }, "the program ended at the key",
        c.unchangedFile);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyBehindWindowOnX, testing::ValuesIn(kCases),
                         KeyBehindWindowCaseName);

// The same over the windows that are not modal: the dialogs the main menu
// opens (the options' sound and video dialogs, the high scores) and the
// statistics at the end of a game. The game's keys act behind none of
// them: "@" plays no demo, "!" arms no recording, F6 opens no editor, F9
// writes no round picture. (Over the statistics the list searches its rows
// for the characters typed, so the function keys are the ones that could
// act behind it.)

namespace {

// A demo recorded over the main menu, which "@" would play: five seconds,
// still playing when the test looks.
constexpr const char* kDemoRecorded = "type \"!\"\n"
                                      "wait 300\n"
                                      "type \"!\"\n"
                                      "wait 10\n";
constexpr const char* kSoundOptions = "click-window \"Options\"\n"
                                      "wait-until window \"Configure Sound\" 60\n"
                                      "wait 5\n"
                                      "click-window \"Configure Sound\"\n"
                                      "wait-until window \"Sound Options\" 60\n";
constexpr const char* kVideoOptions = "click-window \"Options\"\n"
                                      "wait-until window \"Configure Video\" 60\n"
                                      "wait 5\n"
                                      "click-window \"Configure Video\"\n"
                                      "wait-until front-window \"Configure Video\" 60\n";
constexpr const char* kHighScores = "click-window \"High Scores\"\n"
                                    "wait-until window \"Statistics\" 60\n";
// A guest's game from the first round played until it scored, then
// paused.
constexpr const char* kScoreThenPause = "tutorials dismiss\n"
                                        "follow-ball on\n"
                                        "wait-until score > 0 6000\n"
                                        "follow-ball off\n"
                                        "wait-until no-window 300\n"
                                        "wait 30\n"
                                        "key Esc\n"
                                        "wait-until window \"Pause\" 60\n";
// The same, then ended from the pause menu: its statistics come up.
const std::string kScoreThenEndTheGame = std::string(kScoreThenPause) +
                                         "wait 5\n"
                                         "click-window \"Abort Game\"\n"
                                         "wait-until window \"End Game Confirmation\" 60\n"
                                         "wait 5\n"
                                         "click-window \"End Game\"\n"
                                         "wait-until window \"Statistics\" 300\n"
                                         "wait 5\n";
constexpr const char* kNoShow = "expect recorder idle\nexpect state 1\n";
constexpr const char* kNoEditor = "expect no-window-named \"Editor\"\nexpect state 1\n";
// The first round's file, where F9 would store the round's new picture.
constexpr const char* kRoundFile = "Data/Resources/Rounds/Standard/Round 01.Vantrell";

const std::string kDemoThenSoundOptions = std::string(kDemoRecorded) + kSoundOptions;
const std::string kDemoThenVideoOptions = std::string(kDemoRecorded) + kVideoOptions;
const std::string kGameStatistics = std::string(kGuestGameScript) + kScoreThenEndTheGame;

const KeyBehindWindowCase kWindowsNotModal[] = {
    {"DemoUnderSoundOptions", kDemoThenSoundOptions.c_str(), "Sound Options", "DONE", "at", kNoShow},
    {"DemoUnderVideoOptions", kDemoThenVideoOptions.c_str(), "Configure Video", " Done ", "at", kNoShow},
    {"RecordingUnderVideoOptions", kVideoOptions, "Configure Video", " Done ", "exclam", "expect recorder idle\n"},
    {"EditorUnderSoundOptions", kSoundOptions, "Sound Options", "DONE", "F6", kNoEditor},
    {"EditorUnderHighScores", kHighScores, "Statistics", "Close", "F6", kNoEditor},
    {"EditorUnderGameStatistics", kGameStatistics.c_str(), "Statistics", "Close", "F6",
     "expect no-window-named \"Editor\"\n"},
    {"ThumbnailUnderGameStatistics", kGameStatistics.c_str(), "Statistics", "Close", "F9", "", kRoundFile},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(KeysOverWindowsNotModal, KeyBehindWindowOnX, testing::ValuesIn(kWindowsNotModal),
                         KeyBehindWindowCaseName);

namespace {

// The game at its main menu until the test has typed; then "s" (High
// Scores), typed with the pointer over the screen, must have reached it.
constexpr const char* kKeyAfterSecondStart = "wait-until state 1 600\n"
                                             "wait 30\n"
                                             "window-rect \"Play Game\" \"open.txt\"\n"
                                             "wait-until file \"typed\" 6000\n"
                                             "wait-until window \"Statistics\" 120\n"
                                             "window-rect \"Statistics\" \"checked.txt\"\n"
                                             "quit\n";

// Waits for the process for the seconds given; false when it still runs.
bool EndsWithin(pid_t process, int32_t seconds, int& status)
{
    for (int32_t tick = 0; tick < seconds * 10; tick++)
    {
        if (waitpid(process, &status, WNOHANG) == process)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

// The game runs full screen under another window, which has the keyboard
// (the terminal it is started again from); the second start brings the
// running game to the front with the keyboard, so that the next key typed
// reaches it, says so on the terminal and ends at once, without a box
// waiting unseen.
TEST(SecondStartOnX, BringsTheRunningGameToTheFrontAndEnds)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/install_dependencies.sh installs them)";
    ScopedTempFolder temp;
    const std::string script = "second.txt";
    std::ofstream(temp.Path() + script) << kKeyAfterSecondStart;
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, script);
    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";
    const std::string folder = runs.NewProgramFolder();
    const pid_t running = runs.StartOnServer(server, folder);
    ASSERT_GT(running, 0);
    const bool open = AwaitFile(folder + "open.txt", running);
    EXPECT_TRUE(open) << "the main menu did not open";
    if (open)
    {
        ScopedCoveringWindow terminal(server.Display());
        EXPECT_TRUE(terminal.IsInFront());
        const pid_t second = runs.StartOnServer(server, folder, "second.errors");
        ASSERT_GT(second, 0);
        int secondStatus = -1;
        EXPECT_TRUE(EndsWithin(second, 60, secondStatus)) << "the second start waits";
        EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 255) << "status " << secondStatus;
        const std::string told = ReadBytes(folder + "second.errors");
        EXPECT_NE(told.find("This program is already running.  Its window has been brought to the front."),
                  std::string::npos)
            << told;
        EXPECT_FALSE(terminal.IsInFront()) << "the game stays behind";
        EXPECT_TRUE(SendXInput(server.Display(), "mousemove --sync 400 450 key s"));
        std::ofstream(folder + "typed").put('\n');
    }
    // Left behind the terminal without the keyboard, the game stands still
    // and never ends by itself.
    int status = -1;
    if (!EndsWithin(running, 120, status))
    {
        kill(running, SIGKILL);
        waitpid(running, &status, 0);
    }
    const std::string errors = ReadBytes(folder + "program.errors");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << errors;
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(ReadBytes(folder + "checked.txt") != "") << "the key did not reach the game";
}

// A quick double click on the real X pointer acts once, where it was aimed:
// when its first click closes the window under the pointer or opens one
// over it, the second press reaches neither what now lies there nor a
// window behind; on a control that stays under the pointer it is a double
// click as ever. The script opens the window, says where the control to
// double-click is, and checks what holds once the test has clicked.

namespace {

struct DoubleClickCase
{
    const char* name;
    // Script lines that open the window the control is in.
    std::string opening;
    // The control the test double-clicks, low in its middle, where the
    // control that comes under the pointer lies.
    const char* aimed;
    // Script lines that hold after the double click.
    const char* afterwards;
    // A window still there at the end, whose place the script writes last.
    const char* remaining;
};

// The level editor over round 1.
constexpr const char* kEditorOverRoundOne = "key F6\n"
                                            "wait 30\n"
                                            "tutorials dismiss\n"
                                            "wait 120\n";
// The same with its first row's brick selected, the controls window over it.
const std::string kControlsOverEditorWithABrick = std::string(kEditorOverRoundOne) +
                                                  "click 431 112\n"
                                                  "wait 10\n"
                                                  "key F1\n"
                                                  "wait-until window \"Controls Configuration\" 60\n";
// A guest's game that scored, paused.
const std::string kPauseAfterPoints = std::string(kGuestGameScript) + kScoreThenPause;

const DoubleClickCase kDoubleClickCases[] = {
    // Done closes the options; the main menu's Exit comes back under the pointer.
    {"OptionsDoneOverTheMenusExit", "click-window \"Options\"\nwait-until window \"Configure Sound\" 60\n", "Done",
     "expect state 1\nexpect no-window-named \"Configure Sound\"\n", "Play Game"},
    // CANCEL closes the controls window; the editor under it would open the
    // selected brick's properties.
    {"ControlsCancelOverTheEditor", kControlsOverEditorWithABrick, " CANCEL ",
     "expect no-window-named \"Controls Configuration\"\nexpect no-window-named \"Name:\"\nexpect state 0\n", "Editor"},
    // Abort Game opens the question with its Suspend Game under the pointer.
    {"AbortGameUnderItsQuestion", kPauseAfterPoints, "Abort Game",
     "expect window \"End Game Confirmation\"\nexpect state 0\n", "End Game Confirmation"},
    // The palette's style stays under the pointer: a double click opens its window.
    {"PaletteStyleOpensItsWindow", kEditorOverRoundOne, "Blue", "expect window \"Score:\"\n", "Score:"},
};

void PrintTo(const DoubleClickCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string DoubleClickScriptFor(const DoubleClickCase& c)
{
    return ScriptAround(c.opening, c.aimed, "clicked", c.afterwards, c.remaining);
}

// Two clicks 80 ms apart, one double click to X and to SDL, low in the
// middle of the control the script placed in "open.txt".
std::string DoubleClickTheAimedControl(const std::string& folder)
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::ifstream(folder + "open.txt") >> left >> top >> right >> bottom;
    return "mousemove --sync " + std::to_string((left + right) / 2) + " " + std::to_string(bottom - 3) +
           " click --repeat 2 --delay 80 1";
}

class DoubleClickOnX : public testing::TestWithParam<DoubleClickCase>
{
};

} // namespace

TEST_P(DoubleClickOnX, ActsOnceWhereItWasAimed)
{
    RunWithInputOnX(DoubleClickScriptFor(GetParam()), "clicked", DoubleClickTheAimedControl,
                    "the program ended at the double click");
}

INSTANTIATE_TEST_SUITE_P(Clicks, DoubleClickOnX, testing::ValuesIn(kDoubleClickCases),
                         [](const testing::TestParamInfo<DoubleClickCase>& info) { return info.param.name; });

// "#" typed on a real X keyboard during a guest's game, the ball still on
// the ship of the first round: the game asks in front of it whether to end
// it for the commercial, and nothing plays while it asks.
TEST(ShowKeyInGameOnX, AsksBeforeTheCommercialEndsTheGame)
{
    const std::string script = std::string("wait-until state 1 600\nmove 5 5\nwait 30\n") + kGuestGameScript +
                               "tutorials dismiss\n"
                               "wait-until no-window 300\n"
                               "wait 30\n"
                               // A frame log opened and closed: the file the
                               // test awaits before its key.
                               "crc-log \"open.txt\"\n"
                               "crc-log off\n"
                               "wait-until file \"typed\" 6000\n"
                               "wait 30\n"
                               "expect front-window \"End Game Confirmation\"\n"
                               "expect recorder idle\n"
                               "expect state 0\n"
                               "window-rect \"End Game Confirmation\" \"checked.txt\"\n"
                               "quit\n";
    RunWithInputOnX(
        script, "typed", [](const std::string&) { return std::string("key numbersign"); },
        "the commercial ended the game unasked");
}
