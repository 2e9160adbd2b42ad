/*
 * Runs the list registry, alias lookup and usage records against libraries that live in memory. A
 * test fills one or more CFakeLibrary objects, marks items as loaded with Load, registers the
 * libraries and runs a registry operation. The libraries of a test write their unloads and inits
 * to one shared log, so comparing that vector shows both what was called and in which order. A
 * pending library also counts how often it was made to enumerate, which shows whether an operation
 * touched a list it should have left alone. Registries are local to their tests, except in the
 * test of the global one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/lists/list_registry.h"
#include "engine/core/program/loading_messages.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/settings/option_switch.h"
#include "tests/support/files/name_bytes.h"

// Stand-ins for item objects: only their addresses are compared.
alignas(8) static char s_ObjectStorage[4];

// Pass 0 to 3, the size of the storage. Different numbers give different addresses, which is all
// that tells two objects apart. No CObject lives there, so the result must not be dereferenced.
static CObject* FakeObject(int n)
{
    return reinterpret_cast<CObject*>(&s_ObjectStorage[n]);
}

// A library over fixed, sorted item names that logs what the registry asks of
// it. While "pending" it has not enumerated its folder yet; asking for its
// count or names enumerates it, as a real library does.
class CFakeLibrary : public CResourceLibraryBase
{
public:
    // The log is held by reference and must outlive the library. The names are kept as plain
    // pointers, so they have to be string literals or live as long. The per-item vectors take
    // their size from the names, so one index serves them all.
    CFakeLibrary(const char* tag, std::vector<std::string>& log, std::vector<const char*> names, bool pending = false)
        : m_Tag(tag)
        , m_Log(log)
        , m_Names(names)
        , m_Usage(names.size())
        , m_Loaded(names.size(), false)
        , m_Objects(names.size(), nullptr)
        , m_Pending(pending)
    {
        // Nothing here sorts the names, so a test that looks names up must pass them in sorted
        // order.
        m_Sorted = true;
    }

    // An index past the end gives a view of null instead of reading outside the vector.
    CFileNameView GetName(uint32_t index) override
    {
        Enumerate();
        return CFileNameView(index < m_Names.size() ? m_Names[index] : nullptr);
    }

    uint32_t GetCount() override
    {
        Enumerate();
        return static_cast<uint32_t>(m_Names.size());
    }

    // These three neither enumerate nor check the index. A test can therefore prepare the usage
    // record of a pending library and still find it pending afterwards.
    bool IsItemLoaded(uint32_t index) override { return m_Loaded[index]; }
    CResourceUsage& GetUsage(uint32_t index) override { return m_Usage[index]; }
    CObject* GetItemEnsured(uint32_t index) override { return m_Objects[index]; }

    // Only the loaded flag is dropped. The object pointer stays, so IndexOfObject still finds the
    // item after an unload.
    void UnloadItem(uint32_t index) override
    {
        m_Loaded[index] = false;
        m_Log.push_back(m_Tag + " unloads " + m_Names[index]);
    }

    // Answers without enumerating, so a caller can test for a pending list before asking for its
    // count.
    bool IsEnumerated() override { return !m_Pending; }

    // A null display name is logged as "(none)", because a string cannot be built from null. The
    // folder must not be null.
    void Init(const char* displayName, const char* folder, int32_t flags) override
    {
        m_Log.push_back(m_Tag + " init " + (displayName ? displayName : "(none)") + " " + folder + " " +
                        std::to_string(flags));
    }

    // Answers the first match. Slots never filled by Load hold null, so callers pass a real
    // object.
    int32_t IndexOfObject(CObject* object) override
    {
        for (size_t i = 0; i < m_Objects.size(); i++)
        {
            if (m_Objects[i] == object)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    // The tag stands in for the folder: tag "Backgrounds" and item "Water" give
    // "Resources/Backgrounds/Water". The path is left as it was when the object is unknown.
    bool GetObjectFilePath(CObject* object, CFileName& path) override
    {
        const int32_t index = IndexOfObject(object);
        if (index == -1)
            return false;
        path = CFileName("Resources/" + m_Tag + "/" + m_Names[index]);
        return true;
    }

    // Sets the flag and the object together, without logging or touching the usage record.
    void Load(uint32_t index, CObject* object)
    {
        m_Loaded[index] = true;
        m_Objects[index] = object;
    }

    // Stays 0 for a library created ready and reaches 1 at most, since the first enumeration
    // clears m_Pending.
    int enumerations = 0;

private:
    void Enumerate()
    {
        if (!m_Pending)
            return;
        m_Pending = false;
        enumerations++;
    }

    std::string m_Tag;
    std::vector<std::string>& m_Log;
    std::vector<const char*> m_Names;
    std::vector<CResourceUsage> m_Usage;
    std::vector<bool> m_Loaded;
    std::vector<CObject*> m_Objects;
    bool m_Pending;
};

TEST(ListRegistry, ANameRegisteredTwiceGivesTwoEntriesAndTheLaterIsDisposedFirst)
{
    std::vector<std::string> log;
    CFakeLibrary first("first", log, { "a", "b" });
    CFakeLibrary second("second", log, { "c" });
    // "a" is never loaded, so its absence from the final log shows that only loaded items are
    // unloaded.
    first.Load(1, FakeObject(0));
    second.Load(0, FakeObject(1));

    CListRegistry registry;
    EXPECT_EQ(registry.Register("Sounds", nullptr, &first, nullptr), 0);
    EXPECT_EQ(registry.Register("Sounds", "Resources/Sounds", &second, nullptr, 0), 1);
    EXPECT_EQ(registry.GetCount(), 2u);
    EXPECT_STREQ(BytesOf(registry.GetName(1)), "Sounds");
    // Both entries match in any letter case, and the lower index wins.
    EXPECT_EQ(registry.Find("sounds", -1), 0);
    EXPECT_EQ(registry.IndexOf(&second), 1);
    EXPECT_EQ(registry.GetEntry(1).folder.Compare("Resources/Sounds"), 0);
    // A null folder at registration is kept as an empty name.
    EXPECT_TRUE(registry.GetEntry(0).folder.IsEmpty());

    registry.DisposeAll();
    EXPECT_EQ(log, (std::vector<std::string>{ "second unloads c", "first unloads b" }));
}

// Puts each drawn loading message into the log the libraries write to, so
// messages and unloads are seen in one order.
class CLoggingSurface : public CLoadingMessageSurface
{
public:
    explicit CLoggingSurface(std::vector<std::string>& log)
        : m_Log(log)
    {
    }

    // A fixed size is enough, as the tests look at the texts and their order and not at their
    // placement.
    void MeasureText(const char*, int32_t* width, int32_t* height) override
    {
        *width = 1;
        *height = 1;
    }

    void FillBlack(int32_t, int32_t, int32_t, int32_t) override {}
    void DrawText(int32_t, int32_t, const char* text) override { m_Log.push_back(text); }

private:
    std::vector<std::string>& m_Log;
};

TEST(ListRegistry, DisposeAllAnnouncesEachListBeforeUnloadingIt)
{
    std::vector<std::string> log;
    CFakeLibrary first("first", log, { "a" });
    CFakeLibrary second("second", log, { "b" });
    first.Load(0, FakeObject(0));
    second.Load(0, FakeObject(1));
    CListRegistry registry;
    registry.Register("Sounds", nullptr, &first, nullptr);
    registry.Register("Sounds", nullptr, &second, nullptr);

    CLoggingSurface surface(log);
    CLoadingMessageWriter& writer = GetLoadingMessageWriter();
    // The writer and the switch are global, so both are put back after DisposeAll. The surface is
    // a local, and the writer would otherwise keep a pointer to it after the test returns.
    writer.SetSurface(&surface);
    writer.SetSize(100000, 100000);
    GetLoadingMessagesSwitch().SetValue(true);
    registry.DisposeAll();
    GetLoadingMessagesSwitch().SetValue(false);
    writer.SetSurface(nullptr);

    // The last registered list comes first. Each message precedes the unloads of its own list, and
    // the closing line comes once, after the last list.
    EXPECT_EQ(log, (std::vector<std::string>{ "Disposing of all items in the \"Sounds\" list...", "second unloads b",
                                              "Disposing of all items in the \"Sounds\" list...", "first unloads a",
                                              "Finished disposing of all items in all lists." }));
}

TEST(ListRegistry, LookupsByListFindTheFirstEntry)
{
    std::vector<std::string> log;
    CFakeLibrary other("other", log, {});
    CFakeLibrary library("library", log, {});
    CListRegistry registry;
    registry.Register("Other", nullptr, &other, nullptr);
    registry.Register("Library", nullptr, &library, nullptr);
    // The same library now sits at 1 and 2, and both lookups below must settle on 1.
    registry.Register("Library Again", nullptr, &library, nullptr);
    EXPECT_EQ(registry.IndexOf(&library), 1);
    // Comparing addresses shows that FindEntry points into the registry and does not hand out a
    // copy.
    EXPECT_EQ(registry.FindEntry(&library), &registry.GetEntry(1));
}

TEST(ListRegistry, LookupsThatFindNothingAnswerQuietly)
{
    std::vector<std::string> log;
    CFakeLibrary library("library", log, { "a" });
    CListRegistry registry;
    EXPECT_EQ(registry.IndexOf(&library), -1);
    EXPECT_EQ(registry.FindEntry(&library), nullptr);
    // The search has no use for -7, so finding it unchanged shows that a failed search writes
    // nothing to listIndex.
    int32_t listIndex = -7;
    int32_t itemIndex = -7;
    EXPECT_FALSE(registry.FindObject(FakeObject(0), listIndex, itemIndex));
    EXPECT_EQ(listIndex, -7);
}

TEST(ListRegistry, DisposingAListNeverEnumeratedLeavesItAlone)
{
    std::vector<std::string> log;
    CFakeLibrary pending("pending", log, { "a", "b" }, true);
    // Asking for the count would enumerate the library, so the disposal must ask IsEnumerated
    // first. The same is then checked through DisposeAll.
    DisposeListItems(&pending);
    EXPECT_EQ(pending.enumerations, 0);
    EXPECT_TRUE(log.empty());

    CListRegistry registry;
    registry.Register("Pending", "Resources", &pending, nullptr);
    registry.DisposeAll();
    EXPECT_EQ(pending.enumerations, 0);
}

TEST(ListRegistry, LoadAllPointsOnlyListsWithAFolderAtIt)
{
    std::vector<std::string> log;
    CFakeLibrary sounds("sounds", log, {});
    CFakeLibrary fonts("fonts", log, {});
    CListRegistry registry;
    registry.Register("Sound List", nullptr, &sounds, nullptr);
    registry.Register("Fonts", "Resources|Fonts", &fonts, nullptr);
    registry.LoadAll();
    // "sounds" has no folder and gets no Init. "fonts" gets its folder unchanged, with a null
    // display name and flags 0.
    EXPECT_EQ(log, (std::vector<std::string>{ "fonts init (none) Resources|Fonts 0" }));
}

TEST(ListRegistry, FindObjectAsksTheListsInRegistrationOrder)
{
    std::vector<std::string> log;
    CFakeLibrary first("first", log, { "a", "b" });
    CFakeLibrary second("second", log, { "c", "d", "e" });
    second.Load(2, FakeObject(2));
    // The first list holds a different object, so the search has to pass over a list with loaded
    // items to reach index 2 of the second.
    first.Load(0, FakeObject(3));
    CListRegistry registry;
    registry.Register("First", nullptr, &first, nullptr);
    registry.Register("Second", nullptr, &second, nullptr);

    int32_t listIndex = -1;
    int32_t itemIndex = -1;
    ASSERT_TRUE(registry.FindObject(FakeObject(2), listIndex, itemIndex));
    EXPECT_EQ(listIndex, 1);
    EXPECT_EQ(itemIndex, 2);
}

TEST(ListRegistry, ClearUsageFlagsEnumeratesPendingListsAndKeepsKeptLoadedFlags)
{
    std::vector<std::string> log;
    CFakeLibrary pending("pending", log, { "a", "b" }, true);
    CFakeLibrary ready("ready", log, { "c" });
    for (CFakeLibrary* library : { &pending, &ready })
    {
        CResourceUsage& usage = library->GetUsage(0);
        usage.m_Used = true;
        usage.m_ReferencesPreloaded = true;
        library->SetItemKeptLoaded(0, true);
    }
    CListRegistry registry;
    registry.Register("Pending", "P", &pending, nullptr);
    registry.Register("Ready", "R", &ready, nullptr);

    registry.ClearUsageFlags();
    // Unlike DisposeAll, clearing does not skip a pending list: it is enumerated once and its
    // items are cleared too.
    EXPECT_EQ(pending.enumerations, 1);
    for (CFakeLibrary* library : { &pending, &ready })
    {
        EXPECT_FALSE(library->WasItemUsed(0));
        EXPECT_FALSE(library->GetUsage(0).m_ReferencesPreloaded);
        EXPECT_TRUE(library->IsItemKeptLoaded(0));
    }
}

TEST(ListRegistry, TheGlobalRegistryLocatesTheFilesOfItsListsObjects)
{
    // Lives as long as the registry, which is never torn down.
    static std::vector<std::string> log;
    static CFakeLibrary library("Backgrounds", log, { "Space", "Water" });
    library.Load(1, FakeObject(1));
    // The index is taken from Register and not assumed, since the global registry may already hold
    // other lists.
    const int32_t index = GetListRegistry().Register("Background Definition", "Backgrounds", &library, nullptr);
    EXPECT_EQ(GetListRegistry().IndexOf(&library), index);

    CFileName path;
    // Only the object is passed, so the answer has to come through the list registered above.
    EXPECT_TRUE(GetObjectFileName(FakeObject(1), path));
    EXPECT_STREQ(BytesOf(path), "Resources/Backgrounds/Water");
    EXPECT_FALSE(GetObjectFileName(FakeObject(0), path));
}

TEST(ResourceLibraryAliases, NamesAreTriedAsItemsFirstThenAsAliases)
{
    std::vector<std::string> log;
    CFakeLibrary powerUps("PowerUp", log, { "!None", "Apple", "Multi Ball", "Pear" });
    powerUps.AddAlias("No Power-Up", "!None");
    // This alias has the name of an item, so Find gives the item at 1 while FindAlias gives the
    // alias target at 3.
    powerUps.AddAlias("Apple", "Pear");
    // The target is matched in any letter case: "PEAR" means the item at 3.
    powerUps.AddAlias("Fruit", "PEAR");

    struct Case
    {
        const char* key;
        int32_t expected;
    };
    const Case cases[] = {
        { "Apple", 1 }, // an alias never hides an item of the same name
        { "No Power-Up", 0 },
        { "no power-up", 0 },
        { "FRUIT", 3 },
        { "Old/Multi Ball", 2 },
        { "Banana", -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(powerUps.Find(c.key, -1), c.expected) << c.key;
    EXPECT_EQ(powerUps.FindAlias("Apple"), 3);
    // "Pear" is an item and the target of aliases but not an alias itself, so FindAlias does not
    // know it.
    EXPECT_EQ(powerUps.FindAlias("Pear"), -1);
}

TEST(ResourceLibraryAliasesDeathTest, AliasOfAMissingItemIsFatal)
{
    // The block runs in a child process, so neither its exit nor its environment variable reaches
    // the other tests. The pattern is matched against the child's stderr, where the report must
    // therefore be written. The error comes from AddAlias itself and not from a later lookup.
    EXPECT_EXIT(
        {
            setenv("VP_NO_MESSAGE_BOXES", "1", 1);
            std::vector<std::string> log;
            CFakeLibrary powerUps("PowerUp", log, { "!None" });
            powerUps.AddAlias("Accelerator", "Ball Accelerator");
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error\n.*\"Ball Accelerator\"");
}

TEST(ResourceLibraryBase, DefaultsOfTheLibraryOperations)
{
    std::vector<std::string> log;
    CFakeLibrary library("library", log, { "a" });
    CResourceLibraryBase& base = library;
    CFileName path;
    // The qualified calls bypass the overrides of CFakeLibrary and reach the base versions. The
    // last two checks need no qualifier, as the fake does not override those methods.
    EXPECT_FALSE(base.CResourceLibraryBase::GetObjectFilePath(FakeObject(0), path));
    EXPECT_EQ(base.CResourceLibraryBase::IndexOfObject(FakeObject(0)), -1);
    EXPECT_TRUE(base.CResourceLibraryBase::IsEnumerated());
    EXPECT_EQ(base.GetItemClassInfo(), nullptr);
    EXPECT_TRUE(base.GetItemText(0).IsEmpty());
}

TEST(ResourceUsage, RecordsUsesLoadsAndUnloads)
{
    CResourceUsage usage;
    usage.Touch();
    usage.Touch();
    EXPECT_EQ(usage.m_UsesSinceLoad, 2);
    EXPECT_EQ(usage.m_TotalUses, 2);

    // Loading restarts the count since load but not the total: 2 and 2 become 0 and 2, and the
    // next Touch makes them 1 and 3.
    usage.MarkLoaded();
    usage.Touch();
    EXPECT_EQ(usage.m_UsesSinceLoad, 1);
    EXPECT_EQ(usage.m_TotalUses, 3);
    EXPECT_EQ(usage.m_LoadCount, 1);

    usage.m_KeptLoaded = true;
    usage.m_Used = true;
    usage.m_ReferencesPreloaded = true;
    // Unloading drops the three flags, even the one that keeps an item loaded, while the total of
    // uses survives.
    usage.MarkUnloaded();
    EXPECT_FALSE(usage.m_KeptLoaded);
    EXPECT_FALSE(usage.m_Used);
    EXPECT_FALSE(usage.m_ReferencesPreloaded);
    EXPECT_EQ(usage.m_UnloadCount, 1);
    EXPECT_EQ(usage.m_TotalUses, 3);
}
