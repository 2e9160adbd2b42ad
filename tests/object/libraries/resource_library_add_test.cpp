/*
 * Checks the ways a resource library gains items: by name, with a ready object, or from a
 * filled-in CNewObjectRequest. The fixture writes one item, X, and calls Init, which leaves the
 * library pending; the folder is listed at the first use, so a test can still change files or the
 * environment before that. New items go after the listed ones, and their index is the answer, or
 * -1 when the library refuses them. Whether the file was written is told separately, since an item
 * stays in the library even when its save fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/messages/message_bus.h"
#include "engine/object/class_info.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/object/object_files.h"
#include "tests/object/libraries/library_test_items.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/process/scoped_environment.h"
#include "tests/support/files/name_bytes.h"

namespace fs = std::filesystem;

// The first value also gives the file extension: new items get ".Background".
static const CLibraryParameters kBackgrounds = {"Background", "property", false, nullptr, 0, false};

// Hears which items lists announce as added.
class CItemAddedListener : public CMessageListener
{
public:
    // Answers true only for the message it records. No test registers the listener by a call of
    // its own; constructing it before the add is enough to hear the announcement.
    bool ReceiveMessage(CMessage& message) override
    {
        // The type check is what makes the static_cast below valid.
        if (message.GetTypeId() != CItemAddedToVirtualArrayMessage::GetClassTypeId())
            return false;
        CItemAddedToVirtualArrayMessage& added = static_cast<CItemAddedToVirtualArrayMessage&>(message);
        heard.push_back({added.m_pList, added.m_Index});
        return true;
    }

    std::vector<std::pair<VirtualArray*, int32_t>> heard;
};

// A registered library over Data/Resources holding the item X.
class ResourceLibraryAdding : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        m_Folder.WriteFile("Data/Resources/X.Background", kOldText);
        m_Library.Init("Test Backgrounds", "Resources", 0);
    }

    // Looks at one level only, and a sub-folder counts as an entry. The folder must exist, as
    // directory_iterator throws otherwise.
    std::vector<std::string> FilesIn(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(Absolute(folder)))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The text has no Requires line, while a saved item gets one even when it is empty. Comparing
    // a file with this text therefore shows up any rewrite, even one that keeps the name Old.
    const std::string kOldText = ObjectFileText("CLibraryTestItem", {"Name=Old"});
    CResourceLibrary<CLibraryTestItem> m_Library{kBackgrounds};
};

// The item found as A/B lives in "resources/a/-b.BACKGROUND": letter case is ignored and the
// leading "-" is not part of the name. A save has to go back to that very file, not to a path put
// together from the item name.
TEST_F(ResourceLibraryAdding, LoadedItemIsSavedToItsOwnFileWhateverItsLetterCase)
{
    // This works after Init only because nothing is listed yet; the Find below makes the listing.
    fs::remove_all(Absolute("Data/Resources"));
    m_Folder.WriteFile("Data/resources/a/-b.BACKGROUND", ObjectFileText("CLibraryTestItem", {"Name=Old"}));
    const int32_t index = m_Library.Find("A/B", -1);
    ASSERT_NE(index, -1);
    CLibraryTestItem* item = m_Library.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->m_Name.GetText(), "Old");

    item->m_Name = "New";
    EXPECT_TRUE(SaveObject(item));
    // A single entry shows that no second file with another spelling was made.
    EXPECT_EQ(FilesIn("Data/resources/a"), (std::vector<std::string>{"-b.BACKGROUND"}));
    EXPECT_EQ(FileBytes("Data/resources/a/-b.BACKGROUND"),
              ObjectFileText("CLibraryTestItem", {"Name=New", "Requires="}));
}

TEST_F(ResourceLibraryAdding, RequestMakesAnItemOfTheChosenClassWritesItsFileAndAnnouncesIt)
{
    // The caller owns the request, here through the unique_ptr. It comes with the library's own
    // class chosen, which the user of the request may replace by a subclass.
    std::unique_ptr<CNewObjectRequest> request(m_Library.CreateNewItemChooser());
    ASSERT_NE(request, nullptr);
    EXPECT_STREQ(BytesOf(request->m_BaseFolder), "Resources");
    EXPECT_TRUE(request->m_Location.IsEmpty());
    EXPECT_STREQ(BytesOf(request->m_Extension), ".Background");
    EXPECT_STREQ(request->m_TypeName.GetText(), "LibraryTestItem");
    EXPECT_EQ(request->m_pBaseClass, CLibraryTestItem::SGetClassInfo());
    EXPECT_EQ(request->m_pChosenClass, CLibraryTestItem::SGetClassInfo());

    request->m_pChosenClass = CLibraryTestItemDerived::SGetClassInfo();
    // The leading slash and the extension are dropped to form the item name, Sub/New. The folder
    // Sub does not exist yet and is made by the save.
    request->m_Result = CFileName("/Sub/New.Background");
    CItemAddedListener listener;
    const int32_t index = m_Library.AddFromRequest(request.get());

    EXPECT_EQ(index, 1);
    EXPECT_TRUE(request->m_Saved);
    EXPECT_STREQ(BytesOf(m_Library.GetName(1)), "Sub/New");
    // The new item is appended and not sorted in: X stays at 0 and Sub/New gets 1, although S
    // sorts before X. Find must still work on a list in this state.
    EXPECT_FALSE(m_Library.IsSorted());
    EXPECT_EQ(m_Library.Find("sub/new", -1), 1);
    EXPECT_EQ(listener.heard, (std::vector<std::pair<VirtualArray*, int32_t>>{{&m_Library, 1}}));
    EXPECT_EQ(FileBytes("Data/Resources/Sub/New.Background"), ObjectFileText("CLibraryTestItemDerived", {"Name=", "Requires="}));
}

TEST_F(ResourceLibraryAdding, NameAlreadyListedInAnyCaseIsRefusedAndTheOldFileKept)
{
    struct Case
    {
        const char* what;
        int32_t (*add)(CObjectLibrary& library);
    };
    // The three ways in spell the name differently, with and without extension and in either case,
    // and each must be recognised as X. The lambdas capture nothing, so they convert to plain
    // function pointers.
    const Case cases[] = {
        {"by name", [](CObjectLibrary& library) { return library.AddByName(CString("x.background")); }},
        {"with object",
         [](CObjectLibrary& library) {
             CLibraryTestItem* item = new CLibraryTestItem;
             const int32_t index = library.AddItemWithObject(item, "x");
             // A refused object still belongs to the caller, who has to delete it; an accepted one
             // is the library's.
             if (index == -1)
                 delete item;
             return index;
         }},
        {"from request",
         [](CObjectLibrary& library) {
             std::unique_ptr<CNewObjectRequest> request(library.CreateNewItemChooser());
             request->m_Result = CFileName("X.BACKGROUND");
             return library.AddFromRequest(request.get());
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.add(m_Library), -1) << c.what;
        EXPECT_EQ(m_Library.GetCount(), 1u) << c.what;
        EXPECT_EQ(FileBytes("Data/Resources/X.Background"), kOldText) << c.what;
    }
}

// The name compared is the whole path below the library folder, so Sub/X does not clash with X and
// neither file touches the other.
TEST_F(ResourceLibraryAdding, ItemsSharingOnlyAFileNameAreDifferentItems)
{
    bool saved = false;
    EXPECT_EQ(m_Library.AddByName(CString("Sub/X"), saved), 1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(FileBytes("Data/Resources/X.Background"), kOldText);
    EXPECT_EQ(FileBytes("Data/Resources/Sub/X.Background"), ObjectFileText("CLibraryTestItem", {"Name=", "Requires="}));
}

TEST_F(ResourceLibraryAdding, FailedSaveKeepsTheItemAndTellsTheCaller)
{
    struct Case
    {
        const char* name;
        // Adds the item; answers its index and whether its file was written.
        int32_t (*add)(CObjectLibrary& library, const char* name, bool& saved);
    };
    const Case cases[] = {
        {"By Name", [](CObjectLibrary& library, const char* name, bool& saved) {
             return library.AddByName(CString(name), saved);
         }},
        {"From Request",
         [](CObjectLibrary& library, const char* name, bool& saved) {
             std::unique_ptr<CNewObjectRequest> request(library.CreateNewItemChooser());
             request->m_Result = CFileName(name);
             // Starts as true so that the false expected later can only come from AddFromRequest.
             request->m_Saved = true;
             const int32_t index = library.AddFromRequest(request.get());
             saved = request->m_Saved;
             return index;
         }},
    };
    for (const Case& c : cases)
    {
        // A folder where the file should go makes the save fail.
        fs::create_directories(Absolute(std::string("Data/Resources/") + c.name + ".Background"));
        // The new item's expected index. In the first round this call also makes the listing, and
        // the folder named like an item file is not taken for an item, or the add would be refused
        // as a duplicate.
        const int32_t count = static_cast<int32_t>(m_Library.GetCount());
        bool saved = true;
        EXPECT_EQ(c.add(m_Library, c.name, saved), count) << c.name;
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(m_Library.Find(c.name, -1), count) << c.name;
        // The object made for the item stays in memory, so it can be used without a file.
        EXPECT_NE(m_Library.GetItemObject(static_cast<uint32_t>(count)), nullptr) << c.name;
    }
}

// Adding to a pending library lists the folder first. X therefore takes index 0 and the added
// object 1; listing afterwards would shift the index already given out.
TEST_F(ResourceLibraryAdding, ObjectAddedToAPendingLibraryComesAfterTheFoundItems)
{
    EXPECT_FALSE(m_Library.IsEnumerated());
    CLibraryTestItem* item = new CLibraryTestItem;
    EXPECT_EQ(m_Library.AddItemWithObject(item, "Added"), 1);
    EXPECT_EQ(m_Library.GetItemObject(1), item);
    // AddItemWithObject writes no file, unlike AddByName; saving is a separate step.
    EXPECT_FALSE(fs::exists(Absolute("Data/Resources/Added.Background")));
}

// Two causes are covered: an abstract item class, of which no object can be made, and the
// parameters of the sequences entry, with which no request is offered. Neither attempt may leave a
// file behind.
TEST_F(ResourceLibraryAdding, LibraryThatCannotMakeItemsAddsNothing)
{
    CResourceLibrary<CLibraryTestRoundSet> abstractItems(kBackgrounds);
    abstractItems.Init(nullptr, "Resources", 0);
    EXPECT_EQ(abstractItems.AddByName(CString("Fresh")), -1);
    EXPECT_EQ(abstractItems.GetCount(), 1u);

    CResourceLibrary<CLibraryTestItem> folderItems(GetLibraryCatalogueEntry(LIBRARY_SEQUENCES).parameters);
    folderItems.Init(nullptr, "Resources", 0);
    EXPECT_EQ(folderItems.CreateNewItemChooser(), nullptr);
    EXPECT_EQ(FilesIn("Data/Resources"), (std::vector<std::string>{"X.Background"}));
}

// Where the game folder keeps no file of the player's (its owner-write bit
// cleared, which binds root as well), the player's own copy of the library
// folder below the XDG data folder is listed beside the folder under the
// same item names, the game's item kept of two of one name; the player's
// items are read from that copy, and a new item is made and saved there.
TEST_F(ResourceLibraryAdding, WithoutAWritableGameFolderNewItemsLiveInThePlayersOwnCopy)
{
    const std::string players = Absolute("data/Vantrell Pellucine/Resources/");
    m_Folder.WriteFile("data/Vantrell Pellucine/Resources/Mine/Own.Background",
                       ObjectFileText("CLibraryTestItem", {"Name=Own"}));
    m_Folder.WriteFile("data/Vantrell Pellucine/Resources/X.Background",
                       ObjectFileText("CLibraryTestItem", {"Name=Shadow"}));
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", Absolute("data"));
    // The library's first use comes after this, so both the listing and the choice of save folder
    // see the cleared bit. Only the top folder loses it; Data/Resources keeps its own permissions.
    fs::permissions(Absolute(""), fs::perms::owner_write, fs::perm_options::remove);

    // Three files give two items, because X exists in both folders and is listed once.
    EXPECT_EQ(m_Library.GetCount(), 2u);
    const int32_t own = m_Library.Find("Mine/Own", -1);
    const int32_t game = m_Library.Find("X", -1);
    ASSERT_NE(own, -1);
    ASSERT_NE(game, -1);
    EXPECT_STREQ(m_Library.GetItemObject(static_cast<uint32_t>(own))->m_Name.GetText(), "Own");
    // "Old" is the text of the game's X; the player's X would have answered "Shadow".
    EXPECT_STREQ(m_Library.GetItemObject(static_cast<uint32_t>(game))->m_Name.GetText(), "Old");
    std::unique_ptr<CNewObjectRequest> request(m_Library.CreateNewItemChooser());
    EXPECT_EQ(std::string(BytesOf(request->m_SaveFolder)) + "/", players);
    bool saved = false;
    const int32_t made = m_Library.AddByName(CString("Mine/Made"), saved);
    // Without this bit an ordinary user can neither create nor delete entries directly in the
    // folder, so it is put back as soon as the save is over.
    fs::permissions(Absolute(""), fs::perms::owner_write, fs::perm_options::add);

    EXPECT_TRUE(saved);
    CString path;
    m_Library.GetItemFilePath(static_cast<uint32_t>(made), path);
    EXPECT_EQ(std::string(path.GetText()), players + "Mine/Made.Background");
    EXPECT_EQ(FileBytes("data/Vantrell Pellucine/Resources/Mine/Made.Background"),
              ObjectFileText("CLibraryTestItem", {"Name=", "Requires="}));
    EXPECT_FALSE(fs::exists(Absolute("Data/Resources/Mine")));
}
