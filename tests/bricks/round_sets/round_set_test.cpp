/*
 * Exercises round sets of two kinds, lists that refer to shared library levels and sets that hold
 * their own rounds, through editing, ring and checkpoint totals, display names, creation, saving
 * and selection. The fixture writes small levels and one shipped set to a test folder, then
 * initialises the round library and the round-set library over them. Each level's note is its own
 * name, so the order of rounds can be compared as a string such as "ABCD". The libraries and the
 * player's records are global, so the fixture resets what the tests touch. The last test
 * interrupts real saves and compares the bytes left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/object_files.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_separate_files.h"
#include "game/bricks/round_sets/round_set_user_made.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/killed_saves.h"

namespace {

// The note is the only thing that tells one test level from another: LevelText("A") gives a
// CBrickLayout block with the line "Note 1=A", which Notes later reads back.
std::string LevelText(const char* note)
{
    return std::string("CBrickLayout\r\n{\r\n\tNote 1=") + note + "\r\n}\r\n";
}

// Levels A..D and "Template" under Resources, a shipped set "Extra/Holiday
// Pack" of separate files, and the round-set library over them.
class RoundSets : public ArchiveTestFolder
{
protected:
    // The level and set files are written before the libraries are initialised, so that the
    // catalogues have something to find.
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        for (const char* name : {"A", "B", "C", "D", "Template"})
            m_Folder.WriteFile(std::string("Data/Resources/") + name + ".Vantrell", LevelText(name));
        m_Folder.WriteFile("Data/Resources/Extra/Holiday Pack.VantrellZK",
                           "CRoundSetSeparateFiles\r\n{\r\n\tRound=B\r\n\tRound=C\r\n}\r\n");
        InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
        InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
        // The records are reached through a global, so a value of 999 left by the creation test
        // could reach the next one. The test of a failed creation counts on starting from 0.
        GetStats().GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(CString("./Rounds/Mine")))->m_HighestRoundCompleted = 0;
    }

    // Sets are dropped before the rounds they may refer to, and both before the base class takes
    // its folder down.
    void TearDown() override
    {
        GetRoundSetLibrary().DeleteAllItems();
        GetRoundLibrary().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }

    // Answers -1 for a level the library does not know. Fill passes the index on unchecked, so its
    // letters must be among the levels SetUp writes.
    static int32_t Level(const char* name) { return GetRoundLibrary().Find(name, -1); }

    // The "Note 1" of each round: the level's name.
    static std::string Notes(const CRoundSet& set)
    {
        // Notes are joined with no separator: rounds B and C read as "BC", and a set without
        // rounds gives an empty string.
        std::string notes;
        for (uint32_t i = 0; i < set.GetRoundCount(); i++)
            notes += set.GetRound(i)->m_Note1.GetText();
        return notes;
    }

    // Each character is a whole level name, and rounds are appended, so "ABCD" on a new set gives
    // four rounds in that order.
    static void Fill(CRoundSetSeparateFiles& set, const char* names)
    {
        for (const char* name = names; *name != '\0'; name++)
            set.AppendRoundIndex(Level(std::string(1, *name).c_str()));
    }
};

// Inserting here adds a second reference to the first round instead of making a new level. With
// ABCD, position 3 gives ABCAD and position 0 gives AABCD, while 9 lies past the end and puts the
// repeat last, as ABCDA.
TEST_F(RoundSets, InsertingIntoSeparateFilesRepeatsTheFirstRound)
{
    struct Case
    {
        uint32_t position;
        const char* after;
    };
    for (const Case& c : {Case{3, "ABCAD"}, Case{0, "AABCD"}, Case{9, "ABCDA"}})
    {
        CRoundSetSeparateFiles set;
        Fill(set, "ABCD");
        set.InsertRound(c.position);
        EXPECT_EQ(Notes(set), c.after) << c.position;
    }
    // An empty set has no first round to repeat, so the insertion leaves it empty.
    CRoundSetSeparateFiles empty;
    empty.InsertRound(0);
    EXPECT_EQ(empty.GetRoundCount(), 0u);
}

TEST_F(RoundSets, SwappingAndRemovingKeepTheOtherRoundsInOrder)
{
    CRoundSetSeparateFiles set;
    Fill(set, "ABCD");
    set.SwapRounds(0, 3);
    EXPECT_EQ(Notes(set), "DBCA");
    set.RemoveRound(1);
    EXPECT_EQ(Notes(set), "DCA");
    // Three rounds are left, so index 3 is one past the last and the removal changes nothing.
    set.RemoveRound(3);
    EXPECT_EQ(Notes(set), "DCA");
    // A round of this kind of set is saved as its own level: the save object is the library's item
    // for D, which the swap brought to the front.
    EXPECT_EQ(set.GetSaveObject(0), GetRoundLibrary().GetItemObject(static_cast<uint32_t>(Level("D"))));
}

TEST_F(RoundSets, AUserMadeSetInsertsAndDeletesItsOwnTemplateCopies)
{
    CRoundSetUserMade set;
    set.FillWithTemplates();
    ASSERT_EQ(set.GetRoundCount(), 10u);
    // This is the library's shared object. Its address is compared below to show that the inserted
    // round is a separate copy with equal properties, so editing the round leaves the template
    // alone.
    CBrickLayout* templateLevel = GetRoundLibrary().GetByName("Template");
    CBrickLayout* before = set.GetRound(2);
    set.InsertRound(2);
    ASSERT_EQ(set.GetRoundCount(), 11u);
    EXPECT_NE(set.GetRound(2), templateLevel);
    EXPECT_NE(set.GetRound(2), before);
    EXPECT_TRUE(set.GetRound(2)->AllPropertiesEqual(*templateLevel));
    // The old round 2 is moved up, not copied: the same pointer is found at 3, and at 2 again once
    // the inserted round is removed.
    EXPECT_EQ(set.GetRound(3), before);
    set.RemoveRound(2);
    EXPECT_EQ(set.GetRound(2), before);
    // The rounds live inside the set, so saving one of them means saving the set itself.
    EXPECT_EQ(set.GetSaveObject(4), &set);
    EXPECT_EQ(set.GetSaveFlags(), 0x800u);
}

TEST_F(RoundSets, SetsWithoutRoundsAnswerNoRoundAndNoRings)
{
    CRoundSetSeparateFiles separate;
    CRoundSetUserMade userMade;
    for (const CRoundSet* set : std::vector<const CRoundSet*>{&separate, &userMade})
    {
        EXPECT_EQ(set->GetRound(0), nullptr);
        EXPECT_EQ(set->GetRingTotal(), 0u);
        EXPECT_EQ(set->GetCheckpointCount(), 0u);
    }
}

// Each round counts five rings, and a first note with "No Rings" in either case takes one round's
// worth away: 12 rounds give 60, or 55 with the note. The same words on the second round, or "No
// Ring" on the first, change nothing. Ten rounds have one checkpoint and eleven have two.
TEST_F(RoundSets, RingsAndCheckpointsFollowTheRoundCount)
{
    struct Case
    {
        uint32_t rounds;
        const char* firstNote;
        const char* secondNote;
        uint32_t rings;
        uint32_t checkpoints;
    };
    const Case cases[] = {
        {12, "No Rings: the tutorial", "", 55, 2},
        {12, "no rings", "", 55, 2},
        {12, "", "No Rings", 60, 2},
        {10, "No Ring", "", 50, 1},
        {11, "", "", 55, 2},
    };
    for (const Case& c : cases)
    {
        CRoundSetUserMade set;
        for (uint32_t i = 0; i < c.rounds; i++)
            set.AppendRound(new CBrickLayout);
        set.GetRound(0)->m_Note1 = c.firstNote;
        set.GetRound(1)->m_Note1 = c.secondNote;
        EXPECT_EQ(set.GetRingTotal(), c.rings) << c.firstNote;
        EXPECT_EQ(set.GetCheckpointCount(), c.checkpoints) << c.rounds;
    }
}

TEST_F(RoundSets, DisplayNameFallsBackToTheItemsFileName)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    const int32_t index = library.Find("Extra/Holiday Pack", -1);
    ASSERT_NE(index, -1);
    CRoundSet* set = library.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Notes(*set), "BC");
    CString name;
    set->GetDisplayName(name);
    EXPECT_STREQ(name.GetText(), "Holiday Pack");
    set->m_DisplayName = "Winter";
    set->GetDisplayName(name);
    EXPECT_STREQ(name.GetText(), "Winter");
    // The name still holds "Winter" from the call above, so an empty result shows that a set
    // outside the library clears the output.
    CRoundSetSeparateFiles outside;
    outside.GetDisplayName(name);
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(RoundSets, ACreatedSetIsWrittenCompressedWithTenRoundsOpenToItsMaker)
{
    // With the folder gone, creating the set must also make the folder.
    std::filesystem::remove_all(Absolute("Rounds"));
    ASSERT_TRUE(CreateUserRoundSet("./Rounds/Mine.VantrellZK"));
    const std::string bytes = FileBytes("Rounds/Mine.VantrellZK");
    ASSERT_FALSE(bytes.empty());
    // Plain object text would begin with the letter of a class name, so a first byte of 1 tells
    // the compressed form apart.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(GetStats().GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(CString("./Rounds/Mine")))->m_HighestRoundCompleted, 999u);
    // A second CStats reads the records from disk, which shows that the 999 was saved and not just
    // set in memory.
    CStats saved;
    saved.Reload();
    EXPECT_EQ(saved.GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(CString("./Rounds/Mine")))->m_HighestRoundCompleted, 999u);

    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    const int32_t index = library.Find("./Rounds/Mine", -1);
    ASSERT_NE(index, -1);
    // Unloading makes the next GetItemObject read the file back, so the checks below look at what
    // was written. The index stays usable across the unload.
    library.UnloadItem(static_cast<uint32_t>(index));
    CRoundSet* set = library.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetClassInfo(), CRoundSetUserMade::SGetClassInfo());
    EXPECT_EQ(Notes(*set), "TemplateTemplateTemplateTemplateTemplateTemplateTemplateTemplateTemplateTemplate");
}

TEST_F(RoundSets, ASetThatCannotBeWrittenIsNotCreated)
{
    std::filesystem::remove_all(Absolute("Rounds"));
    // A plain file takes the folder's name, so no folder can be made there and the save has to
    // fail. The library, the player's record and the stats file must then all be as before.
    m_Folder.WriteFile("Rounds", "a file where the folder should be");
    const uint32_t count = GetRoundSetLibrary().GetCount();
    EXPECT_FALSE(CreateUserRoundSet("./Rounds/Mine.VantrellZK"));
    EXPECT_EQ(GetRoundSetLibrary().GetCount(), count);
    EXPECT_EQ(GetRoundSetLibrary().Find("./Rounds/Mine", -1), -1);
    EXPECT_EQ(GetStats().GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(CString("./Rounds/Mine")))->m_HighestRoundCompleted, 0u);
    EXPECT_FALSE(std::filesystem::exists(Absolute("Stats.dat")));
}

TEST_F(RoundSets, TheCurrentSetIsTheOneTheRecordsNameAndNoneIsStandardWithoutTheGamesOwn)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    const int32_t index = library.Find("Extra/Holiday Pack", -1);
    SelectRoundSet(static_cast<uint32_t>(index));
    EXPECT_EQ(GetCurrentRoundSet(), library.GetItemObject(static_cast<uint32_t>(index)));
    // The records keep the name with "Data/" in front, while the library finds the same set
    // without it.
    EXPECT_STREQ(GetStats().GetCurrentRoundSetStats()->m_RoundSetName.GetText(), "Data/Extra/Holiday Pack");
    EXPECT_FALSE(IsStandardRoundSet());
}

} // namespace

// A player-made set is one file: saving any of its rounds (as the level
// editor's close does, through the round's save object) rewrites it whole.
// Killed during those saves, it holds the old bytes or the new, and reads
// back with all its rounds.
TEST_F(RoundSets, AKilledSaveOfAPlayerMadeSetLeavesOneWholeSet)
{
    std::filesystem::remove_all(Absolute("Rounds"));
    ASSERT_TRUE(CreateUserRoundSet("./Rounds/Mine.VantrellZK"));
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    const uint32_t index = static_cast<uint32_t>(library.Find("./Rounds/Mine", -1));
    CRoundSet* set = library.GetItemObject(index);
    ASSERT_NE(set, nullptr);
    CObject* saveObject = set->GetSaveObject(3);
    ASSERT_EQ(saveObject, set);
    // Edits alternate between two notes by parity, so a complete save can leave just two different
    // files. The rounds belong to the set, so saving it writes the edited note too.
    auto saveEdit = [&](uint32_t edit) {
        set->GetRound(3)->m_Note1 = edit % 2 == 0 ? "Edited" : "Edited again";
        static_cast<void>(SaveObject(saveObject));
    };
    // Two undisturbed saves record the only contents the file may hold after a kill.
    std::string texts[2];
    for (uint32_t edit = 0; edit < 2; edit++)
    {
        saveEdit(edit);
        texts[edit] = FileBytes("Rounds/Mine.VantrellZK");
    }
    // If both edits gave the same bytes, the comparison after each kill could not show which save
    // had gone through.
    ASSERT_NE(texts[0], texts[1]);

    // The fixed seed keeps the sequence of delays repeatable between runs, and the spread of 0 to
    // 30000 lets kills land at different moments of a save.
    std::mt19937 random(64);
    std::uniform_int_distribution<uint32_t> delay(0, 30000);
    for (int32_t kill = 0; kill < 50; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(saveEdit, delay(random)));
        const std::string held = FileBytes("Rounds/Mine.VantrellZK");
        // A cut-off or mixed file equals neither text; its size is printed to show how far the
        // write got.
        EXPECT_TRUE(held == texts[0] || held == texts[1]) << "kill " << kill << ": " << held.size() << " bytes";
    }
    // The set in memory would pass whatever the file holds, so it is unloaded and read again. The
    // pointer is fetched anew, and saveEdit must not be used after this, as it still holds the
    // earlier save object.
    library.UnloadItem(index);
    set = library.GetItemObject(index);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRoundCount(), 10u);
    const std::string note = set->GetRound(3)->m_Note1.GetText();
    EXPECT_TRUE(note == "Edited" || note == "Edited again") << note;
}
