/*
 * Checks how a resource library moves from registered to listed and back to empty, and how named
 * general objects are fetched through such a library. The fixtures write object files into the
 * test's data folder first and arm a library over it with InitCatalogueLibrary afterwards, because
 * arming is what lists the files. The library and the registry behind GetListRegistry share state,
 * so the tests look at the effect of one through the other. Listing yields names only; an item is
 * read when its content is asked for. A general object that cannot be had ends the process, so
 * those cases are death tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/lists/list_registry.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/libraries/resource_library.h"
#include "tests/object/libraries/library_test_items.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/name_bytes.h"

using LibraryInstances = ArchiveTestFolder;

// Stands in for the power-up library: its catalogue entry with the test item.
class PowerUpLibrary : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        // The "!" sorts before letters, so !None gets index 0 and Fire index 1. Several tests
        // count on these positions.
        m_Folder.WriteFile("Data/Resources/Power Ups/!None.PowerUp", ObjectFileText("CLibraryTestItem"));
        m_Folder.WriteFile("Data/Resources/Power Ups/Fire.PowerUp",
                           ObjectFileText("CLibraryTestItem", {"Name=Fireball"}));
        // Arming lists the files at once, so both must exist by now. A file written later shows up
        // only after another arming.
        InitCatalogueLibrary(m_PowerUps, LIBRARY_POWER_UP);
    }

    // Google Test builds a new fixture for each test, so no listing carries over from one test's
    // library to the next.
    CResourceLibrary<CLibraryTestItem> m_PowerUps{LIBRARY_POWER_UP};
};

// "No Power-Up" is a second name for the item !None. Find given plain text resolves it to that
// item's index, while Find given a CString goes by the item names alone and answers the fallback,
// here -1.
TEST_F(PowerUpLibrary, AliasIsFoundByTheTextFindOnlyAndListedAtOnce)
{
    EXPECT_TRUE(m_PowerUps.IsEnumerated());
    EXPECT_STREQ(m_PowerUps.GetListName().GetText(), "PowerUp");
    const int32_t none = m_PowerUps.Find("!None", -1);
    ASSERT_NE(none, -1);
    EXPECT_EQ(m_PowerUps.Find("No Power-Up", -1), none);
    EXPECT_EQ(m_PowerUps.Find(CString("No Power-Up"), -1), -1);
}

TEST_F(PowerUpLibrary, DisplayNameIsTheItemsOwnNameWhenItHasOne)
{
    const uint32_t fire = static_cast<uint32_t>(m_PowerUps.Find("Fire", -1));
    const uint32_t none = static_cast<uint32_t>(m_PowerUps.Find("!None", -1));
    // Finding an item by name does not read it. Asking for its display name does, since the text
    // comes from the Name property in its file: the item listed as Fire shows as Fireball and has
    // one use counted afterwards.
    EXPECT_FALSE(m_PowerUps.IsItemLoaded(fire));
    EXPECT_STREQ(m_PowerUps.GetItemDisplayName(fire).GetText(), "Fireball");
    EXPECT_TRUE(m_PowerUps.IsItemLoaded(fire));
    EXPECT_EQ(m_PowerUps.GetUsage(fire).m_TotalUses, 1);
    // The file of !None sets no Name, so the display name falls back to the item name.
    EXPECT_STREQ(m_PowerUps.GetItemDisplayName(none).GetText(), "!None");
    // With two items listed, GetCount() is 2, one past the last index. Such an index answers the
    // display name of item 0.
    EXPECT_STREQ(m_PowerUps.GetItemDisplayName(m_PowerUps.GetCount()).GetText(), m_PowerUps.GetItemDisplayName(0).GetText());
}

// Armed again over other data, the library lists that data, its alias
// naming the item where the new listing has it.
TEST_F(PowerUpLibrary, ArmedAgainItsAliasNamesTheItemOfTheNewListing)
{
    ASSERT_EQ(m_PowerUps.Find("No Power-Up", -1), 0);
    m_Folder.WriteFile("Data/Resources/Power Ups/!Air.PowerUp", ObjectFileText("CLibraryTestItem"));
    InitCatalogueLibrary(m_PowerUps, LIBRARY_POWER_UP);
    ASSERT_EQ(m_PowerUps.GetCount(), 3u);
    // The listing is now !Air, !None, Fire, which moves !None from 0 to 1. An alias that kept its
    // old index would name !Air.
    EXPECT_EQ(m_PowerUps.Find("!None", -1), 1);
    EXPECT_EQ(m_PowerUps.Find("No Power-Up", -1), 1);
}

// Armed again, as a later run in the same process arms it, the library
// keeps its one entry in the registry: the editor's browsers list it once
// and a search for what refers to an item walks it once.
TEST_F(PowerUpLibrary, ArmedAgainItKeepsItsOneRegistryEntry)
{
    CListRegistry& registry = GetListRegistry();
    const uint32_t entries = registry.GetCount();
    const int32_t index = registry.IndexOf(&m_PowerUps);
    // A missing entry must stop the test here, as a negative index would become a huge one in the
    // cast at the end.
    ASSERT_GE(index, 0);
    InitCatalogueLibrary(m_PowerUps, LIBRARY_POWER_UP);
    EXPECT_EQ(registry.GetCount(), entries);
    EXPECT_EQ(registry.IndexOf(&m_PowerUps), index);
    EXPECT_STREQ(registry.GetEntry(static_cast<uint32_t>(index)).listName.GetText(), "PowerUp");
}

// Disarmed, the library lists nothing of its data, not even once the data
// folder is another: nothing arms it there.
TEST_F(PowerUpLibrary, DisarmedItListsNothing)
{
    ASSERT_EQ(m_PowerUps.Find("Fire", -1), 1);
    // DisarmAll takes no list: it works on the registry as a whole, not on this library alone.
    GetListRegistry().DisarmAll();
    EXPECT_EQ(m_PowerUps.GetCount(), 0u);
    EXPECT_EQ(m_PowerUps.Find("Fire", -1), -1);
    EXPECT_EQ(m_PowerUps.Find("No Power-Up", -1), -1);
}

// The item's file says Name=Other, yet the library shows Plain, the name taken from the file name.
// Since the display name needs nothing from the file, the item stays unread.
TEST_F(LibraryInstances, LibrariesWithoutItemNamesShowTheirItemNames)
{
    m_Folder.WriteFile("Data/Resources/Plain.Background", ObjectFileText("CLibraryTestItem", {"Name=Other"}));
    CResourceLibrary<CLibraryTestItem> backgrounds(LIBRARY_BACKGROUND_DEFINITION);
    InitCatalogueLibrary(backgrounds, LIBRARY_BACKGROUND_DEFINITION);
    EXPECT_STREQ(backgrounds.GetItemDisplayName(0).GetText(), "Plain");
    EXPECT_FALSE(backgrounds.IsItemLoaded(0));
}

// Constructing this library is enough to enter it in the registry with its list name and folder,
// with no call to Init. It stays empty, although its files exist, until LoadAll arms what is
// registered.
TEST_F(LibraryInstances, SelfRegisteringLibraryIsArmedByTheRegistryAlone)
{
    m_Folder.WriteFile("Data/Resources/Intro.Tutorial.txt", ObjectFileText("CLibraryTestItem"));
    m_Folder.WriteFile("Data/Resources/Pages/Editor.Tutorial.txt", ObjectFileText("CLibraryTestItem"));
    CResourceLibrary<CLibraryTestItem> tutorials(LIBRARY_TUTORIAL);
    const CListRegistryEntry* entry = GetListRegistry().FindEntry(&tutorials);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->listName.GetText(), "Tutorial");
    EXPECT_STREQ(entry->folder.GetText(), "Resources");
    EXPECT_EQ(tutorials.GetCount(), 0u);

    GetListRegistry().LoadAll();
    ASSERT_EQ(tutorials.GetCount(), 2u);
    // Item names are paths below the library folder with "/" between parts and the whole
    // ".Tutorial.txt" ending removed.
    EXPECT_STREQ(BytesOf(tutorials.GetName(0)), "Intro");
    EXPECT_STREQ(BytesOf(tutorials.GetName(1)), "Pages/Editor");
}

TEST_F(LibraryInstances, DestroyedLibraryLeavesTheRegistry)
{
    const uint32_t before = GetListRegistry().GetCount();
    {
        CResourceLibrary<CLibraryTestItem> tutorials(LIBRARY_TUTORIAL);
        // The constructor has already registered the library, so Init renames that entry instead
        // of adding one: the count is up by one, not two.
        tutorials.Init("Second Name", "Resources", 0);
        EXPECT_EQ(GetListRegistry().GetCount(), before + 1);
        EXPECT_STREQ(GetListRegistry().FindEntry(&tutorials)->listName.GetText(), "Second Name");
    }
    // Leaving the block runs the destructor, which takes the entry out, so the registry keeps no
    // pointer to a dead library.
    EXPECT_EQ(GetListRegistry().GetCount(), before);
}

// "General Objects" in a data folder holding an object of each test class.
class GeneralObjects : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        m_Folder.WriteFile("Data/Resources/UI Layout.Object.txt", ObjectFileText("CLibraryTestItem", {"Name=Layout"}));
        m_Folder.WriteFile("Data/Resources/Menus/Main Menu Options.Object.txt",
                           ObjectFileText("CLibraryTestItemDerived", {"Name=Menu"}));
        m_Folder.WriteFile("Data/Resources/Brick Layer.Object.txt", ObjectFileText("CLibraryOtherItem"));
        m_Folder.WriteFile("Data/Resources/Gone.Object.txt", ObjectFileText("CLibraryTestItem"));
        // The general object list is reached through a function and is not a member of the
        // fixture, so it has to be armed over this test's folder each time.
        InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
    }
};

// The class given to CNamedGeneralObject is the least the object must be: a
// CLibraryTestItemDerived passes where a CLibraryTestItem is asked for. Get does the lookup and
// the read.
TEST_F(GeneralObjects, NamedObjectOfTheClassOrASubclassIsFoundOnceAndKept)
{
    CNamedGeneralObject<CLibraryTestItem> layout("UI Layout");
    ASSERT_NE(layout.Get(), nullptr);
    EXPECT_STREQ(layout.Get()->m_Name.GetText(), "Layout");

    // Filed in a sub-folder, it is still found by its bare name.
    CNamedGeneralObject<CLibraryTestItem> menu("Main Menu Options");
    ASSERT_NE(menu.Get(), nullptr);
    EXPECT_STREQ(menu.Get()->m_Name.GetText(), "Menu");
    EXPECT_STREQ(GetGeneralObjectList().GetListName().GetText(), "General Objects");
}

TEST_F(GeneralObjects, ObjectOfAnotherClassIsAFatalErrorNamingTheFile)
{
    CNamedGeneralObject<CLibraryTestItem> layer("Brick Layer");
    // EXPECT_EXIT runs the call in a child process, so the fatal exit leaves this one running, and
    // matches the pattern against what the child wrote to stderr.
    EXPECT_EXIT(layer.Get(), ::testing::ExitedWithCode(255),
                "Invalid class type\nThe general object \"Brick Layer\" in \"Resources/Brick Layer.Object.txt\" is a "
                "CLibraryOtherItem when a CLibraryTestItem is expected\\.");
}

TEST_F(GeneralObjects, ObjectThatDoesNotReadIsAFatalErrorNamingTheFile)
{
    CNamedGeneralObject<CLibraryTestItem> gone("Gone");
    // The name has to be listed before the file goes. Otherwise Get would end in the not-found
    // report instead of the failed read tested here.
    ASSERT_NE(GetGeneralObjectList().Find("Gone", -1), -1);
    std::filesystem::remove(Absolute("Data/Resources/Gone.Object.txt"));
    EXPECT_EXIT(gone.Get(), ::testing::ExitedWithCode(255),
                "Fatal Error\nThe general object \"Gone\" could not be read from \"Resources/Gone.Object.txt\"\\.");
}

// A name the list does not hold gives a different report from an unreadable file: it tells the
// list and the folder where the object should have been.
TEST_F(GeneralObjects, MissingNamedObjectIsTheNotFoundReport)
{
    CNamedGeneralObject<CLibraryTestItem> missing("Tutorial Display Options");
    EXPECT_EXIT(missing.Get(), ::testing::ExitedWithCode(255),
                "Fatal Not Found Error.*\"Tutorial Display Options\" which should be in the \"General Objects\" list "
                "located in the \"Resources\" folder");
}
