/*
 * Fixes the order of item names, the ways a list is searched, the handing out of list ids, the
 * message about added items and the defaults of a plain list. CTestNameList records in probes the
 * index of each name a search reads, so a test can check the path to an answer as well as the
 * answer. Probes pile up over several searches, so tests that count them use a fresh list or clear
 * them first. Binary search works only while the items stand in the order that CompareItemNames
 * defines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/lists/virtual_array.h"
#include "engine/core/messages/message_bus.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/files/name_bytes.h"

// In the order a sorted list keeps: '!' first, '_' before the letters,
// letter case ignored.
static CTestNameList* MakeSortedList(bool sorted = true)
{
    // The caller owns the list. The tests rely on the positions, from 0 for "!None" to 5 for
    // "zap", so a name added here shifts their expected indices.
    return new CTestNameList({ "!None", "Ball_Fast", "BallSlow", "Bricks/Red", "Cannon", "zap" }, sorted);
}

TEST(CompareItemNames, FoldsToLowerCaseSoUnderscoreSortsBeforeLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // '_' is 0x5F, above 'A' to 'Z' but below 'a' at 0x61, so the folding direction decides its
    // place. The byte 0xE9 is 233 unsigned and follows 'z' at 122, but as a signed char it would
    // be negative and come first.
    const Case cases[] = {
        { "", "", 0 },
        { "", "a", -1 },
        { "a_b", "aa", -1 },
        { "A_B", "AA", -1 }, // upper-case folding would put '_' after the letters
        { "Ball", "bALL", 0 },
        { "b", "A", 1 },
        { "\xE9", "z", 1 }, // bytes compare unsigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareItemNames(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(SortedFind, BangKeyProbesIndexZeroFirstWhateverTheHint)
{
    // The hints cover none, the right one, two wrong ones and one past the end. None of them may
    // be read before index 0.
    for (int32_t hint : { -1, 0, 3, 5, 99 })
    {
        std::unique_ptr<CTestNameList> list(MakeSortedList());
        EXPECT_EQ(list->Find("!None", hint), 0);
        ASSERT_FALSE(list->probes.empty());
        EXPECT_EQ(list->probes.front(), 0u) << "hint " << hint;
        EXPECT_EQ(list->probes.size(), 1u);
    }
}

TEST(SortedFind, FindsByBinarySearchIgnoringCase)
{
    struct Case
    {
        const char* key;
        int32_t expected;
    };
    const Case cases[] = {
        { "BallSlow", 2 }, { "BALLSLOW", 2 }, { "ballslow", 2 }, { "Ball_Fast", 1 },
        { "bricks/red", 3 }, { "CANNON", 4 }, { "Zap", 5 },
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CTestNameList> list(MakeSortedList());
        EXPECT_EQ(list->Find(c.key, -1), c.expected) << c.key;
        // Six items take at most three probes; the file-name fallback would
        // have visited every item.
        EXPECT_LE(list->probes.size(), 3u) << c.key;
    }
}

TEST(SortedFind, CStringKeysIncludingWideOnesFindTheSameItems)
{
    std::unique_ptr<CTestNameList> list(MakeSortedList());
    EXPECT_EQ(list->Find(CString("BALL_FAST"), -1), 1);
    EXPECT_EQ(list->Find(CString(u"ballslow"), -1), 2);
    // The '!' rule holds for wide keys as well, so hint 4 does not mislead the search.
    EXPECT_EQ(list->Find(CString(u"!None"), 4), 0);
}

TEST(SortedFind, ACorrectHintIsTheFirstProbe)
{
    std::unique_ptr<CTestNameList> list(MakeSortedList());
    // The hint is read before any halving, so a caller that remembers an index pays for one
    // comparison.
    EXPECT_EQ(list->Find("Cannon", 4), 4);
    EXPECT_EQ(list->probes, std::vector<uint32_t>{ 4 });
}

TEST(SortedFind, OneItemListProbesIndexZero)
{
    CTestNameList list({ "Only" }, true);
    EXPECT_EQ(list.BinarySearch("Only", -1), 0);
    EXPECT_EQ(list.probes, std::vector<uint32_t>{ 0 });
}

TEST(SortedFind, KeyBelowTheFirstItemEndsWithinTheList)
{
    std::unique_ptr<CTestNameList> list(MakeSortedList());
    // A space is 0x20 and sorts before '!' at 0x21, so the search narrows to the lower end and
    // must stop there. An upper bound that wrapped below zero would show up as a huge probe in the
    // loop below.
    EXPECT_EQ(list->BinarySearch(" ", -1), -1);
    EXPECT_EQ(list->BinarySearch(CString(" "), 2), -1);
    for (uint32_t probe : list->probes)
        EXPECT_LT(probe, 6u);
}

TEST(SortedFind, EmptyListAnswersWithoutProbing)
{
    CTestNameList list({}, true);
    EXPECT_EQ(list.BinarySearch("x", -1), -1);
    // Find must not read a name either, although the hint is 0 and a file-name search follows a
    // failed lookup.
    EXPECT_EQ(list.Find("x", 0), -1);
    EXPECT_TRUE(list.probes.empty());
}

TEST(Find, KeyWithAFolderFindsTheItemByItsFileNamePart)
{
    struct Case
    {
        const char* key;
        int32_t expected;
    };
    // The whole key is tried first and fails here. Then the parts after the last slash or
    // backslash are compared: "Other/Red" finds "Bricks/Red" although the folders differ.
    const Case cases[] = {
        { "Weapons/Cannon", 4 }, { "Weapons\\CANNON", 4 }, { "Other/Red", 3 }, { "Other/Blue", -1 },
    };
    // Both kinds of list must give the same answers, as the file-name search does not depend on
    // the order.
    for (bool sorted : { true, false })
    {
        for (const Case& c : cases)
        {
            std::unique_ptr<CTestNameList> list(MakeSortedList(sorted));
            EXPECT_EQ(list->Find(c.key, -1), c.expected) << c.key << (sorted ? " sorted" : " unsorted");
            EXPECT_EQ(list->Find(CString(c.key), -1), c.expected) << c.key;
        }
    }
}

TEST(Find, UnsortedListTriesTheHintThenFromTheStart)
{
    CTestNameList list({ "Pear", "apple", "Fig", "APPLE" });
    // Items 1 and 3 both match "Apple". Hint 3 picks the later one with a single probe, while -1
    // and 7, which is past the end, lead to the first match at 1.
    EXPECT_EQ(list.Find("Apple", 3), 3);
    EXPECT_EQ(list.probes, std::vector<uint32_t>{ 3 });
    list.probes.clear();
    EXPECT_EQ(list.Find("Apple", -1), 1);
    EXPECT_EQ(list.Find("Apple", 7), 1);
    EXPECT_EQ(list.Find("Plum", 0), -1);
}

TEST(ListIds, NewestIdStepsBackAndOlderIdsAreReused)
{
    std::unique_ptr<CTestNameList> a(new CTestNameList({}));
    std::unique_ptr<CTestNameList> b(new CTestNameList({}));
    std::unique_ptr<CTestNameList> c(new CTestNameList({}));
    // The ids are compared relative to this one, since other lists in the process may already hold
    // some.
    const int32_t first = a->GetId();
    EXPECT_EQ(b->GetId(), first + 1);
    EXPECT_EQ(c->GetId(), first + 2);
    // A list keeps the id it got on its first request.
    EXPECT_EQ(c->GetId(), first + 2);

    // The newest id is given back, so the next list to ask gets first + 2 again.
    c.reset();
    CTestNameList d({});
    EXPECT_EQ(d.GetId(), first + 2);

    // Two older ids become free while d still holds first + 2. They go to e and f before a new
    // number is made, and g therefore gets first + 3.
    b.reset();
    a.reset();
    CTestNameList e({});
    CTestNameList f({});
    CTestNameList g({});
    EXPECT_EQ(e.GetId(), first);
    EXPECT_EQ(f.GetId(), first + 1);
    EXPECT_EQ(g.GetId(), first + 3);
}

TEST(ListIds, AListThatNeverAskedGivesNothingBack)
{
    CTestNameList a({});
    const int32_t id = a.GetId();
    {
        // This list never asks for an id. If its destruction gave one back, b would receive the id
        // that a still holds.
        CTestNameList silent({});
    }
    CTestNameList b({});
    EXPECT_EQ(b.GetId(), id + 1);
}

class CRecordingListener : public CMessageListener
{
public:
    bool ReceiveMessage(CMessage& message) override
    {
        // The type is checked before the cast, because a listener can be offered other kinds of
        // message. False means that the message was not handled.
        if (message.GetTypeId() != CItemAddedToVirtualArrayMessage::GetClassTypeId())
            return false;
        const CItemAddedToVirtualArrayMessage& added = static_cast<CItemAddedToVirtualArrayMessage&>(message);
        lists.push_back(added.m_pList);
        indices.push_back(added.m_Index);
        return true;
    }

    std::vector<VirtualArray*> lists;
    std::vector<int32_t> indices;
};

TEST(NotifyItemAdded, TellsTheBusWhichListAndIndex)
{
    CTestNameList list({ "a", "b" });
    {
        // Creating the listener is enough to receive messages. It is destroyed at the end of the
        // block, so the call after it finds nobody and answers false.
        CRecordingListener listener;
        EXPECT_TRUE(list.NotifyItemAdded(1));
        EXPECT_EQ(listener.lists, std::vector<VirtualArray*>{ &list });
        EXPECT_EQ(listener.indices, std::vector<int32_t>{ 1 });
    }
    EXPECT_FALSE(list.NotifyItemAdded(1));
}

TEST(VirtualArrayDefaults, APlainListAnswersTheNeutralDefaults)
{
    CTestNameList list({ "Menus/Main" });
    EXPECT_TRUE(list.GetItemText(0).IsEmpty());
    EXPECT_EQ(list.GetItemDisplayName(0).Compare("Menus/Main"), 0);
    EXPECT_EQ(list.GetItemIndirect(0), nullptr);
    EXPECT_EQ(list.GetItemClass(0), nullptr);
    EXPECT_EQ(list.GetFolderTree(), nullptr);
    EXPECT_FALSE(list.HoldsObjects());
    EXPECT_FALSE(list.IsItemLoaded(0));
    EXPECT_FALSE(list.HasItemAction());
    EXPECT_STREQ(list.GetItemActionCaption(), "");
    // A plain list refuses additions with -1 and ignores removals, so the count at the end is
    // still 1.
    EXPECT_EQ(list.AddByName("New"), -1);
    EXPECT_EQ(list.AddByName(CString("New")), -1);
    EXPECT_EQ(list.AddFromRequest(nullptr), -1);
    EXPECT_TRUE(list.GetItemFlag(0));
    list.RemoveAt(0);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(CurrentFileName, StartsAsTheProgramFile)
{
    // A test that set the name earlier in the same process would break this check.
    EXPECT_STREQ(BytesOf(CurrentFileName()), "Program.EXE");
}
