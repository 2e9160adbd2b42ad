#include <gtest/gtest.h>

#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"

// The game's own keys work while the player's dialogs are open: F6 opens
// the editor under them and closes the main menu that waits behind "Select
// Player", F6 again test-plays the first round, F9 takes that round's
// picture anew. Nothing a dialog holds may be used once it is gone: the
// sanitizer build reports any such use, and the run then fails.

namespace {

// The main menu, then "Select Player" and "New Game Options" by keys, so
// that the pointer hovers nothing on the way; the editor opened under them.
const char kOpenEditorUnderDialogs[] = R"(wait-until state 1 600
wait 30
key Enter
wait-until window "Select Player" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
key F6
wait 60
)";

struct Case
{
    const char* name;
    const char* script;
};

const Case kCases[] = {
    // The dialogs go with the program; the menu they would return to was
    // closed by the editor long before.
    {"the program ends with the dialogs open", "quit\n"},
    // The round test-played is the one of the button "1"; its picture is
    // taken again, and the pointer passes over the button (at 340, 210 in
    // the centred dialog), which draws itself again.
    {"a round's picture is taken again under its button",
     "key F6\nwait 60\nkey F9\nwait 30\nmove 340 210\nwait 10\nmove 450 210\nwait 10\nmove 340 210\nwait 30\nquit\n"},
};

TEST(GameKeysUnderDialogs, NothingTheDialogsHoldIsUsedAfterItWent)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        ScopedTempFolder folder;
        folder.WriteFile("script.txt", std::string(kOpenEditorUnderDialogs) + c.script);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "script.txt", folder.Path()), 0)
            << folder.ReadFile("autopilot.errors");
    }
}

} // namespace
