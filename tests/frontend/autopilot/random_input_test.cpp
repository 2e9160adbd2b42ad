#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/frontend/autopilot/autopilot_script.h"
#include "game/frontend/autopilot/random_input.h"

namespace {

const CRect kScreen = {0, 0, 800, 600};

// The script lines of the first count inputs of the seed, over the controls.
std::vector<std::string> DrawLines(uint32_t seed, size_t count, const std::vector<CRect>& controls)
{
    CRandomInput input(seed);
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; i++)
        lines.push_back(FormatAutopilotCommand(input.Next(kScreen, controls)));
    return lines;
}

bool Inside(const CRect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

// A seed is a run: drawn again, it gives the same inputs; another seed
// gives others.
TEST(RandomInput, TheSameSeedDrawsTheSameInputsAndAnotherSeedOthers)
{
    const std::vector<CRect> controls = {{100, 100, 200, 130}, {300, 400, 420, 430}};
    EXPECT_EQ(DrawLines(7, 500, controls), DrawLines(7, 500, controls));
    EXPECT_NE(DrawLines(7, 500, controls), DrawLines(8, 500, controls));
}

// The log of a run is a script: every input written as a line reads back
// as the same command, so that the log plays the run again.
TEST(RandomInput, EveryInputReadsBackAsTheCommandItWas)
{
    CRandomInput input(12345);
    std::vector<AutopilotCommand> drawn;
    std::string script;
    for (int32_t i = 0; i < 5000; i++)
    {
        drawn.push_back(input.Next(kScreen, {{10, 10, 60, 30}}));
        script += FormatAutopilotCommand(drawn.back()) + "\n";
    }
    std::vector<AutopilotCommand> read;
    int32_t line = 0;
    std::string error;
    ASSERT_TRUE(ParseAutopilotScript(script, read, line, error)) << line << ": " << error;
    ASSERT_EQ(read.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); i++)
    {
        EXPECT_EQ(read[i].name, drawn[i].name) << i;
        EXPECT_EQ(read[i].words, drawn[i].words) << i;
    }
}

// The mix a person makes: every kind of pointer input, the keys that
// leave, confirm and call the program's functions, its own typed keys and
// the editor's letters, and what a person does to the window.
TEST(RandomInput, DrawsEveryKindOfInputAPersonMakes)
{
    std::set<std::string> names;
    std::set<std::string> keys;
    std::set<std::string> windowEvents;
    CRandomInput input(99);
    for (int32_t i = 0; i < 20000; i++)
    {
        const AutopilotCommand command = input.Next(kScreen, {{10, 10, 60, 30}});
        std::string name = command.name;
        if (name == "click" && command.words.size() == 3)
            name += " " + command.words[2];
        if (name == "drag" && command.words[0] == command.words[2] && command.words[1] == command.words[3])
            name = "held click";
        names.insert(name);
        if (name == "key" || name == "type")
            keys.insert(command.words[0]);
        if (name == "window")
            windowEvents.insert(command.words[0]);
    }
    for (const char* name : {"click", "click right", "click middle", "double-click", "held click", "drag", "move",
                             "wheel", "key", "type", "wait", "window"})
        EXPECT_EQ(names.count(name), 1u) << name;
    for (const char* key :
         {"Esc", "Enter",     "Space",  "Tab", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
          "F12", "Alt+Enter", "Ctrl+Z", "!",   "@",  "#",  "A",  "B",  "E",  "I",  "L",  "M",  "R",  "S",   "W"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    EXPECT_EQ(windowEvents, (std::set<std::string>{"focus", "minimise", "move", "size", "close"}));
}

// Where the pointer goes: on the screen always, and mostly on a control,
// however small, among those shown.
TEST(RandomInput, ClicksLandOnTheScreenAndMostlyOnTheControls)
{
    const struct
    {
        const char* what;
        std::vector<CRect> controls;
        double leastOnControls;
    } cases[] = {
        {"no control: anywhere", {}, 0.0},
        {"one pixel", {{400, 300, 401, 301}}, 0.6},
        {"two buttons", {{100, 100, 200, 130}, {600, 500, 700, 530}}, 0.6},
        {"a control reaching the screen's edge", {{700, 550, 800, 600}}, 0.6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRandomInput input(3);
        int32_t clicks = 0, onControls = 0;
        for (int32_t i = 0; i < 4000; i++)
        {
            const AutopilotCommand command = input.Next(kScreen, c.controls);
            if (command.name != "click" && command.name != "double-click")
                continue;
            int32_t x = 0, y = 0;
            ASSERT_TRUE(ParseScriptNumber(command.words[0], x) && ParseScriptNumber(command.words[1], y));
            EXPECT_TRUE(Inside(kScreen, x, y)) << x << "," << y;
            clicks++;
            for (const CRect& control : c.controls)
                onControls += Inside(control, x, y) ? 1 : 0;
        }
        ASSERT_GT(clicks, 1000);
        EXPECT_GE(onControls, static_cast<int32_t>(c.leastOnControls * clicks));
    }
}

// The buttons that open the front end's windows are pressed by caption,
// only while one is shown, and the game's own keys are typed over what
// they opened, at once.
TEST(RandomInput, PressesAShownButtonThatOpensAWindowAndTypesTheGamesKeysOverIt)
{
    const std::set<std::string> gameKeys = {"!", "@", "#", "~", "F1", "F5", "F6", "F7", "F9"};
    const struct
    {
        const char* what;
        std::vector<std::string> captions;
        std::set<std::string> pressed;
    } cases[] = {
        {"nothing shown", {}, {}},
        {"no such button shown", {"Exit", "Level Editor"}, {}},
        {"the main menu",
         {"Play Game", "High Scores", "Level Editor", "Options", "Exit"},
         {"Play Game", "High Scores", "Options"}},
        {"the pause menu's question", {"Keep Playing", "Suspend Game", "End Game"}, {"End Game"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRandomInput input(5);
        std::vector<AutopilotCommand> drawn;
        for (int32_t i = 0; i < 20000; i++)
            drawn.push_back(input.Next(kScreen, {{10, 10, 60, 30}}, c.captions));
        std::set<std::string> pressed;
        for (size_t i = 0; i + 1 < drawn.size(); i++)
        {
            if (drawn[i].name != "click-window")
                continue;
            pressed.insert(drawn[i].words[0]);
            const AutopilotCommand& next = drawn[i + 1];
            EXPECT_TRUE((next.name == "key" || next.name == "type") && gameKeys.count(next.words[0]) == 1)
                << FormatAutopilotCommand(next);
        }
        EXPECT_EQ(pressed, c.pressed);
    }
}
