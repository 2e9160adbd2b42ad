#include <gtest/gtest.h>

#include <string>

#include "tests/support/sessions/autopilot_program_run.h"

// The game's own keys act behind none of the player's dialogs: F6 and F9
// typed over "New Game Options" (with "Select Player" and the main menu
// waiting behind it) open no editor and take no round's picture; the
// dialogs stay in front and go with the program. Nothing a dialog holds may
// be used once it is gone: the sanitizer build reports any such use, and the
// run then fails.

namespace {

// The main menu, then "Select Player" and "New Game Options" by keys, so
// that the pointer hovers nothing on the way; the game's keys typed over
// them.
const char kKeysOverTheDialogs[] = R"(wait-until state 1 600
wait 30
key Enter
wait-until window "Select Player" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
key F6
wait 60
key F9
wait 30
expect no-window-named "Editor"
expect state 1
expect front-window "New Game Options"
quit
)";

TEST(GameKeysUnderDialogs, TheDialogsKeepTheGamesKeysAndGoWithTheProgram)
{
    const AutopilotScriptRun run = RunAutopilotScript(VP_PROGRAM_PATH, kKeysOverTheDialogs);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

} // namespace
