#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/guest_game_script.h"

// The statistics opened from the main menu's "High Scores" stand over the
// menu, which waits behind them; a click on the menu's empty space brings
// the menu to the front. Whatever then takes the screen from the menu (a
// show, the editor, a game) takes the statistics along: no window opened
// from the menu stays on the screen once the menu is gone, whose commands
// would reach nothing.

namespace {

struct MenuRoad
{
    const char* name;
    // Script lines that close the main menu for something else, ending
    // where that has the screen.
    const char* road;
};

const MenuRoad kRoads[] = {
    // A short demo recorded over the menu first, for "@" to play.
    {"Demo", "type \"!\"\nwait 120\ntype \"!\"\nwait 5\ntype \"@\"\nwait-until recorder playing 60\n"},
    {"Commercial", "type \"#\"\nwait-until recorder playing 60\n"},
    {"EditorByItsKey", "key F6\nwait-until window \"Editor\" 60\n"},
    {"EditorByTheMenusButton", "click-window \"Level Editor\"\nwait-until window \"Editor\" 60\n"},
    {"EditorFromTheOptions", "click-window \"Options\"\n"
                             "wait-until window \"Edit Round (F6)\" 60\n"
                             "wait 5\n"
                             "click-window \"Edit Round (F6)\"\n"
                             "wait-until window \"Editor\" 60\n"},
    {"Game", kGuestGameScript},
};

void PrintTo(const MenuRoad& road, std::ostream* out)
{
    *out << road.name;
}

// The statistics over the menu, and the menu brought to the front.
std::string ScriptFor(const MenuRoad& road)
{
    std::string script = "wait-until state 1 600\n"
                         "move 5 5\n"
                         "wait 30\n"
                         "click-window \"High Scores\"\n"
                         "wait-until window \"Statistics\" 60\n"
                         "wait 5\n"
                         "click 5 5\n"
                         "wait 10\n"
                         "expect window \"Statistics\"\n";
    script += road.road;
    script += "wait 5\n"
              "expect no-window-named \"Statistics\"\n"
              "quit\n";
    return script;
}

class MenuRoadWithStatistics : public testing::TestWithParam<MenuRoad>
{
};

} // namespace

TEST_P(MenuRoadWithStatistics, TheStatisticsGoWithTheMenu)
{
    const AutopilotScriptRun run = RunAutopilotScript(VP_PROGRAM_PATH, ScriptFor(GetParam()));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Roads, MenuRoadWithStatistics, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<MenuRoad>& info) { return info.param.name; });

// The options opened over the main menu take its place: the menu's keys
// that give the screen to something else ("#" a commercial, "@" a demo,
// F7 the editor) are the options' while they stand in front, and act on
// nothing behind them. Once the options are done, the same key or a game
// takes the screen from the menu, and no part of the options is left on
// it; nor after "Edit Round (F6)", which leaves from the options
// themselves.

namespace {

struct OptionsRoad
{
    const char* name;
    // Script lines at the main menu before the options open.
    const char* before;
    // The key typed over the options, or none.
    const char* overOptions;
    // Script lines from the options, or from the menu once they are done
    // (when a key was typed over them), ending where the screen is taken.
    const char* road;
};

constexpr const char* kDemoRecorded = "type \"!\"\nwait 120\ntype \"!\"\nwait 5\n";
// The options done, a guest's game from the menu.
const std::string kDoneThenGame =
    std::string("click-window \"Done\"\nwait-until window \"Play Game\" 60\nwait 5\n") + kGuestGameScript;

const OptionsRoad kOptionsRoads[] = {
    {"Commercial", "", "type \"#\"\n", "type \"#\"\nwait-until recorder playing 60\n"},
    {"Demo", kDemoRecorded, "type \"@\"\n", "type \"@\"\nwait-until recorder playing 60\n"},
    {"EditorByF7", "", "key F7\n", "key F7\nwait-until window \"Editor\" 60\n"},
    {"Game", "", nullptr, kDoneThenGame.c_str()},
    {"EditRoundButton", "", nullptr, "click-window \"Edit Round (F6)\"\nwait-until window \"Editor\" 60\n"},
};

void PrintTo(const OptionsRoad& road, std::ostream* out)
{
    *out << road.name;
}

std::string ScriptFor(const OptionsRoad& road)
{
    std::string script = "wait-until state 1 600\n"
                         "move 5 5\n"
                         "wait 30\n";
    script += road.before;
    script += "click-window \"Options\"\n"
              "wait-until window \"Configure Sound\" 60\n"
              "wait 5\n";
    if (road.overOptions != nullptr)
    {
        script += road.overOptions;
        script += "wait 30\n"
                  "expect front-window \"Options\"\n"
                  "expect state 1\n"
                  "expect recorder idle\n"
                  "expect no-window-named \"Editor\"\n"
                  "click-window \"Done\"\n"
                  "wait-until window \"Play Game\" 60\n"
                  "wait 5\n";
    }
    script += road.road;
    script += "wait 5\n"
              "expect no-window-named \"Configure Sound\"\n"
              "expect no-window-named \"Edit Round (F6)\"\n"
              "quit\n";
    return script;
}

class OptionsOverTheMenu : public testing::TestWithParam<OptionsRoad>
{
};

} // namespace

TEST_P(OptionsOverTheMenu, KeepTheMenusKeysAndLeaveNothingWhenTheScreenIsTaken)
{
    const AutopilotScriptRun run = RunAutopilotScript(VP_PROGRAM_PATH, ScriptFor(GetParam()));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Roads, OptionsOverTheMenu, testing::ValuesIn(kOptionsRoads),
                         [](const testing::TestParamInfo<OptionsRoad>& info) { return info.param.name; });
