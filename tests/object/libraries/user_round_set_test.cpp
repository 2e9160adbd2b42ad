#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/program/person_notices.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/object/libraries/user_round_set.h"
#include "engine/object/object_files.h"
#include "tests/object/libraries/library_test_items.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/name_bytes.h"

// The round-set catalogue entry over the stand-in round-set classes: one
// player-made set beside the program, one shipped set under Resources.
class RoundSets : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        m_Folder.WriteFile("Rounds/My Set.VantrellZK", kMySetText);
        m_Folder.WriteFile("Data/Resources/Sets/Other.VantrellZK",
                           ObjectFileText("CLibraryTestUserRoundSet", {"Rounds=Shipped"}));
        InitCatalogueLibrary(m_RoundSets, LIBRARY_ROUND_SETS);
    }

    struct FoundSet
    {
        const char* name;
        const char* rounds; // the set's "Rounds", which tells the sets apart
    };
    // Each name finds the set it names.
    void ExpectEachFinds(std::initializer_list<FoundSet> found)
    {
        for (const FoundSet& f : found)
        {
            const int32_t index = m_RoundSets.Find(f.name, -1);
            ASSERT_NE(index, -1) << f.name;
            CLibraryTestRoundSet* set = m_RoundSets.GetItemObject(static_cast<uint32_t>(index));
            ASSERT_NE(set, nullptr) << f.name;
            EXPECT_STREQ(set->m_Rounds.GetText(), f.rounds) << f.name << " finds another set";
        }
    }

    const std::string kMySetText = ObjectFileText("CLibraryTestUserRoundSet", {"Rounds=Mine"});
    CResourceLibrary<CLibraryTestRoundSet> m_RoundSets{LIBRARY_ROUND_SETS};
};

TEST_F(RoundSets, SetsBesideTheProgramKeepTheirFolderAndComeFirst)
{
    ASSERT_EQ(m_RoundSets.GetCount(), 2u);
    struct Case
    {
        const char* name;
        const char* path;
        const char* rounds;
    };
    const Case cases[] = {
        {"./Rounds/My Set", "./Rounds/My Set.VantrellZK", "Mine"},
        {"Sets/Other", "Resources/Sets/Other.VantrellZK", "Shipped"},
    };
    for (uint32_t i = 0; i < 2; i++)
    {
        EXPECT_STREQ(BytesOf(m_RoundSets.GetName(i)), cases[i].name);
        CString path;
        m_RoundSets.GetItemFilePath(i, path);
        EXPECT_STREQ(path.GetText(), cases[i].path);
        CLibraryTestRoundSet* set = m_RoundSets.GetItemObject(i);
        ASSERT_NE(set, nullptr) << cases[i].name;
        EXPECT_STREQ(set->m_Rounds.GetText(), cases[i].rounds);
    }
}

TEST_F(RoundSets, NewSetIsWrittenCompressedBesideTheProgramAndReadsBack)
{
    std::filesystem::remove_all(Absolute("Rounds"));
    SaveResult saved = SaveResult::Failed(0);
    const int32_t index =
        CreateUserRoundSet<CLibraryTestUserRoundSet>(m_RoundSets, "./Rounds/New.vantrellzk", saved);
    ASSERT_EQ(index, 1);
    EXPECT_TRUE(saved);
    EXPECT_STREQ(BytesOf(m_RoundSets.GetName(1)), "./Rounds/New");

    const std::string bytes = FileBytes("Rounds/New.VantrellZK");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 1);

    m_RoundSets.UnloadItem(1);
    CLibraryTestRoundSet* set = m_RoundSets.GetItemObject(1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetClassInfo(), CLibraryTestUserRoundSet::SGetClassInfo());
    EXPECT_STREQ(set->m_Rounds.GetText(), "Template Rounds");
}

TEST_F(RoundSets, NewSetUnderTheNameOfAnExistingOneIsRefused)
{
    SaveResult saved = SaveResult::Saved();
    EXPECT_EQ(CreateUserRoundSet<CLibraryTestUserRoundSet>(m_RoundSets, "./rounds/my set.VANTRELLZK", saved), -1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(m_RoundSets.GetCount(), 2u);
    EXPECT_EQ(FileBytes("Rounds/My Set.VantrellZK"), kMySetText);
}

TEST_F(RoundSets, AbstractRoundSetClassMakesNoSetByName)
{
    EXPECT_EQ(m_RoundSets.AddByName(CString("Fresh")), -1);
    EXPECT_EQ(m_RoundSets.GetCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Absolute("Data/Resources/Fresh.VantrellZK")));
}

// A player's set beside the program that does not read (emptied, cut
// short, zeroed, naming a class the program lacks or another kind of item,
// inflating past every real file) never stops the program: it is no set,
// read once, its file left as it was, and the other sets still read.
TEST_F(RoundSets, APlayersSetThatDoesNotReadIsNoSetAndStopsNothing)
{
    const std::string whole = ObjectFileText("CLibraryTestUserRoundSet", {"Rounds=Mine"});
    std::string zeroed = whole;
    zeroed.replace(3, 12, std::string(12, '\0'));
    // A compressed block of 70,000 bytes claiming 65 MiB: within what
    // deflate can yield, more than any set inflates to.
    std::string tooLarge("\x01\x70\x11\x01\x00\x00\x00\x10\x04", 9);
    tooLarge += std::string(70000, 'x');
    const struct
    {
        const char* title;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"blank", " \r\n\t\r\n"},
        {"cut short", whole.substr(0, whole.size() - 5)},
        {"partly zeroed", zeroed},
        {"an unknown class", ObjectFileText("CMisspeltRoundSet", {"Rounds=Mine"})},
        {"another kind of item", ObjectFileText("CLibraryOtherItem")},
        {"a block past the bound", tooLarge},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        m_Folder.WriteFile("Rounds/My Set.VantrellZK", c.bytes);
        InitCatalogueLibrary(m_RoundSets, LIBRARY_ROUND_SETS);
        ASSERT_EQ(m_RoundSets.GetCount(), 2u);
        const uint64_t reads = GetLibraryItemReadCount();
        EXPECT_EQ(m_RoundSets.GetItemObject(0), nullptr);
        EXPECT_EQ(m_RoundSets.GetItemObject(0), nullptr);
        EXPECT_EQ(GetLibraryItemReadCount(), reads + 1);
        EXPECT_EQ(FileBytes("Rounds/My Set.VantrellZK"), c.bytes);
        ASSERT_NE(m_RoundSets.GetItemObject(1), nullptr);
        m_RoundSets.DeleteAllItems();
    }
}

// "my set" copied beside "My Set": a person's folder is read as it is, so
// both are listed, each found by its own spelling and read from its own
// file. Under the data folder, whose files are found in any letter case,
// the first found of two such sets stays and the other is passed over,
// with a word naming it.
TEST_F(RoundSets, SetsWhoseNamesDifferOnlyInLetterCaseAreBothListedInAPersonsFolderAndOneIsToldOfElsewhere)
{
    m_Folder.WriteFile("Rounds/my set.VantrellZK", ObjectFileText("CLibraryTestUserRoundSet", {"Rounds=Copy"}));
    m_Folder.WriteFile("Data/Resources/Sets/other.VantrellZK",
                       ObjectFileText("CLibraryTestUserRoundSet", {"Rounds=Twin"}));
    testing::internal::CaptureStderr();
    InitCatalogueLibrary(m_RoundSets, LIBRARY_ROUND_SETS);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < m_RoundSets.GetCount(); i++)
        names.push_back(BytesOf(m_RoundSets.GetName(i)));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(names, (std::vector<std::string>{"./Rounds/My Set", "./Rounds/my set", "Sets/Other"}))
        << "the person's two sets are not both listed";
    ExpectEachFinds({{"./Rounds/my set", "Copy"}, {"./Rounds/My Set", "Mine"}, {"./rounds/MY SET", "Mine"}});
    EXPECT_NE(told.find("\"Resources/Sets/other.VantrellZK\" is passed over: its name differs from "
                        "\"Resources/Sets/Other.VantrellZK\" only in letter case"),
              std::string::npos)
        << "the passed-over set is not told of; told: " << told;
}

namespace {
// Person notices are kept only while a hook is set, as the game sets one.
void NoteWaiting()
{
}
} // namespace

// "Café" three times in the person's folder, as another program or an
// earlier version wrote it in Latin-1, in UTF-8, and with its accent apart:
// one set is listed, the one in Latin-1, found by either spelling of its
// name and read from its own file, and the person is told of the other two
// files. Under the data folder the same holds, told on stderr only.
TEST_F(RoundSets, OfSetsWhoseNamesReadAlikeTheOneInLatin1IsListedAndThePersonIsToldOfTheOthers)
{
    const struct
    {
        const char* file;
        const char* rounds;
    } files[] = {
        {"Rounds/Caf\xE9.VantrellZK", "Latin-1"},
        {"Rounds/Caf\xC3\xA9.VantrellZK", "Composed"},
        {"Rounds/Cafe\xCC\x81.VantrellZK", "Decomposed"},
        {"Data/Resources/Sets/No\xC3\xABl.VantrellZK", "Shipped composed"},
        {"Data/Resources/Sets/Noe\xCC\x88l.VantrellZK", "Shipped decomposed"},
    };
    for (const auto& file : files)
    {
        const std::string rounds = std::string("Rounds=") + file.rounds;
        m_Folder.WriteFile(file.file, ObjectFileText("CLibraryTestUserRoundSet", {rounds.c_str()}));
    }
    SetPersonNoticeHook(&NoteWaiting);
    testing::internal::CaptureStderr();
    InitCatalogueLibrary(m_RoundSets, LIBRARY_ROUND_SETS);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < m_RoundSets.GetCount(); i++)
        names.push_back(BytesOf(m_RoundSets.GetName(i)));
    const std::string told = testing::internal::GetCapturedStderr();
    std::vector<std::string> toldThePerson;
    for (const CString& notice : TakePersonNotices())
        toldThePerson.push_back(ShownAsUtf8(notice));
    SetPersonNoticeHook(nullptr);
    EXPECT_EQ(names,
              (std::vector<std::string>{"./Rounds/Caf\xE9", "./Rounds/My Set", "Sets/No\xC3\xABl", "Sets/Other"}))
        << "not one set of each name is listed";
    ExpectEachFinds({{"./Rounds/Caf\xE9", "Latin-1"},
                     {"./Rounds/Caf\xC3\xA9", "Latin-1"},
                     {"./Rounds/Cafe\xCC\x81", "Latin-1"},
                     {"Sets/Noe\xCC\x88l", "Shipped composed"}});
    const std::string passedOver[] = {
        "\"./Rounds/Caf\xC3\xA9.VantrellZK\" is passed over: its name, spelt in UTF-8, reads as that of \"./Rounds/",
        "\"./Rounds/Cafe\xCC\x81.VantrellZK\" is passed over: its name, spelt in decomposed UTF-8, reads as that of "
        "\"./Rounds/",
        "\"Resources/Sets/Noe\xCC\x88l.VantrellZK\" is passed over: its name, spelt in decomposed UTF-8, reads as "
        "that of \"Resources/Sets/No\xC3\xABl.VantrellZK\", spelt in UTF-8",
    };
    for (const std::string& notice : passedOver)
        EXPECT_NE(told.find(notice), std::string::npos) << "not told: " << notice << "\ntold: " << told;
    ASSERT_EQ(toldThePerson.size(), 2u) << "the person is not told of each of their files passed over, and only those";
    for (const std::string& notice : {passedOver[0], passedOver[1]})
    {
        EXPECT_TRUE(toldThePerson[0].rfind(notice, 0) == 0 || toldThePerson[1].rfind(notice, 0) == 0)
            << "the person is not told: " << notice;
    }
}
