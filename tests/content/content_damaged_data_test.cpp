#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"
#include "tests/content/hand_edited_round.h"
#include "tests/support/files/little_endian_bytes.h"
#include "tests/support/files/test_zip_writer.h"

namespace fs = std::filesystem;

namespace {

using ContentDamagedData = DamagedProgramFolder;

// A screen size the display cannot show, written by hand or left by a
// monitor since replaced, starts at the default size with one notice
// naming the file and the keys as written (a number past what the program
// counts in too); the file keeps what the player wrote.
TEST_F(ContentDamagedData, AnUnshowableScreenSizeStartsAtTheDefaultSize)
{
    const struct
    {
        const char* width;
        const char* height;
    } cases[] = {{"4000", "3000"}, {"99999", "600"}, {"-5", "-5"}, {"100000000000", "600"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        const std::string settings =
            std::string("[Options]\r\nScreen Width=") + c.width + "\r\nScreen Height=" + c.height + "\r\n";
        WriteProgramFile("Vantrell Pellucine.CFG", settings);
        ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
        EXPECT_EQ(CountInStderr("Couldn't set resolution"), 0u) << m_Stderr;
        EXPECT_EQ(CountInStderr("Vantrell Pellucine.CFG: \"Screen Width\"=" + std::string(c.width) +
                                " and \"Screen Height\"=" + c.height + " cannot be shown; starting at 800 x 600."),
                  1u)
            << m_Stderr;
        // Other settings may be added; the player's lines stay.
        EXPECT_EQ(ReadProgramFile("Vantrell Pellucine.CFG").rfind(settings, 0), 0u);
    }
}

// An install for every user: the program folder is read-only, and the game
// still starts, keeping its settings in the per-user folder.
TEST_F(ContentDamagedData, AReadOnlyProgramFolderRunsWithSettingsInTheUserFolder)
{
    fs::permissions(ProgramFolder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
    std::ifstream settings(ConfigFile("Vantrell PellucineCD.INI"), std::ios::binary);
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_NE(text.str().find("Screen Width=800"), std::string::npos) << text.str();
}

// Files of the player's that share a name with what start-up once probed
// with stay as they were, bytes and all.
TEST_F(ContentDamagedData, StartUpLeavesFilesNamedLikeItsProbesAlone)
{
    for (const char* name : {"TestSave.dat", "TestDestinationReadibility.txt"})
        WriteProgramFile(name, std::string("a player's own ") + name);
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    for (const char* name : {"TestSave.dat", "TestDestinationReadibility.txt"})
        EXPECT_EQ(ReadProgramFile(name), std::string("a player's own ") + name);
    for (const auto& entry : fs::directory_iterator(ProgramFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".vantrell-probe"), std::string::npos) << entry.path();
}

// Only the uninstaller's exact word ends the program before the game, and
// then nothing is started, least of all a program out of the data.
TEST_F(ContentDamagedData, OnlyTheExactUninstallWordEndsTheProgramAndItRunsNothing)
{
    const std::string marker = m_Temp.Path() + "ran";
    for (const char* name : {"RemoveSw.exe", "DeleteMe.exe"})
    {
        WriteProgramFile(std::string("Data/") + name, "#!/bin/sh\ntouch '" + marker + "'\n");
        fs::permissions(ProgramFile(std::string("Data/") + name), fs::perms::owner_exec, fs::perm_options::add);
    }
    EXPECT_EQ(Run("REMOVE"), 0) << m_Stderr;
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
    // A word that merely holds it starts the game like any other.
    EXPECT_EQ(Run("/exit REMOVED-SAVES"), 0) << m_Stderr;
    EXPECT_TRUE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
    EXPECT_FALSE(fs::exists(marker));
}

// A library item a person edited by hand, with a value the program cannot
// read, a key it does not know and a note: loading it never loses those
// bytes, which stay in a copy beside the file.
TEST_F(ContentDamagedData, LoadingAnEditedItemKeepsWhatThePersonWrote)
{
    const std::string item = "Data/Resources/Fonts/Big White.FONT.TXT";
    std::string edited = ReadProgramFile(item);
    const size_t size = edited.find("\tPoint Size=22\r\n");
    ASSERT_NE(size, std::string::npos) << edited;
    edited.replace(size, 15, "\tPoint Size=twenty-two\r\n\tDesigner Note=bolder next time\r\n");
    WriteProgramFile(item, edited);
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_TRUE(ReadProgramFile(item) == edited || ReadProgramFile(item + ".before-update-1") == edited)
        << ReadProgramFile(item);
}

// The round the main menu plays behind itself, edited by hand: a note, a
// key the program does not know and a value it cannot read. Opening the
// menu loads the round and brings its file up to date; what the person
// wrote is still there byte for byte, in the copy beside it.
TEST_F(ContentDamagedData, OpeningTheMenuKeepsWhatAPersonWroteInItsRoundFile)
{
    const std::string round = "Data/Resources/Main Menu Start.Vantrell";
    const std::string edited = WithHandEdits(ReadProgramFile(round));
    WriteProgramFile(round, edited);
    WriteProgramFile("menu.txt", "wait-until state 1\nwait 1\nquit\n");
    ASSERT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=menu.txt"), 0) << m_Stderr;
    // The file is written anew in the form the program saves; the copy
    // keeps the person's bytes.
    const std::string after = ReadProgramFile(round);
    EXPECT_EQ(after.find(kHandEditedRoundLines[1]), std::string::npos) << after;
    EXPECT_EQ(ReadProgramFile(round + ".before-update-1"), edited);
}

// A translation that does not read as one (garbled, cut short, zeros over
// a block, another file's bytes) never stops the game: one report lists
// its faults and the texts are shown in English.
TEST_F(ContentDamagedData, ATranslationFileThatDoesNotReadIsOneReportAndTheGameStarts)
{
    std::string garbled;
    for (int i = 0; i < 27; i++)
        garbled += "garbled line " + std::to_string(i) + " of a damaged translation file\r\n";
    const std::string entries = "ENGLISH: Play Game[END]\r\nLOCALIZED: Spielen[END]\r\n\r\n"
                                "ENGLISH: Options[END]\r\nLOCALIZED: Optionen[END]\r\n\r\n";
    std::string zeros = entries;
    zeros.replace(20, 40, std::string(40, '\0'));
    const struct
    {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"garbled", garbled, "\"Local.txt\" holds 27 faults:"},
        {"cut short", entries.substr(0, entries.size() - 12), "Could not find the \"[END]\" in the localized"},
        {"zeros over a block", zeros, "Found NUL bytes"},
        {"another file's bytes", ReadProgramFile("Data/Resources/Rounds/Standard/Round 01.Vantrell"),
         "\"Local.txt\" holds "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteProgramFile("Data/Local.txt", c.bytes);
        EXPECT_EQ(Run("/exit"), 0) << m_Stderr;
        EXPECT_EQ(CountInStderr("Error in localization text\n"), 1u) << m_Stderr;
        EXPECT_EQ(CountInStderr(c.fault), 1u) << m_Stderr;
        EXPECT_EQ(CountInStderr("\nThese texts are shown in English.\n"), 1u) << m_Stderr;
        EXPECT_EQ(ReadProgramFile("Data/Local.txt"), c.bytes) << "a damaged translation is left as it is";
    }
    WriteProgramFile("Data/Local.txt", garbled);
    EXPECT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("Error in localization text at line "), 27u) << m_Stderr;
    EXPECT_NE(m_Stderr.find("at line 27."), std::string::npos) << m_Stderr;
}

// A damaged or compressed zip under "Data", beside whole loose data, is
// left out with one notice naming it, and the game starts.
TEST_F(ContentDamagedData, AnUnreadableZipUnderTheDataIsSkippedWithOneNotice)
{
    TestZipMember packed;
    packed.name = "Big White.FONT.TXT";
    packed.data = "CFont\r\n{\r\n}\r\n";
    packed.method = 8;
    const struct
    {
        const char* name;
        std::string bytes;
        const char* notice;
    } cases[] = {
        {"Resources/Fonts.zip", "PK\x03\x04 cut short",
         "\"Resources/Fonts.zip\" is not a readable zip archive; it was skipped."},
        {"Resources/Fonts.zip", BuildTestZip({packed}),
         "\"Resources/Fonts.zip\" holds compressed members, which the game cannot read; it was skipped."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.notice);
        WriteProgramFile(std::string("Data/") + c.name, c.bytes);
        ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
        EXPECT_EQ(CountInStderr(c.notice), 1u) << m_Stderr;
    }
}

// A crafted pack whose member names climb out of its folder: each such
// member is left unread with one notice naming the pack and the member,
// the others are used, and nothing is read or written outside the
// program's folders (no cache, no item made from the name).
TEST_F(ContentDamagedData, APackMemberNamedOutsideItsFolderIsLeftUnread)
{
    const std::string font = ReadProgramFile("Data/Resources/Fonts/Big White.FONT.TXT");
    fs::remove(ProgramFile("Data/Resources/Fonts/Big White.FONT.TXT"));
    std::vector<TestZipMember> members(4);
    const char* const names[] = {"Big White.FONT.TXT", "../../../Evil.FONT.TXT", "Sub/../../../../Evil Two.FONT.TXT",
                                 "/tmp/Evil Three.FONT.TXT"};
    for (size_t i = 0; i < members.size(); i++)
    {
        members[i].name = names[i];
        members[i].data = font;
    }
    WriteProgramFile("Data/Resources/Fonts.zip", BuildTestZip(members));
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    for (size_t i = 1; i < members.size(); i++)
        EXPECT_EQ(CountInStderr("\"Resources/Fonts.zip\" holds a file named \"" + std::string(names[i]) +
                                "\", which would lie outside the archive's folder. The game leaves that file unread."),
                  1u)
            << m_Stderr;
    for (auto it = fs::recursive_directory_iterator(m_Temp.Path()); it != fs::recursive_directory_iterator(); ++it)
        EXPECT_EQ(it->path().filename().string().find("Evil"), std::string::npos) << it->path();
    EXPECT_FALSE(fs::exists("/tmp/Evil Three.FONT.TXT"));
}

// An archive is passed over only where the loose data stands in for it:
// when the item it would have given is nowhere else, the start ends with
// the report of the missing item, and that report names the archive left
// out. A readable archive in its place gives the item, and the game starts.
TEST_F(ContentDamagedData, AnUnreadableZipTheDataNeedsEndsTheStartNamingIt)
{
    TestZipMember bigWhite;
    bigWhite.name = "Big White.FONT.TXT";
    bigWhite.data = ReadProgramFile("Data/Resources/Fonts/Big White.FONT.TXT");
    const std::string skipped = "\"Resources/Fonts.zip\" is not a readable zip archive";
    const struct
    {
        const char* removed;
        std::string archive;
        int exitCode;
        const char* missing; // empty: the start goes on
    } cases[] = {
        {"Data/Resources/Fonts/Big White.FONT.TXT", "PK\x03\x04 cut short", 255, "\"Fonts/Big White\" which should be"},
        {"Data/Resources/Fonts", "PK\x03\x04 cut short", 255, "no font in Fonts"},
        {"Data/Resources/Fonts/Big White.FONT.TXT", BuildTestZip({bigWhite}), 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.removed) + (c.exitCode == 0 ? ", a readable archive" : ", a damaged archive"));
        fs::remove_all(ProgramFolder());
        CopyTheProgramFolder();
        fs::remove_all(ProgramFile(c.removed));
        WriteProgramFile("Data/Resources/Fonts.zip", c.archive);
        EXPECT_EQ(Run("/exit"), c.exitCode) << m_Stderr;
        if (c.exitCode == 0)
        {
            EXPECT_EQ(CountInStderr(skipped), 0u) << m_Stderr;
            continue;
        }
        EXPECT_EQ(CountInStderr(c.missing), 1u) << m_Stderr;
        // Once when it is left out, once in the report.
        EXPECT_EQ(CountInStderr(skipped + "; it was skipped.\n"), 1u) << m_Stderr;
        EXPECT_EQ(CountInStderr("These archives could not be read and were skipped:\n " + skipped + "."), 1u)
            << m_Stderr;
    }
}

// With nothing to start from, the report says why: the data archive that
// could not be read, the data folder that cannot be listed; not merely that
// a font is missing.
TEST_F(ContentDamagedData, MissingDataIsReportedWithItsRealCause)
{
    fs::remove_all(ProgramFile("Data"));
    WriteProgramFile("Data.ZIP", "PK\x03\x04 a data archive cut short");
    EXPECT_EQ(Run("/exit"), 255) << m_Stderr;
    EXPECT_EQ(CountInStderr("no font in Fonts"), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("The data folder \"Data\" cannot be read: No such file or directory."), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr(" \"Data.ZIP\" is not a readable zip archive."), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("reinstall"), 0u) << m_Stderr;

    fs::remove(ProgramFile("Data.ZIP"));
    WriteProgramFile("Data", "a file where the data folder belongs");
    EXPECT_EQ(Run("/exit"), 255) << m_Stderr;
    EXPECT_EQ(CountInStderr("The data folder \"Data\" cannot be read: Not a directory."), 1u) << m_Stderr;
}

// An empty item file and a garbled one are the same fault: either ends the
// start with a report naming the file (before, an empty skin, font or frame
// overlay was passed over without a word and its users got nothing).
TEST_F(ContentDamagedData, AnEmptyOrGarbledItemEndsTheStartNamingTheFile)
{
    for (const char* item :
         {"Resources/Vantrell.JWindowSkin", "Resources/Fonts/Big White.FONT.TXT", "Resources/Splash.FOO"})
    {
        for (const char* bytes : {"", "garbled {{{ no object here"})
        {
            SCOPED_TRACE(std::string(item) + " holding \"" + bytes + "\"");
            const std::string original = ReadProgramFile(std::string("Data/") + item);
            WriteProgramFile(std::string("Data/") + item, bytes);
            EXPECT_EQ(Run("/exit"), 255) << m_Stderr;
            EXPECT_NE(m_Stderr.find(std::string("\"") + item + "\""), std::string::npos) << m_Stderr;
            WriteProgramFile(std::string("Data/") + item, original);
        }
    }
}

// Data a person may remove or replace that the game can do without: each
// start goes on, telling on standard error what it does instead where the
// loss would otherwise go unseen.
TEST_F(ContentDamagedData, StartUpGoesOnWithoutTheDataItCanDoWithout)
{
    const struct
    {
        const char* file;
        const char* bytes;  // null: the file is removed
        const char* notice; // empty: none is asked for
    } cases[] = {
        {"Data/Resources/UI Layout.Object.txt", nullptr,
         "\"UI Layout\" is missing or unreadable: the score board uses its built-in layout.\n"},
        {"Data/Resources/UI Layout.Object.txt", "CFont\r\n{\r\n}\r\n",
         "\"UI Layout\" is missing or unreadable: the score board uses its built-in layout.\n"},
        {"Data/Resources/UI Layout.Object.txt", "CUILayout\r\n{\r\n\tScoreBoard Layout=CScoreBoardLay\xff\x01",
         "\"UI Layout\" is missing or unreadable: the score board uses its built-in layout.\n"},
        {"Data/Resources/TheGame.modinfo", nullptr,
         "Module information \"TheGame\" is missing or unreadable; its version is not stamped.\n"},
        {"Data/Resources/Loading Feedback Display Options.Object.txt", nullptr, ""},
        {"Data/Channel.jpg", "not a picture at all", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.bytes != nullptr ? " replaced" : " removed"));
        const std::string original = ReadProgramFile(c.file);
        if (c.bytes == nullptr)
            fs::remove(ProgramFile(c.file));
        else
            WriteProgramFile(c.file, c.bytes);
        EXPECT_EQ(Run("/exit"), 0) << m_Stderr;
        if (c.notice[0] != '\0')
        {
            EXPECT_EQ(CountInStderr(c.notice), 1u) << m_Stderr;
        }
        WriteProgramFile(c.file, original);
    }
}

// The menu's theme cut short, as an interrupted copy leaves it: within its
// headers, where it cannot be opened, and a few packets in, where it ends
// at once and the music mixer starts it again every update. The start goes
// on either way.
TEST_F(ContentDamagedData, ASongCutShortNeitherStopsNorHoldsUpTheStart)
{
    const std::string theme = ReadProgramFile("Data/Music/Theme.ogg");
    ASSERT_GT(theme.size(), 100000u);
    for (size_t kept : {size_t{3000}, size_t{9000}})
    {
        SCOPED_TRACE(kept);
        WriteProgramFile("Data/Music/Theme.ogg", theme.substr(0, kept));
        EXPECT_EQ(Run("/exit"), 0) << m_Stderr;
    }
    WriteProgramFile("Data/Music/Theme.ogg", theme);
}

// The menu's song removed: the menu plays the music folder's first song in
// its place, and its background's file keeps naming the song it named, so
// that putting the song back brings it back.
TEST_F(ContentDamagedData, ASongTheMenuNamesLeftOutIsStoodInForAndTheFileKeepsItsName)
{
    const std::string background = "Data/Resources/Backgrounds/Menu.Background";
    const std::string shipped = ReadProgramFile(background);
    ASSERT_NE(shipped.find("Theme.ogg"), std::string::npos) << shipped;
    fs::remove(ProgramFile("Data/Music/Theme.ogg"));
    WriteProgramFile("menu.txt", "wait-until state 1\nwait 1\nquit\n");
    ASSERT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=menu.txt"), 0) << m_Stderr;
    EXPECT_EQ(ReadProgramFile(background), shipped);
    EXPECT_FALSE(fs::exists(ProgramFile(background + ".before-update-1")));
}

// In the level editor, the "Shallows" background opened from the list
// browser, its "Draw Shadows" ticked, and its window closed, which saves
// it.
const char kEditShallowsScript[] = R"(wait-until state 1 600
wait 30
key F6
wait 30
tutorials dismiss
wait 120
type "l"
wait 5
expect window "List Browser"
click 185 41
wait 5
type "Background"
wait 5
key Enter
wait 5
click 49 140
wait 5
click-window "Edit"
wait-until text "Shallows" 60
wait 5
expect window "Music Tracks Full Mix Song:"
click 286 100
wait 5
key Esc
wait 5
key Esc
wait 5
key Esc
wait-until state 1 600
quit
)";

// A song the "Shallows" background names left out: the editor saves the
// background with its change and the song's name it holds, not the name
// of the song standing in for it.
TEST_F(ContentDamagedData, ABackgroundTheEditorSavesKeepsNamingASongLeftOut)
{
    const std::string background = "Data/Resources/Backgrounds/Shallows.Background";
    const std::string shipped = ReadProgramFile(background);
    ASSERT_NE(shipped.find("Full Mix Song=Shallows Full Mix.ogg"), std::string::npos) << shipped;
    fs::remove(ProgramFile("Data/Music/Shallows Full Mix.ogg"));
    WriteProgramFile("edit.txt", kEditShallowsScript);
    ASSERT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=edit.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    const std::string saved = ReadProgramFile(background);
    EXPECT_NE(saved, shipped) << "the change saved";
    EXPECT_NE(saved.find("Draw Shadows="), std::string::npos) << saved;
    EXPECT_NE(saved.find("Full Mix Song=Shallows Full Mix.ogg\r\n"), std::string::npos) << saved;
}

// Where the game lives is written for other programs: into the game's
// settings file, else the user's "registry.ini"; when neither can be
// written the start goes on all the same.
TEST_F(ContentDamagedData, TheInstallPathFallsBackToTheUsersFileAndIsNeverNeeded)
{
    const std::string section = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine]\r\n"
                                "InstallPath=" +
                                ProgramFolder().substr(0, ProgramFolder().size() - 1) + "\r\n";
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_NE(ReadProgramFile("Vantrell Pellucine.CFG").find(section), std::string::npos)
        << ReadProgramFile("Vantrell Pellucine.CFG");

    fs::remove(ProgramFile("Vantrell Pellucine.CFG"));
    fs::create_directories(ProgramFile("Vantrell Pellucine.CFG"));
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    std::ifstream in(ConfigFile("registry.ini"), std::ios::binary);
    std::stringstream user;
    user << in.rdbuf();
    EXPECT_NE(user.str().find("[HKEY_CURRENT_USER\\SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine]\r\n"
                              "InstallPath=" +
                              ProgramFolder().substr(0, ProgramFolder().size() - 1) + "\r\n"),
              std::string::npos)
        << user.str();

    fs::remove(ConfigFile("registry.ini"));
    fs::create_directories(ConfigFile("registry.ini"));
    EXPECT_EQ(Run("/exit"), 0) << m_Stderr;
}

// Two gibibytes: the files below grow to it with zeros, as a broken copy
// leaves them, without taking any room on the disk (sparse files).
constexpr uintmax_t kGrownSize = uintmax_t{2} << 30;

// Waits at the main menu, where its round plays behind it, then ends.
const char kMenuScript[] = R"(wait-until state 1 600
wait 60
quit
)";

// "@" at the main menu plays "Demo.Demo"; the menu is back and the
// recorder idle soon after.
const char kPlayDemoScript[] = R"(wait-until state 1 600
wait 30
type "@"
wait 2
wait-until state 1 700
expect recorder idle
quit
)";

// Runs the program in the folder with "/exit", or with the autopilot
// script when one is given; killed (137) when still running five minutes
// on.
HeadlessProgramRun RunForFiveMinutesAtMost(const std::string& programFolder, const std::string& tempFolder,
                                           const char* script)
{
    std::string arguments = "/exit";
    std::string environment;
    if (script != nullptr)
    {
        std::ofstream(programFolder + "script.txt", std::ios::binary) << script;
        arguments = "";
        environment = "VP_AUTOPILOT=script.txt";
    }
    return RunHeadlessProgram(programFolder, environment + " timeout -s KILL 300 ./vantrell " + arguments, tempFolder);
}

// A store-only pack of one member whose directory states its size as
// given: the member's bytes are a hole in the file, and its check sum is
// none (0), so only its size can refuse it.
void WriteSparseMemberPack(const std::string& path, const std::string& name, uint32_t size)
{
    std::string local;
    Append32(local, 0x04034b50);
    for (uint32_t field : {10u, 0u, 0u, 0u, 0u})
        Append16(local, field);
    for (uint32_t field : {0u, size, size})
        Append32(local, field);
    Append16(local, static_cast<uint32_t>(name.size()));
    Append16(local, 0);
    local += name;
    const uint32_t directoryOffset = static_cast<uint32_t>(local.size()) + size;
    std::string directory;
    Append32(directory, 0x02014b50);
    for (uint32_t field : {20u, 10u, 0u, 0u, 0u, 0u})
        Append16(directory, field);
    for (uint32_t field : {0u, size, size})
        Append32(directory, field);
    for (uint32_t field : {static_cast<uint32_t>(name.size()), 0u, 0u, 0u, 0u})
        Append16(directory, field);
    Append32(directory, 0);
    Append32(directory, 0);
    directory += name;
    const uint32_t directorySize = static_cast<uint32_t>(directory.size());
    Append32(directory, 0x06054b50);
    for (uint32_t field : {0u, 0u, 1u, 1u})
        Append16(directory, field);
    Append32(directory, directorySize);
    Append32(directory, directoryOffset);
    Append16(directory, 0);
    std::ofstream out(path, std::ios::binary);
    out.write(local.data(), static_cast<std::streamsize>(local.size()));
    out.seekp(directoryOffset);
    out.write(directory.data(), static_cast<std::streamsize>(directory.size()));
}

// Each kind of data file the game reads, grown to 2 GiB of zeros: the start
// or the screen that reads it ends as it does for a damaged file of its
// kind (the game's own items end the start with the report naming the
// file, a song or a recording is passed over), at once instead of after
// minutes of reading zeros.
TEST_F(ContentDamagedData, AFileGrownToGigabytesIsADamagedFileAndCostsNothing)
{
    const struct
    {
        const char* file;
        const char* script; // null: "/exit"
        int exitCode;
        const char* told; // empty: nothing asked for
    } cases[] = {
        {"Data/Resources/Vantrell.JWindowSkin", nullptr, 255,
         "\"Resources/Vantrell.JWindowSkin\" is empty or cannot be read"},
        {"Data/Resources/Fonts/Big White.FONT.TXT", nullptr, 255,
         "\"Resources/Fonts/Big White.FONT.TXT\" is empty or cannot be read"},
        {"Data/Music/Theme.ogg", nullptr, 0, ""},
        {"Data/Resources/Main Menu Start.Vantrell", kMenuScript, 255,
         "\"Resources/Main Menu Start.Vantrell\" is empty or cannot be read"},
        {"Data/Demo.Demo", kPlayDemoScript, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        fs::remove_all(ProgramFolder());
        CopyTheProgramFolder();
        WriteProgramFile(c.file, "");
        fs::resize_file(ProgramFile(c.file), kGrownSize);
        const HeadlessProgramRun run = RunForFiveMinutesAtMost(ProgramFolder(), m_Temp.Path(), c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << "137: still reading five minutes on\n" << run.stderrText;
        if (c.told[0] != '\0')
        {
            EXPECT_NE(run.stderrText.find(c.told), std::string::npos) << run.stderrText;
        }
        EXPECT_EQ(fs::file_size(ProgramFile(c.file)), kGrownSize) << "the file is left as it is";
    }
}

// "#" at the main menu plays the commercial, whose clip is
// "Standard Round 01.Demo"; the menu is back and the recorder idle soon
// after.
const char kPlayCommercialScript[] = R"(wait-until state 1 600
wait 30
type "#"
wait 60
wait-until state 1 700
expect recorder idle
quit
)";

// Real files of the game grown with zeros after their own bytes, as a
// broken copy or a filled disk leaves them: pictures, the font, a clip, a
// commercial and the whole data in "Data.ZIP" by 2 GiB, and a song by
// 64 MiB, below its bound, whose decoder once searched the zeros for its
// last page in time with the square of their length (a minute). Each start
// or screen that reads one ends at once: a file over its kind's bound as
// any damaged file of its kind does (the game's own font and items end the
// start with their report), naming the file; the archive, whose directory
// is read within its own bound, and the song serve as before.
TEST_F(ContentDamagedData, ARealFileGrownWithZerosIsMetAtOnceAndNamed)
{
    const std::string refused = " is damaged (it is larger than any file of its kind) and is not used.";
    const struct
    {
        const char* file;
        uintmax_t zeros;
        const char* script; // null: "/exit"
        int exitCode;
        std::string told; // empty: nothing asked for
    } cases[] = {
        {"Data/Music/Theme.ogg", uintmax_t{64} << 20, kMenuScript, 0, ""},
        {"Data/Resources/Backgrounds/Menu.TGA", kGrownSize, kMenuScript, 0,
         "\"Resources/Backgrounds/Menu.TGA\"" + refused},
        {"Data/Channel.jpg", kGrownSize, nullptr, 0, "\"Channel.jpg\"" + refused},
        {"Data/Resources/!default.ttf", kGrownSize, nullptr, 255, "\"Resources/!default.ttf\"" + refused},
        {"Data/Resources/Standard Round 01.Demo", kGrownSize, kPlayCommercialScript, 0,
         "\"Resources/Standard Round 01.Demo\"" + refused},
        {"Data/Resources/Standard Preview.Commercial", kGrownSize, kPlayCommercialScript, 255,
         "\"Resources/Standard Preview.Commercial\"" + refused},
        {"Data.ZIP", kGrownSize, nullptr, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // A fresh install each: an earlier run's compiled items would be
        // read in place of the grown file.
        for (const char* folder : {"program", "config", "cache", "data"})
            fs::remove_all(m_Temp.Path() + folder);
        CopyTheProgramFolder();
        if (std::string(c.file) == "Data.ZIP")
        {
            WriteProgramFile(c.file, BuildTestZip(MembersOfProgramFolder("Data")));
            fs::remove_all(ProgramFile("Data"));
        }
        const uintmax_t grown = fs::file_size(ProgramFile(c.file)) + c.zeros;
        fs::resize_file(ProgramFile(c.file), grown);
        const HeadlessProgramRun run = RunForFiveMinutesAtMost(ProgramFolder(), m_Temp.Path(), c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << "137: still reading five minutes on\n" << run.stderrText;
        if (!c.told.empty())
        {
            EXPECT_NE(run.stderrText.find(c.told), std::string::npos) << run.stderrText;
        }
        EXPECT_EQ(fs::file_size(ProgramFile(c.file)), grown) << "the file is left as it is";
    }
}

// A pack whose directory gives a member 2 GiB: the member is refused with
// one notice before its bytes are read, and the game's item it would have
// given is missing, which ends the start with its report.
TEST_F(ContentDamagedData, APackMemberStatedLargerThanItsKindIsRefusedUnread)
{
    fs::remove(ProgramFile("Data/Resources/Fonts/Big White.FONT.TXT"));
    WriteSparseMemberPack(ProgramFile("Data/Resources/Fonts.zip"), "Big White.FONT.TXT", 0x7FFFFF00u);
    const HeadlessProgramRun run =
        RunHeadlessProgram(ProgramFolder(), "timeout -s KILL 300 ./vantrell /exit", m_Temp.Path());
    EXPECT_EQ(run.exitCode, 255) << "137: still reading five minutes on\n" << run.stderrText;
    const std::string notice = "\"Big White.FONT.TXT\" in the archive \"Resources/Fonts.zip\" is damaged (it is "
                               "larger than any file of its kind) and is not used.";
    EXPECT_NE(run.stderrText.find(notice), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find(notice), run.stderrText.rfind(notice)) << "told once\n" << run.stderrText;
}

} // namespace
