#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"
#include "tests/content/player_scripts.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/test_zip_writer.h"
#include "tests/support/sessions/file_notice_box_steps.h"

namespace fs = std::filesystem;

namespace {

// Starts of the real program over files a person or another program may
// have damaged: the settings, a translation, an archive, a recording. Each
// start goes on with one notice naming the file, and leaves the file as it
// was, or keeps it aside byte for byte; only the game's own skin and fonts,
// which it cannot draw without, end the start.
using ContentDamagedPersonFiles = DamagedProgramFolder;

const char* const kSettings = "Vantrell Pellucine.CFG";

// A depth the screen cannot show, typed by hand or left by another
// version, starts at 16 bits; the file is named as the system spells it.
// (The start-up tests hold the whole table of depths.)
TEST_F(ContentDamagedPersonFiles, AnUnshowableScreenBitDepthStartsAtSixteenBits)
{
    for (const char* depth : {"15", "abc"})
    {
        SCOPED_TRACE(depth);
        const std::string settings = std::string("[Options]\r\nScreen Bit Depth=") + depth + "\r\n";
        WriteProgramFile(kSettings, settings);
        ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
        EXPECT_EQ(CountInStderr("Couldn't set resolution"), 0u) << m_Stderr;
        EXPECT_EQ(CountInStderr(std::string("./Vantrell Pellucine.CFG: \"Screen Bit Depth\"=") + depth +
                                " cannot be shown; starting at 16 bits.\n"),
                  1u)
            << m_Stderr;
        EXPECT_EQ(CountInStderr(".\\"), 0u) << m_Stderr;
        EXPECT_EQ(ReadProgramFile(kSettings).rfind(settings, 0), 0u);
    }
}

// A settings file no settings could fill (a file saved over it by mistake)
// once took minutes to start with: it is kept aside untouched, the game
// starts at once with its defaults, and the next start hears no more of it.
TEST_F(ContentDamagedPersonFiles, AHugeSettingsFileIsKeptAsideAndTheGameStartsWithDefaults)
{
    const std::string huge = "[Options]\r\nScreen Width=1024\r\n" + std::string(2 * 1024 * 1024, '\0');
    WriteProgramFile(kSettings, huge);
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("The settings file \"./Vantrell Pellucine.CFG\" is larger than 1088 KiB, far more than "
                            "settings take. It was kept as \"./Vantrell Pellucine.CFG.bad-0\" and the game starts "
                            "with its default settings.\n"),
              1u)
        << m_Stderr;
    EXPECT_TRUE(ReadProgramFile("Vantrell Pellucine.CFG.bad-0") == huge);
    EXPECT_NE(ReadProgramFile(kSettings).find("Screen Width=800\r\n"), std::string::npos);

    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("The settings file"), 0u) << m_Stderr;
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG.bad-1")));
}

// A settings file the player may not read was once written over at every
// start, its mode kept, so that no setting stuck again; later it was kept
// aside, as a damaged one is. It is no damaged file: it is left as it is,
// the game starts with its default settings and saves none over it, and
// once the player may read it again its settings are the game's.
TEST_F(ContentDamagedPersonFiles, AnUnreadableSettingsFileIsLeftAsItIsAndItsSettingsAreUsedOnceGivenBack)
{
    // An install for every user keeps the settings in the user's folder.
    fs::permissions(ProgramFolder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string folder = m_Temp.Path() + "config/Vantrell Pellucine";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);
    const std::string file = ConfigFile("Vantrell PellucineCD.INI");
    const std::string settings = "[Options]\r\nScreen Width=1024\r\n";
    m_Temp.WriteFile("config/Vantrell Pellucine/Vantrell PellucineCD.INI", settings);
    fs::permissions(file, fs::perms::none);

    ASSERT_EQ(RunAsUser("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("The settings file \"" + file + "\" could not be read: Permission denied. It is kept as "
                            "it is: the game starts with its default settings and does not save over it. Once the "
                            "game may read the file again, the next start uses them.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(CountInStderr("Settings Not Saved"), 0u) << m_Stderr;
    EXPECT_FALSE(fs::exists(file + ".bad-0"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::none);

    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                              fs::perms::others_write);
    EXPECT_EQ(m_Temp.ReadFile("config/Vantrell Pellucine/Vantrell PellucineCD.INI"), settings);
    ASSERT_EQ(RunAsUser("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("The settings file"), 0u) << m_Stderr;
    EXPECT_NE(m_Temp.ReadFile("config/Vantrell Pellucine/Vantrell PellucineCD.INI").find("Screen Width=1024\r\n"),
              std::string::npos);
}

// Translations the game would fill with values they do not expect (a
// crafted one crashed it, a natural word order read a number as a text)
// keep their English texts; the one report lists them and the game starts.
// A translation file too large to be one is not read.
TEST_F(ContentDamagedPersonFiles, TranslationsWithOtherTokensKeepTheirEnglishTexts)
{
    WriteProgramFile("Data/Local.txt",
                     "ENGLISH: Your score of %s ranks number %d in the high scores list[END]\r\n"
                     "LOCALIZED: %n%n%s%s%s%s[END]\r\n"
                     "\r\n"
                     "ENGLISH: Only %d[Rings] rings collected[END]\r\n"
                     "LOCALIZED: Nur %s[Rings] Ringe gesammelt[END]\r\n\r\n");
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("Error in localization text\n\"Local.txt\" holds 2 faults:\n"), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("Localized version of the string is missing the \"%d\" token"), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("Localized version of the string is missing the \"%d[Rings]\" token"), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("\nThese texts are shown in English.\n"), 1u) << m_Stderr;

    fs::resize_file(ProgramFile("Data/Local.txt"), 16 * 1024 * 1024 + 1);
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("\"Local.txt\" is larger than 16 MiB, more than any translation takes; the texts are "
                            "shown in English.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(fs::file_size(ProgramFile("Data/Local.txt")), 16u * 1024 * 1024 + 1);
}

// A stored member damaged on the disk or in a download is told by its
// check sum: it is left out with a notice, and the game does without it
// where it can.
TEST_F(ContentDamagedPersonFiles, AnArchiveMemberThatFailsItsCheckSumIsLeftOut)
{
    TestZipMember picture;
    picture.name = "Channel.jpg";
    picture.data = ReadProgramFile("Data/Channel.jpg");
    std::string archive = BuildTestZip({picture});
    archive[archive.size() / 2] ^= 0x55;
    fs::remove(ProgramFile("Data/Channel.jpg"));
    WriteProgramFile("Data.ZIP", archive);
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("\"Channel.jpg\" in the archive \"Data.ZIP\" is damaged (its bytes do not match their "
                            "check sum) and is not used.\n"),
              1u)
        << m_Stderr;
    EXPECT_TRUE(ReadProgramFile("Data.ZIP") == archive);
}

// Any file of that kind beside the game is mounted; one whose name does not
// fit once ended every start.
TEST_F(ContentDamagedPersonFiles, AnArchiveBesideTheGameWithAnOverlongNameIsLeftOut)
{
    const std::string name = std::string(80, 'q') + ".QVD";
    WriteProgramFile(name, "anything");
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("\"./" + name + "\" is not used: the name of an archive beside the game may have at most "
                            "79 characters.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(ReadProgramFile(name), "anything");
}

// A recording cut short (a copy that did not finish) ends its playback
// with a notice naming it, in a player's words, and the game goes on.
TEST_F(ContentDamagedPersonFiles, ADamagedRecordingEndsItsPlaybackWithANoticeNamingIt)
{
    const std::string demo = ReadProgramFile("Data/Resources/Standard Round 01.Demo").substr(0, 12);
    WriteProgramFile("Data/Demo.Demo", demo);
    WriteProgramFile("demo.txt", "wait-until state 1\nwait 1\ntype \"@\"\nwait 30\nexpect recorder idle\nquit\n");
    ASSERT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=demo.txt"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("The recording \"Demo.Demo\" is damaged or was made by another version of the game; its "
                            "playback ends here.\n"),
              1u)
        << m_Stderr;
    EXPECT_EQ(CountInStderr("network"), 0u) << m_Stderr;
    // What the reader found names the recording too, not the program.
    EXPECT_EQ(CountInStderr("Program.EXE"), 0u) << m_Stderr;
    EXPECT_TRUE(ReadProgramFile("Data/Demo.Demo") == demo);
}

// The skin the windows are drawn with is one the game cannot do without:
// whether its file is missing or holds something else, the start ends
// with the one report naming the file.
TEST_F(ContentDamagedPersonFiles, ASkinFileThatHoldsNoSkinEndsTheStartAsAMissingOneDoes)
{
    const std::string skin = "Data/Resources/Vantrell.JWindowSkin";
    const std::string original = ReadProgramFile(skin);
    for (const bool removed : {false, true})
    {
        SCOPED_TRACE(removed ? "removed" : "holding a font");
        if (removed)
            fs::remove(ProgramFile(skin));
        else
            WriteProgramFile(skin, "CFont\r\n{\r\n}\r\n");
        EXPECT_EQ(Run("/exit"), 255) << m_Stderr;
        EXPECT_EQ(CountInStderr("Unreadable Data File\n\"Resources/Vantrell.JWindowSkin\" is missing or holds no "
                                "window skin, yet the game draws its windows with it. Restore the file; reinstalling "
                                "the game brings it back.\n"),
                  1u)
            << m_Stderr;
        WriteProgramFile(skin, original);
    }
}

// A font file that is no font ends the start as every fatal report does,
// saying what is wrong with which file and what to do.
TEST_F(ContentDamagedPersonFiles, ATrueTypeFileThatIsNoFontEndsTheStartWithTheFatalCode)
{
    WriteProgramFile("Data/Resources/!default.ttf", "not a font at all");
    EXPECT_EQ(Run("/exit"), 255) << m_Stderr;
    EXPECT_EQ(CountInStderr("is not a font file or could not be opened"), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("\"Resources/!default.ttf\" is missing, damaged or not a TrueType font, and the game "
                            "cannot draw its texts without it. Restore the file; reinstalling the game brings it back."),
              1u)
        << m_Stderr;
}

// A font whose letters are pictures of one size, as a colour emoji font's
// are: the game cannot draw its texts at its own sizes with it, and says
// so, naming the file.
TEST_F(ContentDamagedPersonFiles, AFontWithoutOutlinesIsNamedWithTheReason)
{
    const char kPictureFont[] = "STARTFONT 2.1\n"
                                "FONT -test-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                                "SIZE 8 75 75\n"
                                "FONTBOUNDINGBOX 8 8 0 0\n"
                                "STARTPROPERTIES 4\n"
                                "FONT_ASCENT 8\n"
                                "FONT_DESCENT 0\n"
                                "CHARSET_REGISTRY \"ISO10646\"\n"
                                "CHARSET_ENCODING \"1\"\n"
                                "ENDPROPERTIES\n"
                                "CHARS 1\n"
                                "STARTCHAR A\n"
                                "ENCODING 65\n"
                                "SWIDTH 500 0\n"
                                "DWIDTH 8 0\n"
                                "BBX 8 8 0 0\n"
                                "BITMAP\n"
                                "FF\n81\n81\n81\n81\n81\n81\nFF\n"
                                "ENDCHAR\n"
                                "ENDFONT\n";
    WriteProgramFile("Data/Resources/!default.ttf", kPictureFont);
    Run("/exit");
    EXPECT_GE(CountInStderr("\"Resources/!default.ttf\" holds its letters as pictures of fixed sizes (a colour emoji "
                            "or bitmap font), not as the outlines the game draws its texts from, so its texts stay "
                            "blank. Use a TrueType font with outlines in its place."),
              1u)
        << m_Stderr;
}

// The records kept elsewhere (a synced folder) and linked beside the game:
// saving them writes where the link leads, and the link stays a link.
TEST_F(ContentDamagedPersonFiles, RecordsThatAreALinkAreSavedWhereTheLinkLeads)
{
    const std::string elsewhere = m_Temp.Path() + "synced/Stats.dat";
    fs::create_directories(m_Temp.Path() + "synced");
    fs::create_symlink(elsewhere, ProgramFile("Stats.dat"));
    WriteProgramFile("player.txt", ReadFixtureFile("autopilot/new_player_ada.txt") + "quit\n");
    ASSERT_EQ(Run("", "VP_AUTOPILOT=player.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    ASSERT_TRUE(fs::is_symlink(ProgramFile("Stats.dat")));
    EXPECT_EQ(fs::read_symlink(ProgramFile("Stats.dat")).string(), elsewhere);
    ASSERT_TRUE(fs::exists(elsewhere));
    EXPECT_NE(m_Temp.ReadFile("synced/Stats.dat").find("Ada"), std::string::npos);
}

// Records damaged so that a class name in them holds the bytes 01 02: the
// notice quotes the name as the file holds it, each control byte shown as
// the replacement character, and names the records' file at its own place,
// not inside the quote.
TEST_F(ContentDamagedPersonFiles, ADamagedClassNameInTheRecordsIsQuotedAsItStandsAndTheFileNamedInItsPlace)
{
    WriteProgramFile("Stats.dat", "CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                                  "\t\tPlayer=CPlayerSt\x01\x02garbage\r\n\t\t{\r\n\t\t\tName=Ines\r\n\t\t}\r\n"
                                  "\t}\r\n}\r\n");
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("CPlayerSt\xEF\xBF\xBD\xEF\xBF\xBDgarbage"), 1u)
        << "the class name is not quoted as the file holds it, its control bytes as U+FFFD:\n"
        << m_Stderr;
    EXPECT_EQ(CountInStderr("CPlayerStStats.dat"), 0u) << "the file's name took the place of a quoted byte:\n"
                                                       << m_Stderr;
    EXPECT_EQ(CountInStderr("\"Stats.dat\" could not be read, so the game goes on without it."), 1u) << m_Stderr;
}

// A link to the root of the file system put among the rounds: the start
// lists the data folder only, and ends as it always does.
TEST_F(ContentDamagedPersonFiles, ALinkOutOfTheDataFolderIsNotWalked)
{
    fs::create_symlink("/", ProgramFile("Data/Resources/Rounds/Everything"));
    fs::create_symlink("..", ProgramFile("Data/Resources/Rounds/Standard/Up"));
    const HeadlessProgramRun run =
        RunHeadlessProgram(ProgramFolder(), "timeout -s KILL 300 ./vantrell /exit", m_Temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
}

// A TGA picture of the kind given, of one colour.
std::string TgaPicture(uint8_t imageType, uint8_t pixelBits, uint16_t width, uint16_t height)
{
    std::string bytes(18, '\0');
    bytes[2] = static_cast<char>(imageType);
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(pixelBits);
    const std::string pixel = std::string("\x50\x60\x70\xFF").substr(0, pixelBits / 8u);
    for (uint32_t i = 0; i < uint32_t{width} * height; i++)
        bytes += pixel;
    return bytes;
}

// The menu's picture replaced by one a person drew and saved plainly: the
// game stores it in its own run-length form, and keeps the person's bytes
// beside it first.
TEST_F(ContentDamagedPersonFiles, APlainPictureIsKeptBeforeItIsStoredRunLength)
{
    const std::string picture = "Data/Resources/Backgrounds/Menu.TGA";
    const std::string plain = TgaPicture(2, 24, 800, 600);
    WriteProgramFile(picture, plain);
    WriteProgramFile("menu.txt", "wait-until state 1\nwait 1\nquit\n");
    ASSERT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=menu.txt"), 0) << m_Stderr;
    ASSERT_TRUE(fs::exists(ProgramFile(picture + ".before-update-1")));
    EXPECT_TRUE(ReadProgramFile(picture + ".before-update-1") == plain);
}

// Pictures saved in a form the game does not read are named with the
// reason, once a run however many screens ask for them, not left out
// without a word.
TEST_F(ContentDamagedPersonFiles, APictureOfAFormTheGameDoesNotReadIsNamedWithTheReason)
{
    const std::string picture = "Data/Resources/Backgrounds/Menu.TGA";
    const struct
    {
        std::string bytes;
        const char* why;
    } cases[] = {
        {TgaPicture(3, 8, 800, 600), "it is a grey TGA of 8 bits a pixel; the game reads TGA pictures in true colour "
                                     "of 24 or 32 bits a pixel, plain or run-length: save it as one of those."},
        {TgaPicture(2, 16, 800, 600), "it is a TGA of 16 bits a pixel; the game reads"},
    };
    WriteProgramFile("menu.txt", "wait-until state 1\nwait 1\nquit\n");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        WriteProgramFile(picture, c.bytes);
        Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=menu.txt");
        EXPECT_EQ(CountInStderr("\"Resources/Backgrounds/Menu.TGA\" cannot be shown: " + std::string(c.why)), 1u)
            << m_Stderr;
        EXPECT_TRUE(ReadProgramFile(picture) == c.bytes);
    }
}

// A new player "Ada" flying the ship after the default one makes her own
// set "Mine" from the new-game options.
const std::string kAdaWithShipAndSetScript = R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "New Player"
wait-until window "Name:" 120
type "Ada"
click-window ">"
wait 5
click-window "Save"
wait-until window "Ada" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
)" + kMakeSetMineSteps + "quit\n";

// Ada's new-game options open on the set named; she leaves, and the
// records are saved as the game ends.
std::string AdaOpensHerOptionsScript(const std::string& setName)
{
    return R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "Ada"
wait-until window "New Game Options" 120
wait 5
expect window "Round Set: )" +
           setName + R"("
quit
)";
}

// The value of the first line that begins so, the key's "=" included.
std::string LineValue(const std::string& text, const std::string& lineStart)
{
    const size_t at = text.find(lineStart);
    if (at == std::string::npos)
        return "";
    const size_t start = at + lineStart.size();
    return text.substr(start, text.find("\r\n", start) - start);
}

// The records' set, and Ada's ship (hers is the first profile).
const char* const kRecordsSet = "\r\n\tRound Set=";
const char* const kAdasShip = "\t\t\tShip Art=";

// Ada's set and her ship's pictures are away for a while (a folder being
// synced, a pack taken out): the game plays the standard set and the
// default ship in their place, and the records keep naming hers, so that
// once they are back she plays her set with her ship again.
TEST_F(ContentDamagedPersonFiles, AChosenSetAndShipAwayForAWhileAreChosenAgainOnceBack)
{
    WriteProgramFile("make.txt", kAdaWithShipAndSetScript);
    ASSERT_EQ(Run("", "VP_AUTOPILOT=make.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    std::string records = WithSetMineChosen(ReadProgramFile("Stats.dat"));
    ASSERT_FALSE(records.empty()) << ReadProgramFile("Stats.dat");
    WriteProgramFile("Stats.dat", records);
    const std::string ship = LineValue(records, kAdasShip);
    ASSERT_NE(ship.find("Selectable Player Ships/"), std::string::npos) << records;

    // The ship's pictures are its folder of the data, named with a "-".
    const fs::path shipPath(ship);
    const std::string shipFolder =
        "Data/Resources/" + shipPath.parent_path().string() + "/-" + shipPath.filename().string();
    ASSERT_TRUE(fs::is_directory(ProgramFile(shipFolder))) << shipFolder;
    fs::rename(ProgramFile(shipFolder), m_Temp.Path() + "ship away");
    fs::rename(ProgramFile("Rounds/Mine.VantrellZK"), m_Temp.Path() + "Mine away.VantrellZK");
    WriteProgramFile("away.txt", AdaOpensHerOptionsScript("Standard"));
    ASSERT_EQ(Run("", "VP_AUTOPILOT=away.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    records = ReadProgramFile("Stats.dat");
    EXPECT_EQ(LineValue(records, kRecordsSet), "./Rounds/Mine") << records;
    EXPECT_EQ(LineValue(records, kAdasShip), ship) << records;

    fs::rename(m_Temp.Path() + "ship away", ProgramFile(shipFolder));
    fs::rename(m_Temp.Path() + "Mine away.VantrellZK", ProgramFile("Rounds/Mine.VantrellZK"));
    WriteProgramFile("back.txt", AdaOpensHerOptionsScript("Mine"));
    EXPECT_EQ(Run("", "VP_AUTOPILOT=back.txt"), 0) << m_Stderr << ReadProgramFile("autopilot.errors");
    records = ReadProgramFile("Stats.dat");
    EXPECT_EQ(LineValue(records, kRecordsSet), "./Rounds/Mine") << records;
    EXPECT_EQ(LineValue(records, kAdasShip), ship) << records;
}

// The plain picture read-only, as a person's file may be: it is read as it
// stands, the start goes on, and the file keeps its bytes.
TEST_F(ContentDamagedPersonFiles, APlainPictureTheGameMayNotWriteIsReadAsItStands)
{
    const std::string picture = "Data/Resources/Backgrounds/Menu.TGA";
    const std::string plain = TgaPicture(2, 24, 800, 600);
    WriteProgramFile(picture, plain);
    fs::permissions(ProgramFile(picture), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WriteProgramFile("menu.txt", "wait-until state 1\nwait 1\nquit\n");
    EXPECT_EQ(RunAsUser("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=menu.txt"), 0) << m_Stderr;
    EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
    EXPECT_TRUE(ReadProgramFile(picture) == plain);
    EXPECT_FALSE(fs::exists(ProgramFile(picture + ".before-update-1")));
}

// A person who starts the game from the desktop never sees stderr: what it
// read with a stand-in or did without among the person's own files (the
// settings, a recording) is told in a box over the main menu, and the game
// goes on; a picture of the game's own that it does not read is no file of
// the person's, and stays on stderr.
TEST_F(ContentDamagedPersonFiles, WhatAPersonsFileLacksIsToldInABoxTheGameOwnsStayOnStderr)
{
    const std::string recording = ReadProgramFile("Data/Resources/Standard Round 01.Demo").substr(0, 12);
    const struct
    {
        const char* what;
        const char* file;
        std::string bytes;
        const char* onStderr;
        std::string steps;
    } cases[] = {
        {"settings too large", kSettings, "[Options]\r\n" + std::string(2 * 1024 * 1024, 'x'), "is larger than",
         FileNoticeBoxSteps({"Vantrell Pellucine.CFG", "starts with its default settings"})},
        {"a depth not shown", kSettings, "[Options]\r\nScreen Bit Depth=15\r\n", "starting at 16 bits",
         FileNoticeBoxSteps({"Screen Bit Depth", "starting at 16 bits"})},
        {"a recording cut short", "Data/Demo.Demo", recording, "its playback ends here",
         "type \"@\"\nwait 30\n" + FileNoticeBoxSteps({"Demo.Demo", "its playback ends here"})},
        {"the game's picture", "Data/Resources/Backgrounds/Menu.TGA", TgaPicture(2, 16, 800, 600),
         "Menu.TGA\" cannot be shown", "wait 60\nexpect no-window-named \"About Your Files\"\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const bool there = fs::exists(ProgramFile(c.file));
        const std::string original = there ? ReadProgramFile(c.file) : "";
        WriteProgramFile(c.file, c.bytes);
        WriteProgramFile("told.txt", "wait-until state 1 600\nwait 30\n" + c.steps +
                                         "wait 10\nexpect no-window-named \"About Your Files\"\nquit\n");
        EXPECT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=told.txt"), 0)
            << m_Stderr << ReadProgramFile("autopilot.errors");
        EXPECT_EQ(CountInStderr(c.onStderr), 1u) << m_Stderr;
        EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
        fs::remove(ProgramFile(c.file + std::string(".bad-0")));
        if (there)
            WriteProgramFile(c.file, original);
        else
            fs::remove(ProgramFile(c.file));
    }
}

// The program folder is the person's to write, its rounds to edit: a
// brick of the standard set's first round given a style that is gone (made
// under a name no list finds, or deleted since) is played with a stand-in,
// and the game starts, where the start stopped before the main menu.
TEST_F(ContentDamagedPersonFiles, ARoundOfTheGamesSetNamingAMissingStyleStartsWithAStandIn)
{
    const char* const round = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
    std::string bytes = ReadProgramFile(round);
    const size_t style = bytes.find("Style Sheet=");
    ASSERT_NE(style, std::string::npos) << bytes;
    bytes.replace(style, bytes.find_first_of("\r\n", style) - style, "Style Sheet=Common/.Sty");
    WriteProgramFile(round, bytes);
    WriteProgramFile("menu.txt", "wait-until state 1 600\nwait 30\nquit\n");
    EXPECT_EQ(Run("", "VP_FAKE_CLOCK=1 VP_AUTOPILOT=menu.txt"), 0)
        << "the edited round stopped the start: " << m_Stderr << ReadProgramFile("autopilot.errors");
    EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
    EXPECT_EQ(CountInStderr("names \"Common/.Sty\", which is not in the \"BrickStyleSheet\" list: a stand-in takes "
                            "its place"),
              1u)
        << m_Stderr;
    EXPECT_EQ(ReadProgramFile(round), bytes) << "the round no longer names the style it was given";
}

} // namespace
