/*
 * Checks a lookup that remembers where a name was found in a list, so that asking every frame
 * costs no new search. The kept index is trusted while the item there still has the name it was
 * found with; a miss is kept while the item count stays the same. The tests change a list between
 * calls and count the searches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/lists/kept_lookup.h"
#include "engine/core/lists/virtual_array.h"

namespace {

// A list whose items the test adds, removes and reorders between frames.
class CChangingList : public SearchableVirtualArray
{
public:
    // A kept index may lie past the end once items are removed, so such an index gives a null name
    // instead of reading beyond the vector.
    CFileNameView GetName(uint32_t index) override { return CFileNameView(index < names.size() ? names[index].c_str() : nullptr); }
    uint32_t GetCount() override { return static_cast<uint32_t>(names.size()); }

    std::vector<std::string> names;
};

TEST(KeptLookup, ANameFoundByItsFileNameIsScannedForOnceWhileItsItemStays)
{
    CChangingList fonts;
    fonts.names = {"Fonts/Big Black", "Fonts/Big White", "Fonts/Small"};
    CKeptLookup bigWhite("Big White");
    // The counter is static and shared by all lists, so only its growth from here can be compared.
    const uint64_t scans = VirtualArray::GetFileNameScanCount();
    EXPECT_EQ(bigWhite.Find(fonts), 1);
    EXPECT_EQ(VirtualArray::GetFileNameScanCount(), scans + 1);
    for (int32_t frame = 0; frame < 3; frame++)
        EXPECT_EQ(bigWhite.Find(fonts), 1);
    EXPECT_EQ(VirtualArray::GetFileNameScanCount(), scans + 1);

    // Another item before it: the kept index names another item now.
    fonts.names.insert(fonts.names.begin(), "Fonts/Arrows");
    EXPECT_EQ(bigWhite.Find(fonts), 2);
    // Index 2 is "Fonts/Big White" itself after the insertion, so the name is gone.
    fonts.names.erase(fonts.names.begin() + 2);
    EXPECT_EQ(bigWhite.Find(fonts), -1);
    // The same list object elsewhere, or another list: searched there.
    CChangingList other;
    other.names = {"Big White"};
    EXPECT_EQ(bigWhite.Find(other), 0);
}

TEST(KeptLookup, AMissingNameIsSearchedAgainOnlyWhenTheListGainsOrLosesItems)
{
    CChangingList sequences;
    sequences.names = {"Spark", "Smoke"};
    CKeptLookup rising("UnderwaterBlueSmall");
    const uint64_t scans = VirtualArray::GetFileNameScanCount();
    EXPECT_EQ(rising.Find(sequences), -1);
    EXPECT_EQ(rising.Find(sequences), -1);
    EXPECT_EQ(VirtualArray::GetFileNameScanCount(), scans + 1);
    // The count goes from 2 to 3, which lets the kept miss be searched again.
    sequences.names.push_back("Bubbles/UnderwaterBlueSmall");
    EXPECT_EQ(rising.Find(sequences), 2);
}

TEST(KeptLookup, TheSearchGivenAnswersInPlaceOfTheListsOwn)
{
    CChangingList sequences;
    sequences.names = {"Spark", "Glow"};
    CKeptLookup alias("Shine");
    int32_t searches = 0;
    const auto withAlias = [&](const char* name) {
        searches++;
        const int32_t index = sequences.Find(name, -1);
        // Falls back to item 1, "Glow". Checking that item against "Shine" would fail on each call
        // and search again.
        return index != -1 ? index : 1;
    };
    EXPECT_EQ(alias.Find(sequences, withAlias), 1);
    // Found through the alias: the item's own name is what is kept.
    EXPECT_EQ(alias.Find(sequences, withAlias), 1);
    EXPECT_EQ(searches, 1);
}

} // namespace
