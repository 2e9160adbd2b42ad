#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "editor/properties/editors/color_property_editor.h"
#include "editor/properties/property_window.h"
#include "engine/core/files/crc32.h"
#include "engine/object/properties/property.h"
#include "engine/ui/color_picker/color_picker_window.h"
#include "engine/ui/color_picker/hue_gradient_control.h"
#include "engine/ui/controls/spin_box.h"
#include "tests/support/files/saved_round_text.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// The inspector's editors in the shipped program, one scripted session: a
// brick moved with its X box's arrows and given another style through the
// reference editor's browser, then a power-up's plug-in reached through its
// object pointer's button and its laser colour picked with the colour
// picker. The program is then started again over the files it saved and
// shows the edits; nothing else changed.

namespace {

const char* const kScript = "inspector_session.txt";
const char* const kRestartScript = "inspector_restart.txt";
const char* const kRound = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
const char* const kPowerUp = "Data/Resources/Power Ups/Laser Sight.PowerUp";
const char* const kShots[] = {"Vantrell Screen Shot 00.TGA", "Vantrell Screen Shot 01.TGA",
                              "Vantrell Screen Shot 02.TGA"};
// The brick's window with the new style, the picker after the drag, the
// plug-in's window after the picker closed.
const uint32_t kShotCrcs[] = {1277963035u, 4208751152u, 576564842u};
// The restarted program's brick and plug-in windows.
const char* const kRestartShots[] = {"Vantrell Screen Shot 00.TGA", "Vantrell Screen Shot 01.TGA"};
const uint32_t kRestartShotCrcs[] = {204087078u, 529186618u};
// Read before any test runs: a session an earlier test of this program
// started sets the fake clock's variable too, long after the start.
const bool s_InspectorOnFakeClock = IsFakeClockFromStart();

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

// The program folder's data files by name, but the picture conversions the
// start makes.
std::map<std::string, std::string> DataFiles(const CGameSessionDriver& session)
{
    std::map<std::string, std::string> files;
    const std::filesystem::path root = session.Folder();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Data"))
    {
        const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
        if (entry.is_regular_file() && name.rfind("Data/Cache/", 0) != 0)
            files[name] = session.ReadFile(name);
    }
    return files;
}

// What the windows showed, pass by pass.
struct SeenInInspector
{
    CRect field{};
    bool pickerSeen = false;
    std::string boxesAfterPicker;
};

void LookAtInspector(SeenInInspector& seen)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (window == nullptr)
        return;
    for (uint32_t i = 0; i < window->GetEditorCount(); i++)
    {
        auto* colour = dynamic_cast<ColorPropertyEditor*>(window->GetEditor(i));
        if (colour == nullptr || std::string(colour->GetProperty()->GetName()) != "Laser Color")
            continue;
        if (ColorPickerWindow* picker = colour->GetPicker())
        {
            seen.pickerSeen = true;
            seen.field = picker->GetHueField()->GetScreenRect();
        }
        else if (seen.pickerSeen)
            seen.boxesAfterPicker = std::string(colour->GetRedBox()->GetText().GetText()) + "," +
                                    colour->GetGreenBox()->GetText().GetText() + "," +
                                    colour->GetBlueBox()->GetText().GetText();
    }
}

} // namespace

TEST(InspectorSession, EditsThroughTheEditorsAreSavedAndShownAfterARestart)
{
    if (!s_InspectorOnFakeClock)
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile(kScript, ReadFixtureFile(std::string("autopilot/") + kScript));
    const std::map<std::string, std::string> before = DataFiles(session);
    ASSERT_TRUE(session.Start(session.Folder() + kScript));
    SeenInInspector seen;
    const int exitCode = session.RunToEnd(5000, [&] {
        LookAtInspector(seen);
    });
    EXPECT_EQ(exitCode, 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    // The drag ended 64, 32 into the hue field; once the picker closed, the
    // boxes read the picked colour.
    ASSERT_TRUE(seen.pickerSeen);
    EXPECT_EQ(seen.field.left + 64, 119);
    EXPECT_EQ(seen.field.top + 32, 91);
    EXPECT_EQ(seen.boxesAfterPicker, "127,159,95");

    // Only the round and the power-up were written. In the round, the top
    // row's first brick (the round's first) moved 3 to the right and names
    // the chosen style; the power-up's plug-in holds the picked colour
    // beside the values it was generated with.
    const std::map<std::string, std::string> after = DataFiles(session);
    std::map<std::string, std::string> expected = before;
    ReplaceOnce(expected[kRound], "Brick Position=157.000000,89.000000\r\n", "Brick Position=160.000000,89.000000\r\n");
    ReplaceOnce(expected[kRound], "Style Sheet=Common/Blue\r\n", "Style Sheet=Arena/Red\r\n");
    expected[kPowerUp] = "CPowerUpAddPlugInToBall\r\n{\r\n"
                         "\tName=Laser Sight\r\n\tDescription=\r\n\tIs A Level Breaker=0\r\n"
                         "\tForce Feedback Effect Name=PowerUp\r\n\tPrimary Sequence=PowerUp Laser Sight\r\n"
                         "\tActivation Sound=Power Up.wav\r\n\tCall a Power-up in HUD=1\r\n"
                         "\tTutorial=Power-Up Caught\r\n\tKarma Type=Good Effect\r\n\tCollection Score=100\r\n"
                         "\tDrop Speed=100\r\n\tOccurrence Frequency Weighting=10\r\n"
                         "\tPlug-In to add to balls=CPowerUpLaserSight\r\n\t{\r\n"
                         "\t\tOnRange=500\r\n\t\tLaser Color=127,159,95\r\n\t}\r\n}\r\n";
    EXPECT_EQ(after.size(), expected.size());
    for (const auto& [name, bytes] : expected)
    {
        const auto found = after.find(name);
        ASSERT_NE(found, after.end()) << name;
        EXPECT_EQ(found->second, bytes) << name;
    }
    for (size_t i = 0; i < std::size(kShots); i++)
        EXPECT_EQ(Crc(session.ReadFile(kShots[i])), kShotCrcs[i]) << kShots[i];

    // The shipped program run by scripts/autopilot.sh saves the same, then
    // started again over what it saved shows the moved brick's X and its
    // style, and the plug-in's colour (the script expects them), and saves
    // the same bytes once more.
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder first;
        first.CopyFixture(std::string("autopilot/") + kScript);
        ASSERT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, first.Path() + "autopilot/" + kScript, first.Path()), 0);
        EXPECT_EQ(first.ReadFile("autopilot.errors"), "") << "the program reported nothing";
        EXPECT_EQ(first.ReadFile("Round 01.Vantrell"), after.at(kRound));
        EXPECT_EQ(first.ReadFile("Laser Sight.PowerUp"), after.at(kPowerUp));
        for (const char* shot : kShots)
            EXPECT_EQ(Crc(first.ReadFile(shot)), Crc(session.ReadFile(shot))) << shot;

        ScopedTempFolder saved;
        saved.WriteFile(kRound, first.ReadFile("Round 01.Vantrell"));
        saved.WriteFile(kPowerUp, first.ReadFile("Laser Sight.PowerUp"));
        ScopedTempFolder again;
        again.CopyFixture(std::string("autopilot/") + kRestartScript);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, again.Path() + "autopilot/" + kRestartScript, again.Path(), "",
                                      saved.Path()),
                  0);
        EXPECT_EQ(again.ReadFile("autopilot.errors"), "") << "the program reported nothing";
        EXPECT_EQ(again.ReadFile("Round 01.Vantrell"), after.at(kRound));
        EXPECT_EQ(again.ReadFile("Laser Sight.PowerUp"), after.at(kPowerUp));
        for (size_t i = 0; i < std::size(kRestartShots); i++)
            EXPECT_EQ(Crc(again.ReadFile(kRestartShots[i])), kRestartShotCrcs[i]) << kRestartShots[i];
    }
}
