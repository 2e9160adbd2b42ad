#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/program/outside_programs.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"

namespace {

// The options menu's "User Manual" pressed from the main menu, then the
// program left waiting for the test to read what it said.
const char* const kManualScript = "wait-until state 1 600\n"
                                  "wait 30\n"
                                  "click-window \"Options\"\n"
                                  "wait-until window \"Configure Sound\" 120\n"
                                  "wait 5\n"
                                  "click-window \"User Manual\"\n"
                                  "wait 100000\n";

} // namespace

// On a desktop without a program to open web pages (no xdg-open on the
// PATH), "User Manual" says so and where the manual lies, so that the
// player can open it by hand.
TEST(UserManualSession, WithoutAWebOpenerTheMenuSaysSoAndWhereTheManualIs)
{
    CGameSessionDriver session;
    session.AddFile("manual.txt", kManualScript);
    std::filesystem::create_directory(session.Folder() + "no-programs");
    const char* savedPath = std::getenv("PATH");
    const std::string previousPath = savedPath != nullptr ? savedPath : "";
    setenv("PATH", (session.Folder() + "no-programs").c_str(), 1);
    ASSERT_TRUE(session.Start(session.Folder() + "manual.txt"));
    std::string said;
    EXPECT_TRUE(session.RunUntil(2000, [&] {
        if (CJMessageBox* box = FrontMessageBox(GetScreenWindow()))
            said = MessageBoxText(box);
        return !said.empty();
    }));
    setenv("PATH", previousPath.c_str(), 1);
    char folder[1024] = "";
    ASSERT_TRUE(GetProgramFolder(folder, sizeof(folder)));
    EXPECT_TRUE(ReadsAsWrapped(said, "No program to open web pages was found. The user manual is the file \"" +
                                         std::string(folder) + "readme.htm\": open it in a web browser."))
        << said;
    session.ShutDown();
}
