#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/core/files/stream.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/object_files.h"
#include "game/records/stats.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/registered_name_list.h"
#include "tests/support/files/unopened_file.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/ui/message_box_capture.h"

namespace fs = std::filesystem;

namespace {

// The names of the lines indented by depth tabs, in order (the records'
// own lines stand at depth 1, a player's at depth 3).
std::vector<std::string> NamesAtDepth(const std::string& text, size_t depth)
{
    std::vector<std::string> names;
    const std::string indent = "\r\n" + std::string(depth, '\t');
    for (size_t at = text.find(indent); at != std::string::npos; at = text.find(indent, at + 2))
    {
        const size_t name = at + indent.size();
        if (text[name] != '\t' && text[name] != '{' && text[name] != '}')
            names.push_back(text.substr(name, text.find_first_of("=\r", name) - name));
    }
    return names;
}

// The guest renamed, with a record of the standard set holding a
// suspended game.
void FillRecords(CStats& stats, uint32_t points)
{
    stats.ApplyPlayerRules();
    stats.GetCurrentPlayer()->m_Name = "Ines";
    CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
    record->m_HighestRoundCompleted = 7;
    delete record->m_pSuspendedGame;
    record->m_pSuspendedGame = new CSuspendedGameStats;
    record->m_pSuspendedGame->m_BallsLeft = 2;
    record->m_pSuspendedGame->m_PointsScored = points;
}

std::string TextOf(CStats& stats)
{
    uint32_t size = 0;
    uint8_t* bytes = WriteObjectToMemory(&stats, size);
    std::string text(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return text;
}

class StatsFile : public ArchiveTestFolder
{
protected:
    // The player's own config folder is the test's too: a read-only
    // program folder sends the records there.
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        const char* configHome = std::getenv("XDG_CONFIG_HOME");
        m_HadConfigHome = configHome != nullptr;
        m_OldConfigHome = m_HadConfigHome ? configHome : "";
        setenv("XDG_CONFIG_HOME", Absolute("config").c_str(), 1);
    }

    void TearDown() override
    {
        if (m_HadConfigHome)
            setenv("XDG_CONFIG_HOME", m_OldConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        ArchiveTestFolder::TearDown();
    }

    std::string UsersRecords() const { return Absolute("config/Vantrell Pellucine/Stats.dat"); }

    // A record set read from the folder as the program does at start.
    static std::unique_ptr<CStats> Reloaded()
    {
        std::unique_ptr<CStats> stats(new CStats);
        stats->Reload();
        return stats;
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Absolute(name)); }

    ScopedMessageBoxCapture m_Boxes;
    bool m_HadConfigHome = false;
    std::string m_OldConfigHome;
};

} // namespace

TEST_F(StatsFile, SavedRecordsReadBackWhole)
{
    CStats stats;
    FillRecords(stats, 4400);
    ASSERT_TRUE(stats.Save());
    std::unique_ptr<CStats> back = Reloaded();
    EXPECT_TRUE(back->AllPropertiesEqual(stats));
    ASSERT_NE(back->GetCurrentRoundSetStats()->m_pSuspendedGame, nullptr);
    EXPECT_EQ(back->GetCurrentRoundSetStats()->m_pSuspendedGame->m_PointsScored, 4400u);
    EXPECT_TRUE(m_Boxes.Boxes().empty());
}

TEST_F(StatsFile, MissingFileGivesTheGuestSilently)
{
    std::unique_ptr<CStats> stats = Reloaded();
    ASSERT_EQ(stats->GetPlayerCount(), 1u);
    EXPECT_STREQ(stats->GetCurrentPlayer()->m_Name.GetText(), "Anonymous Guest");
    EXPECT_TRUE(m_Boxes.Boxes().empty());
    EXPECT_FALSE(Exists("Stats.dat.bad-0"));
}

TEST_F(StatsFile, CompressedFileIsAccepted)
{
    CStats stats;
    FillRecords(stats, 812);
    ASSERT_TRUE(SaveObjectToFile(&stats, "Stats.dat", OPEN_NAME_UNCHANGED | OPEN_COMPRESSED));
    ASSERT_EQ(FileBytes("Stats.dat")[0], '\x01');
    std::unique_ptr<CStats> back = Reloaded();
    EXPECT_TRUE(back->AllPropertiesEqual(stats));
    EXPECT_TRUE(m_Boxes.Boxes().empty());
}

// Whatever is wrong with the file, it is kept aside exactly as it was, the
// records start afresh with the guest, the player is told once, and the
// next save writes a new file instead of losing the old one.
TEST_F(StatsFile, DamagedFilesAreKeptAsideAndNeverOverwritten)
{
    CStats valid;
    FillRecords(valid, 4400);
    const std::string text = TextOf(valid);
    std::mt19937 random(45);
    std::string noise(700, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", text.substr(0, text.size() / 2)},
        {"random bytes", noise},
        {"wrong class", "CGameStats\r\n{\r\n}\r\n"},
        {"broken nested object",
         "CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=1\r\n\t\tPlayer=CNoSuchClass\r\n"
         "\t\t{\r\n\t\t}\r\n\t}\r\n}\r\n"},
    };
    int32_t kept = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Folder.WriteFile("Stats.dat", c.bytes);
        const size_t boxesBefore = m_Boxes.Boxes().size();
        std::unique_ptr<CStats> stats = Reloaded();
        const std::string aside = "Stats.dat.bad-" + std::to_string(kept++);
        ASSERT_TRUE(Exists(aside));
        EXPECT_EQ(FileBytes(aside), c.bytes);
        EXPECT_FALSE(Exists("Stats.dat"));
        ASSERT_EQ(stats->GetPlayerCount(), 1u);
        EXPECT_STREQ(stats->GetCurrentPlayer()->m_Name.GetText(), "Anonymous Guest");
        EXPECT_EQ(stats->m_CurrentGame.m_PointsScored, 0u);
        ASSERT_EQ(m_Boxes.Boxes().size(), boxesBefore + 1);
        EXPECT_NE(m_Boxes.Boxes().back().text.find(aside), std::string::npos) << m_Boxes.Boxes().back().text;
        EXPECT_TRUE(stats->Save());
        EXPECT_EQ(FileBytes(aside), c.bytes);
    }
}

TEST_F(StatsFile, DamagedFileThatCannotBeKeptAsideIsNeverSavedOver)
{
    m_Folder.WriteFile("Stats.dat", "CStats\r\n{\r\n");
    ASSERT_EQ(chmod(Absolute("").c_str(), 0555), 0);
    std::unique_ptr<CStats> stats = Reloaded();
    ASSERT_EQ(chmod(Absolute("").c_str(), 0755), 0);
    EXPECT_EQ(m_Boxes.Boxes().size(), 1u);
    EXPECT_FALSE(stats->Save());
    EXPECT_EQ(FileBytes("Stats.dat"), "CStats\r\n{\r\n");
    EXPECT_FALSE(std::filesystem::exists(UsersRecords()));
}

// A records file the game cannot open (left to root by a start under
// sudo, its read bits cleared, a folder in its place) is not damaged: it is
// neither kept aside nor saved over, at a game's end or at exit, the player
// is told the system's reason, and once it may be read again every player
// in it is there.
TEST_F(StatsFile, ARecordsFileThatCannotBeOpenedIsToldOfAndNeverSavedOver)
{
    CStats valid;
    FillRecords(valid, 4400);
    const std::string bytes = TextOf(valid);
    for (const UnopenedFileCase& c : kUnopenedFileCases)
    {
        SCOPED_TRACE(c.what);
        PutUnopenedFile(Absolute("Stats.dat"), bytes, c);
        const size_t boxesBefore = m_Boxes.Boxes().size();

        std::unique_ptr<CStats> stats = Reloaded();
        ASSERT_EQ(stats->GetPlayerCount(), 1u);
        EXPECT_STREQ(stats->GetCurrentPlayer()->m_Name.GetText(), "Anonymous Guest")
            << "records it may not read were read";
        EXPECT_FALSE(stats->Save()) << "saved over records it could not read";
        EXPECT_FALSE(stats->SaveAsTheProgramEnds()) << "saved over records it could not read";
        ASSERT_EQ(m_Boxes.Boxes().size(), boxesBefore + 1) << "not told of once";
        EXPECT_EQ(m_Boxes.Boxes().back().text,
                  std::string("The player records in \"Stats.dat\" could not be read: ") + c.reason +
                      ". The file is kept as it is, and the records start afresh and will not be saved over it. "
                      "Once the game may read the file again, the next start finds them.");
        EXPECT_FALSE(Exists("Stats.dat.bad-0")) << "kept aside as a damaged file";
        EXPECT_FALSE(fs::exists(UsersRecords()));
        EXPECT_EQ(fs::status(Absolute("Stats.dat")).permissions(), c.mode);

        fs::permissions(Absolute("Stats.dat"),
                        c.folder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        if (c.folder)
        {
            EXPECT_EQ(FileBytes("Stats.dat/inside"), bytes);
            continue;
        }
        EXPECT_EQ(FileBytes("Stats.dat"), bytes);
        std::unique_ptr<CStats> back = Reloaded();
        EXPECT_TRUE(back->AllPropertiesEqual(valid));
        EXPECT_EQ(m_Boxes.Boxes().size(), boxesBefore + 1);
    }
}

// Records the game may no longer read, their mode changed while it runs:
// the next save fails with the system's reason, and the file is left as it
// was, its mode too (a save that made it writable to try would change a
// file it may not open).
TEST_F(StatsFile, RecordsMadeUnreadableWhileTheGameRunsKeepTheirModeWhenASaveFails)
{
    CStats stats;
    FillRecords(stats, 10);
    ASSERT_TRUE(stats.Save());
    const std::string bytes = FileBytes("Stats.dat");
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_write})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(Absolute("Stats.dat"), mode);
        const size_t boxesBefore = m_Boxes.Boxes().size();
        FillRecords(stats, 20);
        EXPECT_FALSE(stats.Save());
        ASSERT_EQ(m_Boxes.Boxes().size(), boxesBefore + 1);
        EXPECT_NE(m_Boxes.Boxes().back().text.find("\"Stats.dat\": Permission denied."), std::string::npos)
            << m_Boxes.Boxes().back().text;
        EXPECT_EQ(fs::status(Absolute("Stats.dat")).permissions(), mode) << "the failed save changed the file's mode";
        fs::permissions(Absolute("Stats.dat"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(FileBytes("Stats.dat"), bytes);
    }
}

// Records kept in a synced folder, linked beside the game before the file
// is made there: the player is told, the records start afresh, and they
// are saved where the link leads, the link staying a link.
TEST_F(StatsFile, ALinkToRecordsNotMadeYetIsToldOfAndSavedThrough)
{
    fs::create_directories(Absolute("synced"));
    fs::create_symlink(Absolute("synced/Stats.dat"), Absolute("Stats.dat"));
    std::unique_ptr<CStats> stats = Reloaded();
    ASSERT_EQ(m_Boxes.Boxes().size(), 1u) << "a link to nothing was not told of";
    EXPECT_EQ(m_Boxes.Boxes().back().text,
              "The player records in \"Stats.dat\" could not be read: No such file or directory. It is a link to a "
              "file that is not there: the records start afresh and are saved where the link leads.");
    FillRecords(*stats, 10);
    EXPECT_TRUE(stats->Save());
    EXPECT_TRUE(fs::is_symlink(Absolute("Stats.dat"))) << "the link was replaced";
    EXPECT_TRUE(Reloaded()->AllPropertiesEqual(*stats));
    EXPECT_FALSE(Exists("Stats.dat.bad-0"));
}

// A read-only records file is the player's still; a program folder the
// player may not write to (an install for every user) sends the records to
// the player's own config folder, where the next start finds them. Until
// that folder holds records, the ones the install was played with are read.
TEST_F(StatsFile, ReadOnlyFileIsMadeWritableAndReadOnlyFolderSavesInTheUsersFolder)
{
    CStats stats;
    FillRecords(stats, 10);
    ASSERT_TRUE(stats.Save());
    ASSERT_EQ(chmod(Absolute("Stats.dat").c_str(), 0444), 0);
    FillRecords(stats, 20);
    EXPECT_TRUE(stats.Save());
    EXPECT_EQ(Reloaded()->GetCurrentRoundSetStats()->m_pSuspendedGame->m_PointsScored, 20u);
    const std::string installedBytes = FileBytes("Stats.dat");

    // The player's config folder lies outside an install; here it lies in
    // the program folder, so it stands before that becomes read-only.
    std::filesystem::create_directories(Absolute("config"));
    ASSERT_EQ(chmod(Absolute("").c_str(), 0555), 0);
    const uint32_t readOnlyInstall = Reloaded()->GetCurrentRoundSetStats()->m_pSuspendedGame->m_PointsScored;
    FillRecords(stats, 30);
    const bool saved = stats.Save();
    const uint32_t afterSave = Reloaded()->GetCurrentRoundSetStats()->m_pSuspendedGame->m_PointsScored;
    ASSERT_EQ(chmod(Absolute("").c_str(), 0755), 0);
    EXPECT_EQ(readOnlyInstall, 20u);
    EXPECT_TRUE(saved);
    EXPECT_EQ(afterSave, 30u);
    EXPECT_TRUE(std::filesystem::exists(UsersRecords()));
    EXPECT_EQ(FileBytes("Stats.dat"), installedBytes);
}

// A saver killed at any moment leaves one of its two states whole.
TEST_F(StatsFile, KilledSavesAlwaysLeaveAWholeFile)
{
    CStats stats;
    FillRecords(stats, 1);
    ASSERT_TRUE(stats.Save());
    std::mt19937 random(4545);
    std::uniform_int_distribution<uint32_t> delay(0, 20000);
    for (int32_t kill = 0; kill < 50; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
            FillRecords(stats, round % 2 == 0 ? 1000 : 2000);
            stats.Save();
            },
            delay(random)));
        std::unique_ptr<CStats> back = Reloaded();
        ASSERT_TRUE(m_Boxes.Boxes().empty()) << "kill " << kill;
        const uint32_t points = back->GetCurrentRoundSetStats()->m_pSuspendedGame->m_PointsScored;
        EXPECT_TRUE(points == 1 || points == 1000 || points == 2000) << "kill " << kill << ": " << points;
    }
}

TEST_F(StatsFile, EmptyPlayerSlotsAreDropped)
{
    m_Folder.WriteFile("Stats.dat", "CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=2\r\n\t\tPlayer=\r\n"
                                    "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Ines\r\n\t\t}\r\n\t}\r\n"
                                    "\tCurrent Player=1\r\n}\r\n");
    // As a listing made while the records are read asks them, the slot
    // still there.
    CStats aside;
    EXPECT_TRUE(CStats::ReadFileAside(aside));
    std::unique_ptr<CStats> stats = Reloaded();
    EXPECT_TRUE(m_Boxes.Boxes().empty());
    ASSERT_EQ(stats->GetPlayerCount(), 1u);
    EXPECT_EQ(stats->m_CurrentPlayer, 0u);
    EXPECT_STREQ(stats->GetCurrentPlayer()->m_Name.GetText(), "Ines");
}

// "Round Set" stands between the launch count and the totals, "Ship Art"
// between a player's name and difficulty; a chosen set and ship survive a
// restart, found by name though the lists gained items before them.
TEST_F(StatsFile, RoundSetAndShipArtStandInTheirPlacesAndSurviveARestart)
{
    ListedSequences ships;
    ships.Add("Ships/Heron", MakeSolidSequence(1, 64, 16, 0x001F));
    {
        const ScopedRegisteredNameList roundSets("Round Sets", {"Rounds/Holiday Pack", "Vantrell Pellucine Standard"});
        CStats stats;
        FillRecords(stats, 10);
        stats.SetRoundSet(0);
        stats.GetCurrentPlayer()->m_ShipArt = GetSequenceList().Find("Ships/Heron", -1);
        stats.m_ProgramLaunchesSinceVersionCheck = 1;
        ASSERT_TRUE(stats.Save());
    }
    const std::string text = FileBytes("Stats.dat");
    const std::vector<std::string> records = {"Players", "Current Player", "Program Launches Since Version Check",
                                              "Round Set", "All Players Totals"};
    std::vector<std::string> top = NamesAtDepth(text, 1);
    top.resize(std::min(top.size(), records.size()));
    EXPECT_EQ(top, records) << text;
    const std::vector<std::string> player = {"Name", "Ship Art", "Last Selected Difficulty", "Stats For Round Sets"};
    EXPECT_EQ(NamesAtDepth(text, 3), player) << text;
    EXPECT_NE(text.find("\tRound Set=Rounds/Holiday Pack\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tShip Art=Ships/Heron\r\n"), std::string::npos) << text;

    const ScopedRegisteredNameList roundSets(
        "Round Sets", {"Rounds/Aardvark Pack", "Rounds/Holiday Pack", "Vantrell Pellucine Standard"});
    ships.Add("Ships/Albatross", MakeSolidSequence(1, 64, 16, 0x0400));
    const int32_t heron = GetSequenceList().Find("Ships/Heron", -1);
    std::unique_ptr<CStats> back = Reloaded();
    EXPECT_EQ(back->GetRoundSet(), 1);
    EXPECT_STREQ(back->GetRoundSetName().GetText(), "Rounds/Holiday Pack");
    EXPECT_EQ(back->GetCurrentPlayer()->m_ShipArt, heron);
    EXPECT_EQ(back->GetCurrentRoundSetStats()->m_HighestRoundCompleted, 0u) << "a record of its own set";
}

// A set or ship that is gone since the file was written (a removed add-on)
// reads as the default, silently; so does a file from before the records
// kept either.
TEST_F(StatsFile, AVanishedOrUnwrittenRoundSetOrShipReadsAsTheDefault)
{
    const ScopedRegisteredNameList roundSets("Round Sets", {"Rounds/Holiday Pack", "Vantrell Pellucine Standard"});
    ListedSequences ships;
    ships.Add("Ball", MakeSolidSequence(1, 16, 16, 0x001F));
    ships.Add("Default Player Ship", MakeSolidSequence(1, 64, 16, 0x07E0));
    const int32_t defaultShip = GetSequenceList().Find("Default Player Ship", -1);
    ASSERT_NE(defaultShip, 0) << "the default must differ from the first item";
    for (const char* lines :
         {"\t\t\tShip Art=Ships/Gone\r\n\t\t}\r\n\t}\r\n\tRound Set=Rounds/Gone Pack\r\n", "\t\t}\r\n\t}\r\n"})
    {
        SCOPED_TRACE(lines);
        m_Folder.WriteFile("Stats.dat", std::string("CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                                                    "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Ines\r\n") +
                                            lines + "}\r\n");
        std::unique_ptr<CStats> stats = Reloaded();
        EXPECT_TRUE(m_Boxes.Boxes().empty());
        EXPECT_EQ(stats->GetRoundSet(), 1);
        EXPECT_STREQ(stats->GetRoundSetName().GetText(), "Vantrell Pellucine Standard");
        EXPECT_EQ(stats->GetCurrentPlayer()->m_ShipArt, defaultShip);
        EXPECT_STREQ(stats->GetCurrentPlayer()->m_Name.GetText(), "Ines");
    }
}

// The chosen set is chosen again at the next start: named with a line feed
// or the text escape's own prefix, reached by another path to the person's
// folder, or renamed in another script's letter case.
TEST_F(StatsFile, TheChosenSetIsChosenAgainWhateverItsNameHoldsOrThePathToItsFolder)
{
    struct Case
    {
        const char* what;
        const char* saved;
        const char* read;
    };
    const Case cases[] = {
        {"a line feed in its name", "./Rounds/Two\nLines", "./Rounds/Two\nLines"},
        {"a carriage return in its name", "./Rounds/Two\rLines", "./Rounds/Two\rLines"},
        {"the escape's prefix in its name", "./Rounds/UNICODE-HEX<4100>", "./Rounds/UNICODE-HEX<4100>"},
        {"the home spelt with \"//\"", "/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine",
         "/home//ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
        {"renamed in Cyrillic letter case", "./Rounds/\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8",
         "./Rounds/\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        {
            const ScopedRegisteredNameList roundSets("Round Sets", {each.saved, "Vantrell Pellucine Standard"});
            CStats stats;
            FillRecords(stats, 10);
            stats.SetRoundSet(0);
            stats.GetCurrentRoundSetStats()->m_HighestRoundCompleted = 9;
            ASSERT_TRUE(stats.Save());
        }
        const ScopedRegisteredNameList roundSets("Round Sets", {each.read, "Vantrell Pellucine Standard"});
        std::unique_ptr<CStats> back = Reloaded();
        EXPECT_EQ(back->GetRoundSet(), 0) << "the standard set is chosen in its place:\n" << FileBytes("Stats.dat");
        EXPECT_EQ(back->GetCurrentRoundSetStats()->m_HighestRoundCompleted, 9u) << "the set lost its record";
        EXPECT_TRUE(m_Boxes.Boxes().empty());
    }
}
