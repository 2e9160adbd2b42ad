/*
 * Runs a library of small text items through its whole life: listing, loading on demand,
 * unloading, touching, saving and clearing. The fixture writes three files and calls Init, after
 * which the first question about the items enumerates them in sorted order, so Alpha, Beta and
 * Gamma have the indices 0, 1 and 2 that the tests rely on. A file added later is seen only after
 * another Init, while a changed file is seen as long as its item has not been read yet. Tests of
 * fatal errors run the failing call in a child process and match what it prints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/object/libraries/resource_library.h"
#include "tests/object/libraries/library_test_items.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/name_bytes.h"

// A library of three loaded-on-demand items: Alpha, Beta and Gamma.
class ResourceLibraryItems : public ArchiveTestFolder
{
protected:
    // The base class sets up the folder first, as the item files are written into it. The static
    // pointer gives items a library to ask while they load, as those with a Requires line do.
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        for (const char* name : {"Alpha", "Beta", "Gamma"})
        {
            const std::string line = std::string("Name=") + name + " Shown";
            m_Folder.WriteFile(std::string("Data/Resources/") + name + ".Background",
                               ObjectFileText("CLibraryTestItem", {line.c_str()}));
        }
        m_Library.Init(nullptr, "Resources", 0);
        CLibraryTestItem::s_pLibrary = &m_Library;
    }

    void TearDown() override
    {
        // The pointer is static and outlives the fixture, so it must be cleared before m_Library
        // is destroyed.
        CLibraryTestItem::s_pLibrary = nullptr;
        ArchiveTestFolder::TearDown();
    }

    // Adds an item file or replaces the one of that name; the library is not told.
    void WriteItem(const char* name, std::initializer_list<const char*> lines)
    {
        m_Folder.WriteFile(std::string("Data/Resources/") + name + ".Background",
                           ObjectFileText("CLibraryTestItem", lines));
    }

    CResourceLibrary<CLibraryTestItem> m_Library{{"Background", "property", false, nullptr, 0, false}};
};

TEST_F(ResourceLibraryItems, IndicesBeyondTheCountStandForTheFirstItem)
{
    const uint32_t count = m_Library.GetCount();
    ASSERT_EQ(count, 3u);
    CLibraryTestItem* first = m_Library.GetItemObject(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->m_Name.GetText(), "Alpha Shown");
    // Casting -1 gives 4294967295, the index a caller gets by casting the -1 of a failed Find.
    for (uint32_t index : {static_cast<uint32_t>(-1), count, count + 7})
        EXPECT_EQ(m_Library.GetItemObject(index), first) << index;
    // One use by the direct call and three by the indices beyond the count, all booked on item 0.
    EXPECT_EQ(m_Library.GetUsage(0).m_TotalUses, 4);
    EXPECT_FALSE(m_Library.IsItemLoaded(1));
}

// The count of item files read grows by one for each read, not for a use of
// a loaded item.
TEST_F(ResourceLibraryItems, OnlyReadingAnItemFileCountsAsARead)
{
    const uint64_t before = GetLibraryItemReadCount();
    ASSERT_NE(m_Library.GetItemObject(1), nullptr);
    ASSERT_NE(m_Library.GetItemObject(1), nullptr);
    EXPECT_EQ(GetLibraryItemReadCount(), before + 1);
    m_Library.UnloadItem(1);
    ASSERT_NE(m_Library.GetItemObject(1), nullptr);
    EXPECT_EQ(GetLibraryItemReadCount(), before + 2);
}

TEST_F(ResourceLibraryItems, UnloadedItemIsReadAgainOnItsNextUse)
{
    ASSERT_NE(m_Library.GetItemObject(1), nullptr);
    m_Library.UnloadItem(1);
    EXPECT_FALSE(m_Library.IsItemLoaded(1));
    ASSERT_NE(m_Library.GetItemObject(1), nullptr);
    // The use count since loading starts again with the second read, so it is 1, while the total
    // keeps the use from before the unload and is 2.
    const CResourceUsage& usage = m_Library.GetUsage(1);
    EXPECT_EQ(usage.m_LoadCount, 2);
    EXPECT_EQ(usage.m_UnloadCount, 1);
    EXPECT_EQ(usage.m_UsesSinceLoad, 1);
    EXPECT_EQ(usage.m_TotalUses, 2);
}

// Only the first touch hands the object on for the walk of its references.
TEST_F(ResourceLibraryItems, TouchMarksUsedAndAnswersTheObjectOnlyOnceWhileIndicesBeyondTheCountAreIgnored)
{
    const uint32_t count = m_Library.GetCount();
    // Unlike GetItemObject, TouchItem does not fall back to the first item, so a bad index marks
    // nothing as used and loads nothing.
    for (uint32_t index : {static_cast<uint32_t>(-1), count, count + 5})
        EXPECT_EQ(m_Library.TouchItem(index), nullptr) << index;
    for (uint32_t i = 0; i < count; i++)
        EXPECT_FALSE(m_Library.WasItemUsed(i) || m_Library.IsItemLoaded(i)) << i;

    const CObject* first = m_Library.TouchItem(2);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(static_cast<const CLibraryTestItem*>(first)->m_Name.GetText(), "Gamma Shown");
    EXPECT_EQ(m_Library.TouchItem(2), nullptr);
    EXPECT_TRUE(m_Library.WasItemUsed(2));
    // The second touch answers null but still counts as a use.
    EXPECT_EQ(m_Library.GetUsage(2).m_TotalUses, 2);
}

TEST_F(ResourceLibraryItems, AFileOfAnotherClassIsNoItem)
{
    // Beta has not been read yet, so replacing its file is enough and no new Init is needed.
    m_Folder.WriteFile("Data/Resources/Beta.Background", ObjectFileText("CLibraryOtherItem"));
    EXPECT_EQ(m_Library.GetItemObject(1), nullptr);
    EXPECT_FALSE(m_Library.IsItemLoaded(1));
    ASSERT_NE(m_Library.GetItemObject(2), nullptr);
    EXPECT_EQ(m_Library.GetItemObject(2)->GetClassInfo(), CLibraryTestItem::SGetClassInfo());
}

TEST_F(ResourceLibraryItems, NamesBeyondTheCountAreEmpty)
{
    const uint32_t count = m_Library.GetCount();
    for (uint32_t index : {static_cast<uint32_t>(-1), count})
    {
        EXPECT_TRUE(m_Library.GetName(index).IsEmpty()) << index;
    }
}

TEST_F(ResourceLibraryItems, ItemThatAsksForItselfWhileLoadingStopsTheProgram)
{
    WriteItem("Loop", {"Requires=Loop"});
    m_Library.Init(nullptr, "Resources", 0);
    const int32_t loop = m_Library.Find("Loop", -1);
    // The fatal report ends the process with code 255, so EXPECT_EXIT runs the call in a child
    // process and this one carries on.
    EXPECT_EXIT(m_Library.GetItemObject(static_cast<uint32_t>(loop)), ::testing::ExitedWithCode(255),
                "Fatal Error\n\"Resources/Loop\\.Background\" names itself, directly or through other files, so it "
                "can never finish loading, and the game stops here\\.  If it is a file you made or downloaded, edit "
                "it so that it no longer names itself, or remove it; if it came with the game, reinstalling the game "
                "restores it\\.\n");
}

TEST_F(ResourceLibraryItems, ItemsAskedForWhileAnotherLoadsAreLoadedInTurn)
{
    WriteItem("Needy", {"Requires=Beta"});
    m_Library.Init(nullptr, "Resources", 0);
    ASSERT_NE(m_Library.GetItemObject(static_cast<uint32_t>(m_Library.Find("Needy", -1))), nullptr);
    // Beta was never asked for here directly; loading Needy brought it in.
    EXPECT_TRUE(m_Library.IsItemLoaded(static_cast<uint32_t>(m_Library.Find("Beta", -1))));
}

TEST_F(ResourceLibraryItems, MissingFileGivesNoObjectAndIsTriedAgain)
{
    // Counting first enumerates while Gamma's file still exists. Without it Gamma would not be
    // listed, and index 2, now beyond the count, would stand for Alpha.
    ASSERT_EQ(m_Library.GetCount(), 3u);
    std::filesystem::remove(Absolute("Data/Resources/Gamma.Background"));
    EXPECT_EQ(m_Library.GetItemObject(2), nullptr);
    // The failed attempt counts as a use.
    EXPECT_EQ(m_Library.GetUsage(2).m_TotalUses, 1);
    WriteItem("Gamma", {});
    // A missing file is not remembered as a failure, so once the file is back the same index loads
    // without a new Init.
    EXPECT_NE(m_Library.GetItemObject(2), nullptr);
}

using ResourceLibraryItemsDeathTest = ResourceLibraryItems;

// An item file that is there but holds nothing is damaged data, reported
// as a garbled one is, naming the file; not an item silently missing.
TEST_F(ResourceLibraryItemsDeathTest, AnEmptyOrBlankItemFileIsAFatalReportNamingIt)
{
    for (const char* bytes : {"", " \r\n\t\r\n"})
    {
        m_Folder.WriteFile("Data/Resources/Gamma.Background", bytes);
        EXPECT_EXIT(m_Library.GetItemObject(2), ::testing::ExitedWithCode(255),
                    "Unreadable Data File\n\"Resources/Gamma.Background\" is empty or cannot be read")
            << "\"" << bytes << "\"";
    }
}

TEST_F(ResourceLibraryItems, RemoveAllLeavesNoItemInTheFolderTree)
{
    CListFolderTree* tree = m_Library.GetFolderTree();
    ASSERT_NE(tree, nullptr);
    // The items lie directly in Resources, so each is a child of the root.
    EXPECT_EQ(tree->GetChildCount(tree->GetRoot()), 3u);
    m_Library.RemoveAll();
    EXPECT_EQ(m_Library.GetCount(), 0u);
    EXPECT_EQ(tree->GetChildCount(tree->GetRoot()), 0u);
    // With a count of zero there is no first item to fall back on, so even index 0 gives null.
    EXPECT_EQ(m_Library.GetItemObject(0), nullptr);
}

TEST_F(ResourceLibraryItems, PendingLibraryKnowsNoObjectAndStaysPending)
{
    CLibraryTestItem* item = m_Library.GetItemObject(0);
    CFileName path;
    ASSERT_TRUE(m_Library.GetObjectFilePath(item, path));
    EXPECT_STREQ(BytesOf(path), "Resources/Alpha.Background");
    EXPECT_EQ(m_Library.IndexOfObject(item), 0);

    // This object did not come from the library, so it has no path there.
    CLibraryOtherItem other;
    EXPECT_FALSE(m_Library.GetObjectFilePath(&other, path));

    m_Library.Init(nullptr, "Resources", 0);
    // The pointer that stood for index 0 a moment ago is now unknown, and asking about it must not
    // set off an enumeration.
    EXPECT_FALSE(m_Library.GetObjectFilePath(item, path));
    EXPECT_EQ(m_Library.IndexOfObject(item), -1);
    EXPECT_FALSE(m_Library.IsEnumerated());
}

TEST_F(ResourceLibraryItems, LoadAllReadsEveryItemOnce)
{
    m_Library.LoadAll();
    for (uint32_t i = 0; i < m_Library.GetCount(); i++)
    {
        EXPECT_TRUE(m_Library.IsItemLoaded(i)) << i;
        EXPECT_EQ(m_Library.GetUsage(i).m_LoadCount, 1) << i;
    }
}

TEST_F(ResourceLibraryItems, ObjectByNameLoadsItAndAMissingNameIsTheNotFoundReport)
{
    // The name matches in any letter case. A name that is not found ends the program, where Find
    // would return the given default.
    CLibraryTestItem* beta = m_Library.GetByName("beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_STREQ(beta->m_Name.GetText(), "Beta Shown");
    EXPECT_EXIT(m_Library.GetByName("Delta"), ::testing::ExitedWithCode(255),
                "Fatal Not Found Error.*\"Delta\".*\"Resources\" folder");
}

TEST_F(ResourceLibraryItems, ItemPathsLongerThan255CharactersLoadAndSaveWhole)
{
    // The folder part is 302 characters and the whole item path 328, while each single name stays
    // at 100, within the usual file system limit of 255 for one name.
    const std::string folder = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c');
    const std::string name = folder + "/Deep";
    WriteItem(name.c_str(), {"Name=Deep Shown"});
    m_Library.Init(nullptr, "Resources", 0);
    const int32_t index = m_Library.Find(name.c_str(), -1);
    ASSERT_NE(index, -1);

    CString path;
    m_Library.GetItemFilePath(static_cast<uint32_t>(index), path);
    EXPECT_EQ(std::string(path.GetText()), "Resources/" + name + ".Background");
    CLibraryTestItem* item = m_Library.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->m_Name.GetText(), "Deep Shown");

    item->m_Name = "Deep Saved";
    EXPECT_TRUE(m_Library.SaveItem(static_cast<uint32_t>(index)));
    // The file read had no Requires line; saving writes the property out even when it is empty.
    EXPECT_EQ(FileBytes("Data/Resources/" + name + ".Background"),
              ObjectFileText("CLibraryTestItem", {"Name=Deep Saved", "Requires="}));
}

// An item is named as its file is, by its bytes, whatever its letters, and
// is shown under that name as a person reads it; a reference an older
// version wrote into a file in Latin-1 ("Caf\xE9") still finds the item of
// that name, and so does the UTF-8 one the last version wrote for an item
// whose file is named in Latin-1 ("No\xEBl").
TEST_F(ResourceLibraryItems, ItemsNamedInAnyLettersAreFoundByTheirNameAndByAReferenceInTheOtherSpelling)
{
    // Each row gives the name as the file has it, the name asked for, and the text shown. The last
    // row differs from its file in both encoding and letter case.
    const struct
    {
        const char* file;
        const char* reference;
        std::u16string shown;
    } items[] = {
        {"\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8", "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8",
         u"\u0423\u0440\u043E\u0432\u043D\u0438"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9", u"Caf\u00E9"},
        {"Caf\xC3\xA9", "Caf\xE9", u"Caf\u00E9"},
        {"No\xEBl", "No\xEBl", u"No\u00EBl"},
        {"No\xEBl", "NO\xC3\xABL", u"No\u00EBl"},
    };
    // Rows that share a file write it twice with the same content, so six rows make four items.
    for (const auto& item : items)
        WriteItem(item.file, {"Name=Any"});
    m_Library.Init(nullptr, "Resources", 0);
    for (const auto& item : items)
    {
        const int32_t index = m_Library.Find(item.reference, -1);
        ASSERT_NE(index, -1) << "no item is found by \"" << item.reference << "\"";
        // The name must come back in the bytes of the file, not of the reference: asking for
        // "Caf\xE9" gives "Caf\xC3\xA9".
        EXPECT_STREQ(BytesOf(m_Library.GetName(static_cast<uint32_t>(index))), item.file)
            << "\"" << item.reference << "\" finds another item";
        CString shown = m_Library.GetItemDisplayName(static_cast<uint32_t>(index));
        shown.MakeWide();
        EXPECT_EQ(std::u16string(shown.GetWideText(), shown.GetLength()), item.shown)
            << "the item \"" << item.file << "\" is not shown in its own letters";
    }
}
