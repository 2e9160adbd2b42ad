#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/guest_game_script.h"

// The first round's page names the keys and buttons the player has bound
// to "Shoot" and "Timeout" in the controls window (F1), not the ones the
// game ships with: after Shoot is moved to Z, the page says Z, and Space,
// which no longer launches, is not named for it.

namespace {

struct BindingCase
{
    const char* name;
    // The action whose button the controls window (F1) captures a key for,
    // and that key as the script names it; no action changes nothing.
    const char* action;
    const char* key;
    // Words the page holds once a guest's first round begins.
    const char* shoot;
    const char* timeout;
};

const BindingCase kCases[] = {
    {"AsShipped", nullptr, nullptr, "Shoot (Space, Mouse Button 1) launches it",
     "Timeout (Pause, Mouse Button 2) or Escape"},
    {"ShootOnZ", "Shoot", "Z", "Shoot (Z, Mouse Button 1) launches it", "Timeout (Pause, Mouse Button 2) or Escape"},
    {"TimeoutOnT", "Timeout", "T", "Shoot (Space, Mouse Button 1) launches it",
     "Timeout (T, Mouse Button 2) or Escape"},
    // Delete in a capture takes every input from the action.
    {"ShootOnNothing", "Shoot", "Delete", "Shoot (no key yet: F1 sets one) launches it",
     "Timeout (Pause, Mouse Button 2) or Escape"},
};

void PrintTo(const BindingCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string ScriptFor(const BindingCase& c)
{
    std::string script = "wait-until state 1 600\nmove 5 5\nwait 30\n";
    if (c.action != nullptr)
    {
        script += "key F1\n"
                  "wait-until window \"Controls Configuration\" 60\n"
                  "wait 5\n";
        script += std::string("click-window \"") + c.action + "\"\nwait 5\n";
        script += std::string("key ") + c.key + "\nwait 5\n";
        script += "click-window \"    OK    \"\n"
                  "wait 10\n"
                  "expect no-window-named \"Controls Configuration\"\n";
    }
    script += kGuestGameScript;
    script += "wait-until text \"launches it\" 3000\n";
    script += std::string("expect text \"") + c.shoot + "\"\n";
    script += std::string("expect text \"") + c.timeout + "\"\n";
    script += "quit\n";
    return script;
}

class TutorialPageBindings : public testing::TestWithParam<BindingCase>
{
};

} // namespace

TEST_P(TutorialPageBindings, TheLaunchPageNamesThePlayersBoundInputs)
{
    const AutopilotScriptRun run = RunAutopilotScript(VP_PROGRAM_PATH, ScriptFor(GetParam()));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Bindings, TutorialPageBindings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BindingCase>& info) { return info.param.name; });
