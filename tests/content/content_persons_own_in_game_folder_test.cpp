#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"
#include "tests/support/files/not_regular_file.h"
#include "tests/support/sessions/file_notice_box_steps.h"

namespace fs = std::filesystem;

namespace {

// Starts of the real program in a copy of the game the person may write
// to, where the person's own items lie among the game's in its folders
// and their round sets in its "Rounds". A file of theirs that does not
// read, whatever stands in its place, is told and passed over, as it is
// on an install; the game's own files still end the start with the report
// that names them.
using ContentPersonsOwnInGameFolder = DamagedProgramFolder;

const char* const kOwnStyle = "Data/Resources/Brick Style Sheets/Common/Mine.BrickStyleSheet";
const char* const kGamesStyle = "Data/Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet";

// The level editor opened from the main menu, which reads every style for
// its palette, and the box that tells of the files it went without.
std::string EditorScript(const std::string& noticeBox)
{
    return "wait-until state 1 600\nwait 30\nkey F6\nwait 30\nexpect state 0\nwait 300\n" + noticeBox +
           "tutorials dismiss\nwait 30\nexpect state 0\nquit\n";
}

// A style of the person's, not one the game came with, that does not read:
// empty, cut short, one they may not read, or something other than a file
// in its place. The editor opens, the box names the file and why, and the
// file is left as it was. The game's own style, empty, still ends the start
// with the report naming it.
TEST_F(ContentPersonsOwnInGameFolder, APersonsStyleThatDoesNotReadIsToldAndPassedOver)
{
    const std::string whole = ReadProgramFile(kGamesStyle);
    const struct
    {
        const char* state;
        std::string told;
    } cases[] = {
        {"empty", "\" is empty or damaged and cannot be read, so the game goes on without it."},
        {"cut short", "\" ends at line"},
        {"mode 000", "\" could not be read: Permission denied, so the game goes on without it."},
        {"a named pipe", "\" could not be read: it is not a regular file, so the game goes on without it."},
        {"a link to /dev/zero", "\" could not be read: it is not a regular file, so the game goes on without it."},
    };
    WriteProgramFile("editor.txt", EditorScript(FileNoticeBoxSteps({"Mine.BrickStyleSheet"})));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        const std::string style = ProgramFile(kOwnStyle);
        fs::remove(style);
        const std::string state = c.state;
        if (state == "a named pipe")
            ASSERT_TRUE(PutNotRegularFile(style, NotRegularKind::Pipe));
        else if (state == "a link to /dev/zero")
            ASSERT_TRUE(PutNotRegularFile(style, NotRegularKind::LinkToZero));
        else
            WriteProgramFile(kOwnStyle, state == "cut short" ? whole.substr(0, 80) : state == "empty" ? "" : whole);
        if (state == "mode 000")
            fs::permissions(style, fs::perms::none);
        const fs::file_status before = fs::symlink_status(style);

        EXPECT_EQ(Run("", "VP_AUTOPILOT=editor.txt"), 0)
            << "the editor did not open over the style: " << m_Stderr << ReadProgramFile("autopilot.errors");
        EXPECT_EQ(CountInStderr("Unreadable Data File"), 0u) << m_Stderr;
        EXPECT_EQ(CountInStderr("\"Resources/Brick Style Sheets/Common/Mine.BrickStyleSheet" + c.told), 1u) << m_Stderr;
        EXPECT_EQ(fs::symlink_status(style).type(), before.type()) << "the file was replaced";
        fs::permissions(style, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        fs::remove(style);
    }

    WriteProgramFile(kGamesStyle, "");
    WriteProgramFile("editor.txt", EditorScript(""));
    EXPECT_EQ(Run("", "VP_AUTOPILOT=editor.txt"), 255) << m_Stderr;
    EXPECT_EQ(CountInStderr("Unreadable Data File\n\"Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet\" is "
                            "empty or cannot be read, yet it is an item of \"BrickStyleSheet\"."),
              1u)
        << m_Stderr;
}

// A backslash is a letter of a file's name: a style of the person's named
// "Common\Blue", beside the game's "Common/Blue", is theirs, and when it
// does not read it is told and passed over, where it was taken for the
// game's style and ended the start with the report.
TEST_F(ContentPersonsOwnInGameFolder, APersonsStyleNamedAsTheGamesWithABackslashIsTheirs)
{
    const std::string own = "Data/Resources/Brick Style Sheets/Common\\Blue.BrickStyleSheet";
    WriteProgramFile(own, "");
    WriteProgramFile("editor.txt", EditorScript(FileNoticeBoxSteps({"Blue.BrickStyleSheet"})));
    EXPECT_EQ(Run("", "VP_AUTOPILOT=editor.txt"), 0)
        << "the editor did not open over the style: " << m_Stderr << ReadProgramFile("autopilot.errors");
    EXPECT_EQ(CountInStderr("Unreadable Data File"), 0u) << m_Stderr;
    EXPECT_EQ(CountInStderr("\"Resources/Brick Style Sheets/Common\\Blue.BrickStyleSheet\" is empty or damaged and "
                            "cannot be read, so the game goes on without it."),
              1u)
        << m_Stderr;
    EXPECT_EQ(ReadProgramFile(own), "") << "the file was replaced";
}

// The person's "Rounds" folder with something else in its place: a named
// pipe, a link to a device, a loop of links, a link to nothing. The start
// tells which folder and the system's reason, where it said nothing and
// the person's sets were gone from every list; the thing is left as it
// is. A copy the person may write to keeps it beside the program, an
// install in the person's data folder.
TEST_F(ContentPersonsOwnInGameFolder, ARoundsFolderThatIsNoFolderIsToldAtTheStart)
{
    const struct
    {
        const char* state;
        const char* reason;
    } cases[] = {
        {"a named pipe", "Not a directory"},
        {"a link to /dev/null", "Not a directory"},
        {"a loop of links", "Too many levels of symbolic links"},
        {"a link to nothing", "No such file or directory"},
    };
    for (const bool installed : {false, true})
    {
        if (installed)
            fs::permissions(ProgramFolder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        const std::string rounds = installed ? m_Temp.Path() + "data/Vantrell Pellucine/Rounds" : ProgramFile("Rounds");
        const std::string named = installed ? rounds + "/" : "./Rounds/";
        fs::create_directories(fs::path(rounds).parent_path());
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(installed ? "installed, " : "a copy of the person's, ") + c.state);
            fs::remove(rounds);
            const std::string state = c.state;
            if (state == "a named pipe")
                ASSERT_TRUE(PutNotRegularFile(rounds, NotRegularKind::Pipe));
            else if (state == "a link to /dev/null")
                ASSERT_TRUE(PutNotRegularFile(rounds, NotRegularKind::LinkToNull));
            else
                fs::create_symlink(state == "a loop of links" ? rounds : m_Temp.Path() + "nowhere", rounds);
            const fs::file_status before = fs::symlink_status(rounds);

            EXPECT_EQ(installed ? RunAsUser("/exit") : Run("/exit"), 0) << m_Stderr;
            EXPECT_EQ(CountInStderr("\"" + named +
                                    "\", where your own items of \"Round Sets\" are kept, cannot be "
                                    "opened as a folder: " +
                                    c.reason + "."),
                      1u)
                << m_Stderr;
            EXPECT_EQ(fs::symlink_status(rounds).type(), before.type()) << "the thing in its place was replaced";
        }
        fs::remove(rounds);
    }
}

} // namespace
