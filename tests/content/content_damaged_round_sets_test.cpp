#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"
#include "tests/content/player_scripts.h"
#include "tests/support/files/compressed_block_bytes.h"
#include "tests/support/sessions/file_notice_box_steps.h"

namespace fs = std::filesystem;

namespace {

// From "New Game Options": "Change", and, once the steps given are taken
// over the set list, the set above the current one is chosen; a damaged
// set cannot be, and the list stays.
std::string ChooseTheSetAboveSteps(const std::string& overTheList)
{
    return R"(click-window "Change"
wait-until window "Select Round Set" 120
wait 5
)" + overTheList +
           R"(key Up
click-window "Select"
wait 10
expect window "Select Round Set"
)";
}

// Ada plays again: she is told over the main menu that her set does not
// read, and once she is chosen that it gives way to the standard one; her
// first checkpoint, whose round is cut short, starts nothing; the set list
// tells of the damaged sets it lists, four to a box, whose rows cannot be
// chosen.
const std::string kPlayScript = R"(wait-until state 1 600
wait 30
)" + FileNoticeBoxSteps({"Mine.VantrellZK", "empty or damaged"}) +
                                R"(click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "Ada"
)" + FileNoticeBoxSteps({"Mine.VantrellZK", "is played instead"}) +
                                kRoundOneCannotBeReadSteps +
                                ChooseTheSetAboveSteps(
                                    FileNoticeBoxSteps({"Empty.VantrellZK", "Garbled.VantrellZK", "Huge.VantrellZK",
                                                        "Locked.VantrellZK"}) +
                                    FileNoticeBoxSteps({"Round.VantrellZK", "Zeroed.VantrellZK"}) +
                                    "expect no-window-named \"About Your Files\"\n") +
                                R"(screenshot "sets.tga"
quit
)";

// "Play Game" twice, each time told there is nothing to play (the first
// time also, over that, that the player's own set is cut short, in a box
// that does not come back), then "Exit": the menu stays where it was and
// still answers.
const std::string kNothingToPlayScript = R"(wait-until state 1 600
wait 30
click-window "Play Game"
)" + FileNoticeBoxSteps({"Mine.VantrellZK", "cut short"}) +
                                         R"(wait-until window "No Rounds to Play" 120
wait 5
key Enter
wait 10
click-window "Play Game"
wait-until window "No Rounds to Play" 120
wait 5
expect no-window-named "About Your Files"
key Enter
wait 10
click-window "Exit"
wait 600
)";

// The guest opens the new-game options and tries the first checkpoint.
const std::string kGuestTriesRoundOneScript = R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "Anonymous Guest"
)" + kRoundOneCannotBeReadSteps + "quit\n";

using ContentDamagedRoundSets = DamagedProgramFolder;

// The guest opens the set list and tries to choose the set above the
// standard one.
const std::string kChooseSetScript = R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "Anonymous Guest"
wait-until window "New Game Options" 120
wait 5
)" + ChooseTheSetAboveSteps("") + "quit\n";

// A compressed set whose display name inflates to 65 MiB of one letter.
std::string InflatingSet()
{
    return CompressedBlockBytes("CRoundSetUserMade\r\n{\r\n\tDisplay Name=" + std::string(65u << 20, 'x') + "\r\n}\r\n");
}

// The player's sets in "Rounds" damaged every way a file breaks (emptied,
// cut short, partly zeroed, unreadable, a round's bytes, a class name
// garbled, a name inflating past every real file) and her chosen one among
// them; the first round of the standard set cut inside a style sheet's
// name. "Play Game" goes on: the chosen set gives way to the standard one
// with one notice, the cut round is named with its last line and its
// checkpoint starts nothing, no damaged set can be chosen, and every
// damaged file keeps its bytes.
TEST_F(ContentDamagedRoundSets, DamagedSetsAndRoundsNeverStopPlayGame)
{
    // A new player "Ada" makes her own set through the real program: the
    // set file and the records it leaves are the files the damage is done
    // to.
    WriteProgramFile("make.txt", ReadFixtureFile("autopilot/new_player_ada.txt") + kMakeSetMineSteps + "quit\n");
    ASSERT_EQ(Run("", "VP_AUTOPILOT=make.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    const std::string mine = ReadProgramFile("Rounds/Mine.VantrellZK");
    ASSERT_GT(mine.size(), 400u);
    ASSERT_EQ(mine[0], '\x01');

    const std::string records = WithSetMineChosen(ReadProgramFile("Stats.dat"));
    ASSERT_FALSE(records.empty()) << ReadProgramFile("Stats.dat");
    WriteProgramFile("Stats.dat", records);

    std::string zeroed = mine;
    zeroed.replace(100, 300, std::string(300, '\0'));
    std::string garbled = ReadProgramFile("Data/Resources/Vantrell Pellucine Standard.VantrellZK");
    garbled.replace(0, garbled.find("\r\n"), "CRoundSetSeparateFilez");
    const std::string damaged[][2] = {
        {"Rounds/Mine.VantrellZK", mine.substr(0, 300)},
        {"Rounds/Empty.VantrellZK", ""},
        {"Rounds/Zeroed.VantrellZK", zeroed},
        {"Rounds/Locked.VantrellZK", mine},
        {"Rounds/Round.VantrellZK", ReadProgramFile("Data/Resources/Rounds/Standard/Round 02.Vantrell")},
        {"Rounds/Garbled.VantrellZK", garbled},
        {"Rounds/Huge.VantrellZK", InflatingSet()},
    };
    for (const auto& file : damaged)
        WriteProgramFile(file[0], file[1]);
    const std::string round = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
    std::string cutRound = ReadProgramFile(round);
    const size_t styleSheet = cutRound.find("Style Sheet=Common/");
    ASSERT_NE(styleSheet, std::string::npos);
    cutRound.resize(styleSheet + 17);
    WriteProgramFile(round, cutRound);
    size_t lines = 1;
    for (char c : cutRound)
        lines += c == '\n' ? 1 : 0;

    // The unprivileged user of the run may write what the owner may, but
    // not read the locked set.
    for (const auto& entry : fs::recursive_directory_iterator(ProgramFolder()))
        fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_write | fs::perms::others_exec,
                        fs::perm_options::add);
    fs::permissions(ProgramFolder(), fs::perms::others_all, fs::perm_options::add);
    fs::permissions(ProgramFile("Rounds/Locked.VantrellZK"), fs::perms::none);
    WriteProgramFile("play.txt", kPlayScript);
    const int exitCode = RunAsUser("", "VP_AUTOPILOT=play.txt");
    fs::permissions(ProgramFile("Rounds/Locked.VantrellZK"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(exitCode, 0) << m_Stderr << ReadProgramFile("autopilot.errors");

    EXPECT_EQ(CountInStderr("The round set \"./Rounds/Mine.VantrellZK\" cannot be read; \"Standard\" is played "
                            "instead.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(CountInStderr("\"Resources/Rounds/Standard/Round 01.Vantrell\" ends at line " + std::to_string(lines) +
                            " before its last object is closed: the file was cut short and cannot be read.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(CountInStderr("Fatal Not Found Error"), 0u) << m_Stderr;
    // The garbled set is named in a person's words, the class name it holds
    // given as what was wrong.
    EXPECT_GE(CountInStderr("Garbled.VantrellZK\" could not be read, so the game goes on without it. What was "
                            "wrong: Tried to use a class named \"CRoundSetSeparateFilez\" but there is no class "
                            "with that name."),
              1u)
        << m_Stderr;
    EXPECT_EQ(CountInStderr("Refused report"), 0u) << m_Stderr;
    // The set the player may not read is no damaged one: its notice gives
    // the system's reason.
    EXPECT_EQ(CountInStderr("Locked.VantrellZK\" could not be read: Permission denied, so the game goes on without "
                            "it. The file is kept as it is; once the game may read it again, the next start finds "
                            "it.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(CountInStderr("Locked.VantrellZK\" is empty or damaged"), 0u) << m_Stderr;
    EXPECT_TRUE(fs::exists(ProgramFile("sets.tga")));
    for (const auto& file : damaged)
        EXPECT_TRUE(ReadProgramFile(file[0]) == file[1]) << file[0];
    EXPECT_EQ(ReadProgramFile(round), cutRound);
}

// The standard set's rounds under a display name that inflates to 63 MiB:
// under the bound of what a compressed file may inflate to, but no name.
// The set reads as damaged and cannot be chosen at "Select Round Set",
// instead of being read, fitted and drawn for the best part of a minute.
TEST_F(ContentDamagedRoundSets, ASetWhoseNameInflatesPastAnyNameCannotBeChosen)
{
    std::string text = ReadProgramFile("Data/Resources/Vantrell Pellucine Standard.VantrellZK");
    const std::string name = "Display Name=Standard";
    const size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, name.size(), "Display Name=" + std::string(63u << 20, 'x'));
    const std::string set = CompressedBlockBytes(text);
    ASSERT_LT(set.size(), 100u * 1024);
    WriteProgramFile("Rounds/Long Name.VantrellZK", set);
    WriteProgramFile("choose.txt", kChooseSetScript);
    EXPECT_EQ(Run("", "VP_AUTOPILOT=choose.txt"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
    EXPECT_TRUE(ReadProgramFile("Rounds/Long Name.VantrellZK") == set);
}

// No round set reads: the shipped one holds a round's bytes or was emptied,
// and the player's own is cut short. "Play Game" says that there is
// nothing to play and the main menu stays; the files keep their bytes.
TEST_F(ContentDamagedRoundSets, WithNoSetThatReadsPlayGameSaysSoAndTheMenuStays)
{
    const std::string standard = "Data/Resources/Vantrell Pellucine Standard.VantrellZK";
    const std::string damaged[][2] = {
        {"another class", ReadProgramFile("Data/Resources/Rounds/Standard/Round 01.Vantrell")},
        {"emptied", ""},
    };
    const std::string cutSet = ReadProgramFile(standard).substr(0, 40);
    WriteProgramFile("Rounds/Mine.VantrellZK", cutSet);
    WriteProgramFile("play.txt", kNothingToPlayScript);
    for (const auto& file : damaged)
    {
        SCOPED_TRACE(file[0]);
        WriteProgramFile(standard, file[1]);
        EXPECT_EQ(Run("", "VP_AUTOPILOT=play.txt"), 0) << m_Stderr;
        EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
        EXPECT_TRUE(ReadProgramFile(standard) == file[1]);
        EXPECT_TRUE(ReadProgramFile("Rounds/Mine.VantrellZK") == cutSet);
    }
}

// The standard set's first round holds a background's bytes: its
// checkpoint is locked and starts nothing, and one notice names the file
// and says what is wrong with it; the file keeps its bytes.
TEST_F(ContentDamagedRoundSets, ARoundFileHoldingOtherDataIsNamedWhereItsCheckpointLocks)
{
    const std::string round = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
    const std::string background = ReadProgramFile("Data/Resources/Backgrounds/Shallows.Background");
    WriteProgramFile(round, background);
    WriteProgramFile("play.txt", kGuestTriesRoundOneScript);
    EXPECT_EQ(Run("", "VP_AUTOPILOT=play.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    EXPECT_EQ(CountInStderr("\"Resources/Rounds/Standard/Round 01.Vantrell\" holds another kind of data"), 1u)
        << m_Stderr;
    EXPECT_EQ(ReadProgramFile(round), background);
}

// The main menu stands.
const std::string kTheMenuStands = R"(wait-until state 1 600
wait 30
)";
// From the main menu, "Level Editor" on the set chosen last; and Escape,
// which leaves it, saving what changed. No box about the person's files
// came back.
const std::string kOpenTheEditor = R"(click-window "Level Editor"
wait-until window "Qty Selected:" 120
)";
const std::string kLeaveTheEditor = R"(key Esc
wait-until state 1 300
wait 30
expect no-window-named "About Your Files"
quit
)";

// Ada opens the editor on her set for the first time, its page goes, and
// she leaves.
const std::string kOpenTheEditorAndLeave =
    kOpenTheEditor + R"(wait-until window "Click mouse or press any key to continue" 600
tutorials dismiss
wait-until no-window-named "Click mouse or press any key to continue" 600
wait 30
)" + kLeaveTheEditor;

// Ada opens the editor again and puts a brick on an empty spot of her
// round: the set is changed and saved as she leaves.
const std::string kPlaceABrickAndLeave = kOpenTheEditor + R"(wait 60
tutorials dismiss
move 100 400
wait 5
click 100 400 right
wait 30
)" + kLeaveTheEditor;

// Ada's set, each time with one name of its first round turned into that
// of a library item that is missing (a style made where it could not be
// kept, a theme left behind when the set was shared). The set is read and
// opened all the same, and a notice says once what is missing, on the
// screen over the main menu as well as on stderr; leaving the editor
// unchanged leaves the file's bytes, and a change keeps the missing name in
// the file, so that the item works again once it is back.
TEST_F(ContentDamagedRoundSets, ASetNamingAMissingItemOpensAndKeepsTheName)
{
    WriteProgramFile("make.txt", ReadFixtureFile("autopilot/new_player_ada.txt") + kMakeSetMineSteps + "quit\n");
    ASSERT_EQ(Run("", "VP_AUTOPILOT=make.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    const std::string mine = CompressedFileText(ProgramFile("Rounds/Mine.VantrellZK"));
    const std::string records = WithSetMineChosen(ReadProgramFile("Stats.dat"));
    ASSERT_FALSE(records.empty()) << ReadProgramFile("Stats.dat");

    struct Case
    {
        const char* property;
        const char* named;
        const char* missing;
        const char* list;
        // What the person calls the missing item.
        const char* word;
    };
    const Case cases[] = {
        {"Style Sheet", "Common/Blue", "Common/Mine", "BrickStyleSheet", "brick style"},
        {"Background Type", "Backgrounds/Arena", "Backgrounds/Gone", "Background Definition", "background"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.property);
        const std::string named = std::string("\t") + row.property + "=" + row.named + "\r\n";
        const std::string missing = std::string("\t") + row.property + "=" + row.missing + "\r\n";
        std::string text = mine;
        const size_t at = text.find(named);
        ASSERT_NE(at, std::string::npos) << text.substr(0, 2000);
        text.replace(at, named.size(), missing);
        const std::string damaged = CompressedBlockBytes(text);
        WriteProgramFile("Rounds/Mine.VantrellZK", damaged);
        WriteProgramFile("Stats.dat", records);
        const std::string notice = std::string("names \"") + row.missing + "\", which is not in the \"" + row.list +
                                   "\" list: a stand-in takes its place, and the file goes on naming it.\n";

        // The box names her set and what is missing in her words; stderr
        // keeps the program's.
        const std::string box =
            kTheMenuStands + FileNoticeBoxSteps({"Your round set", "Mine", std::string("names the ") + row.word,
                                                 row.missing, "which the game cannot find",
                                                 std::string("Until it is back, another ") + row.word +
                                                     " takes its place, and the round set goes on naming"});
        WriteProgramFile("open.txt", box + kOpenTheEditorAndLeave);
        EXPECT_EQ(Run("", "VP_AUTOPILOT=open.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
        EXPECT_EQ(CountInStderr(notice), 1u) << m_Stderr;
        EXPECT_EQ(CountInStderr("cannot be read"), 0u) << m_Stderr;
        EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
        EXPECT_TRUE(ReadProgramFile("Rounds/Mine.VantrellZK") == damaged);

        WriteProgramFile("place.txt", box + kPlaceABrickAndLeave);
        EXPECT_EQ(Run("", "VP_AUTOPILOT=place.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
        const std::string changed = CompressedFileText(ProgramFile("Rounds/Mine.VantrellZK"));
        EXPECT_GT(changed.size(), text.size());
        EXPECT_NE(changed.find(missing), std::string::npos) << changed.substr(0, 2000);
    }
}

} // namespace
