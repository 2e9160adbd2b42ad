#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/platform/files/text_encoding.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/guest_game_script.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"
#include "tests/support/x_server/x_server_screen.h"

// The shipped program on a real X server whose keyboard layout is set as a
// person's desktop sets it (setxkbmap, while the program runs, as a person
// switches layouts; set before, it would be gone when setxkbmap leaves, for
// the server goes back to its own layout when its last program closes): what the layout types with AltGr (the right Alt) and
// with a dead accent reaches the box, through Save into the records the
// next start reads, and a key is named by what the layout prints on it.
// Keys are sent by their X key codes, the places on the keyboard, so the
// layout alone decides what they type: 108 the right Alt, 11 "2", 26 "E",
// 24 "Q", 16 "7", 47 the key right of "L", 48 the one right of that.

namespace {

struct LayoutTypingCase
{
    const char* name;
    const char* layout;
    // xdotool's arguments after End, typed in the box behind "Ada".
    const char* keys;
    // The player's name in UTF-8, as the layout typed it.
    const char* typed;
};

const LayoutTypingCase kTypingCases[] = {
    // AltGr+2 "@", AltGr+E "€", AltGr+Shift+Q "Ω", then the dead acute
    // right of "Ñ" and "a": "á".
    {"SpanishAltGrAndDeadAcute", "es", "keydown 108 key 11 key 26 keydown 50 key 24 keyup 50 keyup 108 key 48 key 38",
     "Ada@\xE2\x82\xAC\xCE\xA9\xC3\xA1"},
    // AltGr+Q "@", AltGr+7 "{".
    {"GermanAltGr", "de", "keydown 108 key 24 key 16 keyup 108", "Ada@{"},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const LayoutTypingCase& c, std::ostream* out)
{
    *out << c.name;
}

// "Ada" typed into a new player's name, then the program waits for the
// test's keys ("typed") and saves the player.
constexpr const char* kNewPlayerScript = "wait-until state 1 600\n"
                                         "move 5 5\n"
                                         "wait 30\n"
                                         "click-window \"Play Game\"\n"
                                         "wait-until window \"Select Player\" 120\n"
                                         "wait 5\n"
                                         "click-window \"New Player\"\n"
                                         "wait-until window \"Name:\" 120\n"
                                         "type \"Ada\"\n"
                                         "wait 5\n"
                                         "window-rect \"Name:\" \"open.txt\"\n"
                                         "wait-until file \"typed\" 6000\n"
                                         "wait 30\n"
                                         "click-window \"Save\"\n"
                                         "wait-until window \"Select Player\" 120\n"
                                         "wait 5\n"
                                         "quit\n";

// The controls window, its "Shoot" control capturing, then the test's key
// ("pressed"); the control's text is then the key's name and the first
// mouse button's, which stay bound ("named.txt"), and a guest's first
// round names them in its page ("tip.txt"). The script spells "Ñ" in
// UTF-8, as it spells every text it names.
const std::string kShootNamedScript = std::string("wait-until state 1 600\n"
                                                  "move 5 5\n"
                                                  "wait 30\n"
                                                  "key F1\n"
                                                  "wait-until window \"Controls Configuration\" 60\n"
                                                  "wait 5\n"
                                                  "click-window \"Shoot\"\n"
                                                  "wait 5\n"
                                                  "window-rect \"Shoot\" \"open.txt\"\n"
                                                  "wait-until file \"pressed\" 6000\n"
                                                  "wait 30\n"
                                                  "window-rect \"\xC3\x91, Mouse Button 1\" \"named.txt\"\n"
                                                  "click-window \"    OK    \"\n"
                                                  "wait 10\n") +
                                      kGuestGameScript +
                                      "wait-until text \"launches it\" 3000\n"
                                      "expect text \"Shoot (\xC3\x91, Mouse Button 1) launches it\"\n"
                                      "crc-log \"tip.txt\"\n"
                                      "crc-log off\n"
                                      "quit\n";

class KeyboardLayoutOnX : public XServerTest
{
protected:
    KeyboardLayoutOnX()
        : XServerTest({"xdotool", "setxkbmap"})
    {
    }

    bool SetLayout(const std::string& layout) const
    {
        return std::system(("setxkbmap -display " + Display() + " " + layout).c_str()) == 0;
    }

    // The script run on the server: once it has written "open.txt" the
    // layout is set, the keys sent, and the file done written. Answers the
    // program's folder; the run ended with code 0 and no error.
    std::string RunWithKeysOnLayout(const char* script, const std::string& layout, const std::string& keys,
                                    const char* done)
    {
        ScopedTempFolder& temp = m_Temp;
        std::ofstream(temp.Path() + "script.txt") << script;
        ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, "script.txt");
        const std::string folder = runs.NewProgramFolder();
        const pid_t program = runs.StartOnServer(Server(), folder);
        EXPECT_GT(program, 0);
        if (program <= 0)
            return folder;
        const bool open = AwaitFile(folder + "open.txt", program);
        EXPECT_TRUE(open) << "the window to type in did not open";
        if (open)
        {
            EXPECT_TRUE(SetLayout(layout)) << "setxkbmap refused the layout " << layout;
            EXPECT_TRUE(SendInput(keys)) << "xdotool failed";
            std::ofstream(folder + done).put('\n');
        }
        int status = -1;
        waitpid(program, &status, 0);
        m_Errors = ReadBytes(folder + "program.errors");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << m_Errors;
        return folder;
    }

    const std::string& Errors() const { return m_Errors; }

private:
    ScopedTempFolder m_Temp;
    std::string m_Errors;
};

class LayoutTypingOnX : public KeyboardLayoutOnX, public testing::WithParamInterface<LayoutTypingCase>
{
};

std::string LayoutTypingCaseName(const testing::TestParamInfo<LayoutTypingCase>& info)
{
    return info.param.name;
}

std::string Utf8Of(const CString& text)
{
    std::string utf8;
    for (uint32_t i = 0; i < text.GetLength(); i++)
    {
        uint32_t point = text.GetAt(i);
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < text.GetLength())
            point = 0x10000 + ((point - 0xD800) << 10) + (text.GetAt(++i) - 0xDC00);
        AppendUtf8(utf8, point);
    }
    return utf8;
}

} // namespace

TEST_P(LayoutTypingOnX, WhatTheLayoutTypesIsThePlayersNameAfterARestart)
{
    const LayoutTypingCase& c = GetParam();
    const std::string folder =
        RunWithKeysOnLayout(kNewPlayerScript, c.layout, std::string("key End ") + c.keys, "typed");

    CStats records;
    ReadRecordsInFolder(folder, records);
    std::string names;
    for (uint32_t i = 0; i < records.GetPlayerCount(); i++)
        names += (names.empty() ? "\"" : ", \"") + Utf8Of(records.GetPlayer(i)->m_Name) + "\"";
    EXPECT_NE(names.find(std::string("\"") + c.typed + "\""), std::string::npos)
        << "the records hold the players " << names << " where the keyboard typed \"" << c.typed << "\"";
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTypingOnX, testing::ValuesIn(kTypingCases), LayoutTypingCaseName);

// The key right of "L" prints "Ñ" on a Spanish keyboard and ";" on a US one:
// captured for "Shoot" it is named "Ñ" in the controls window and in the
// page of a game's first round.
TEST_F(KeyboardLayoutOnX, AKeyIsNamedByWhatTheLayoutPrintsOnIt)
{
    const std::string folder = RunWithKeysOnLayout(kShootNamedScript.c_str(), "es", "key 47", "pressed");
    EXPECT_NE(ReadBytes(folder + "named.txt"), "")
        << "the Shoot control does not read \"\xC3\x91, Mouse Button 1\" after the \xC3\x91 key on a Spanish layout: "
        << Errors();
    EXPECT_TRUE(std::filesystem::exists(folder + "tip.txt"))
        << "the first round's page does not say \"Shoot (\xC3\x91, Mouse Button 1) launches it\": " << Errors();
}
