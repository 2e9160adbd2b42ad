#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/strings/utf8_text.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"
#include "tests/support/x_server/x_server_screen.h"

// The shipped program on a real X server: a text another program put on the
// X clipboard (xclip, as a person copies from a browser) is pasted into a
// new player's name with Ctrl+V, edited with real keys, and saved; the
// records the next start reads hold what a person sees as the box's text.
// What the person sees as one character, an emoji of several code points or
// a letter with its spacing vowel sign, is stepped over and erased whole.

namespace {

struct PastedEditCase
{
    const char* what;
    // UTF-8 put on the clipboard.
    const char* pasted;
    // xdotool's arguments after the paste.
    const char* keys;
    // The player's name the records hold, in UTF-8.
    const char* kept;
};

const PastedEditCase kPastedEdits[] = {
    // A flag is two regional indicators, one character.
    {"one Backspace after", "Z\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "key BackSpace", "Z"},
    // A thumb and its skin tone are one character: Right steps over both.
    // "q" with no Shift: the box reads Shift from the keyboard as it is when
    // it takes a key, so a Shift sent right behind Right could select.
    {"Home, Right, Right, \"q\" after", "x\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDy", "key Home Right Right q",
     "x\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDqy"},
    // A family joined by zero-width joiners is one character.
    {"one Backspace after", "a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
     "key BackSpace", "a"},
    // A Devanagari letter and its spacing vowel sign are one character.
    {"one Backspace after", "x\xE0\xA4\x95\xE0\xA4\xBF", "key BackSpace", "x"},
};

constexpr int kCaseCount = sizeof(kPastedEdits) / sizeof(kPastedEdits[0]);

// A new player per case, each waiting for the test's paste and keys
// ("typedN") before it is saved.
std::string NewPlayersScript()
{
    std::string script = "wait-until state 1 600\n"
                         "move 5 5\n"
                         "wait 30\n"
                         "click-window \"Play Game\"\n"
                         "wait-until window \"Select Player\" 120\n"
                         "wait 5\n";
    for (int i = 0; i < kCaseCount; i++)
    {
        const std::string n = std::to_string(i);
        script += "click-window \"New Player\"\n"
                  "wait-until window \"Name:\" 120\n"
                  "wait 5\n"
                  "window-rect \"Name:\" \"open" +
                  n +
                  ".txt\"\n"
                  "wait-until file \"typed" +
                  n +
                  "\" 6000\n"
                  "wait 30\n"
                  "click-window \"Save\"\n"
                  "wait-until window \"Select Player\" 120\n"
                  "wait 5\n";
    }
    return script + "quit\n";
}

class WholeCharactersPastedOnX : public XServerTest
{
protected:
    WholeCharactersPastedOnX()
        : XServerTest({"xdotool", "xclip"})
    {
    }

    // The text on the server's clipboard, owned by xclip until another
    // program takes it.
    bool PutOnClipboard(const std::string& utf8)
    {
        const std::string file = m_Temp.Path() + "clipboard.txt";
        std::ofstream(file, std::ios::binary) << utf8;
        return std::system(("xclip -display " + Display() + " -selection clipboard -i " + file +
                            " >/dev/null 2>&1")
                               .c_str()) == 0;
    }

    ScopedTempFolder m_Temp;
};

} // namespace

TEST_F(WholeCharactersPastedOnX, APastedCharacterIsEditedWholeThroughSaveAndTheRecords)
{
    std::ofstream(m_Temp.Path() + "script.txt") << NewPlayersScript();
    ScriptedProgramRuns runs = PrepareScriptedRuns(m_Temp, VP_PROGRAM_PATH, "script.txt");
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(Server(), folder);
    ASSERT_GT(program, 0);
    for (int i = 0; i < kCaseCount; i++)
    {
        const std::string n = std::to_string(i);
        const bool open = AwaitFile(folder + "open" + n + ".txt", program);
        EXPECT_TRUE(open) << "the new player's name box did not open for \"" << kPastedEdits[i].pasted << "\"";
        if (!open)
            break;
        EXPECT_TRUE(PutOnClipboard(kPastedEdits[i].pasted)) << "xclip failed";
        EXPECT_TRUE(SendInput(std::string("key ctrl+v ") + kPastedEdits[i].keys)) << "xdotool failed";
        std::ofstream(folder + "typed" + n).put('\n');
    }
    int status = -1;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << ReadBytes(folder + "program.errors");

    CStats records;
    ReadRecordsInFolder(folder, records);
    std::string names;
    for (uint32_t i = 0; i < records.GetPlayerCount(); i++)
        names += (names.empty() ? "\"" : ", \"") + ShownAsUtf8(records.GetPlayer(i)->m_Name) + "\"";
    for (const PastedEditCase& c : kPastedEdits)
    {
        EXPECT_NE(names.find(std::string("\"") + c.kept + "\""), std::string::npos)
            << "the records hold the players " << names << " where " << c.what << " the pasted \"" << c.pasted
            << "\" should leave \"" << c.kept << "\"";
    }
}
