#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/object/libraries/reference_read_ahead.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "tests/object/libraries/library_test_items.h"
#include "tests/support/files/archive_test_folder.h"

class CLinkedTestItem;

CResourceLibrary<CLinkedTestItem>& LinkedLibrary();

// An item that refers to two items of its own library.
class CLinkedTestItem : public CObject
{
    VP_DECLARE_CLASS(CLinkedTestItem)
public:
    CLinkedTestItem() { ConstructProperties(SGetClassInfo()); }
    ~CLinkedTestItem() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_First = 0;
    int32_t m_Second = 0;
};

VP_IMPLEMENT_CLASS(CLinkedTestItem, CObject, 1.0f)

void CLinkedTestItem::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new LibraryItemProperty("First", VP_MEMBER(m_First), &LinkedLibrary(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Second", VP_MEMBER(m_Second), &LinkedLibrary(), EDITOR_EDITABLE,
                                                   nullptr, nullptr, false));
}

CResourceLibrary<CLinkedTestItem>& LinkedLibrary()
{
    static CResourceLibrary<CLinkedTestItem> library{{"Linked", "property", false, nullptr, 0, false}};
    return library;
}

namespace {

// A chain Beta -> Gamma -> Alpha -> back to Beta, and Delta beside it
// referring to Alpha; nothing refers to Epsilon. The walks start at an
// object of no library that refers to Beta and Delta, so a walk that read
// what is queued beside an item before that item's own references would
// read Delta second, not Gamma.
class ReferenceReadAheadTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        WriteItem("Alpha", "Beta", "Beta");
        WriteItem("Beta", "Gamma", "Gamma");
        WriteItem("Gamma", "Alpha", "Alpha");
        WriteItem("Delta", "Alpha", "Alpha");
        WriteItem("Epsilon", "Alpha", "Alpha");
        LinkedLibrary().Init(nullptr, "Linked", 0);
        m_Root.m_First = Index("Beta");
        m_Root.m_Second = Index("Delta");
    }

    void TearDown() override
    {
        LinkedLibrary().RemoveAll();
        ArchiveTestFolder::TearDown();
    }

    void WriteItem(const char* name, const char* first, const char* second)
    {
        const std::string firstLine = std::string("First=") + first;
        const std::string secondLine = std::string("Second=") + second;
        m_Folder.WriteFile(std::string("Data/Linked/") + name + ".Linked",
                           ObjectFileText("CLinkedTestItem", {firstLine.c_str(), secondLine.c_str()}));
    }

    static uint32_t Index(const char* name) { return static_cast<uint32_t>(LinkedLibrary().Find(name, -1)); }
    static bool IsRead(const char* name) { return LinkedLibrary().IsItemLoaded(Index(name)); }

    CLinkedTestItem m_Root;
};

// Each step reads one item, and an item's references are read before
// those queued beside it: Beta, then Beta's Gamma, then Gamma's Alpha, and
// only then the root's Delta; Alpha's reference back to Beta and the
// second references to items already read cost no read.
TEST_F(ReferenceReadAheadTest, StepsReadOneItemEachDepthFirstAndStopAtItemsAlreadyWalked)
{
    CReferenceReadAhead readAhead;
    const uint64_t before = GetLibraryItemReadCount();
    readAhead.Add(m_Root);
    EXPECT_EQ(GetLibraryItemReadCount(), before);
    EXPECT_FALSE(readAhead.IsDone());

    ASSERT_TRUE(readAhead.Step());
    EXPECT_TRUE(IsRead("Beta"));
    EXPECT_FALSE(IsRead("Gamma"));
    ASSERT_TRUE(readAhead.Step());
    EXPECT_TRUE(IsRead("Gamma"));
    EXPECT_FALSE(IsRead("Delta"));
    ASSERT_TRUE(readAhead.Step());
    EXPECT_TRUE(IsRead("Alpha"));
    EXPECT_FALSE(IsRead("Delta"));
    EXPECT_EQ(GetLibraryItemReadCount(), before + 3);

    readAhead.Finish();
    EXPECT_TRUE(readAhead.IsDone());
    EXPECT_FALSE(readAhead.Step());
    EXPECT_TRUE(IsRead("Delta"));
    EXPECT_FALSE(IsRead("Epsilon"));
    EXPECT_EQ(GetLibraryItemReadCount(), before + 4);
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
        EXPECT_TRUE(LinkedLibrary().WasItemUsed(Index(name))) << name;

    // A second walk finds every item walked: it reads nothing.
    readAhead.Add(m_Root);
    readAhead.Finish();
    EXPECT_EQ(GetLibraryItemReadCount(), before + 4);
}

TEST_F(ReferenceReadAheadTest, WhatIsClearedIsNotRead)
{
    CReferenceReadAhead readAhead;
    const uint64_t before = GetLibraryItemReadCount();
    readAhead.Add(m_Root);
    readAhead.Clear();
    EXPECT_TRUE(readAhead.IsDone());
    EXPECT_FALSE(readAhead.Step());
    EXPECT_EQ(GetLibraryItemReadCount(), before);
}

// A reference to an item the library no longer holds reads nothing and
// ends no walk.
TEST_F(ReferenceReadAheadTest, AReferenceBeyondTheLibraryIsPassedOver)
{
    m_Root.m_First = 99;
    CReferenceReadAhead readAhead;
    readAhead.Add(m_Root);
    readAhead.Finish();
    EXPECT_TRUE(IsRead("Delta"));
    EXPECT_TRUE(IsRead("Alpha"));
    EXPECT_TRUE(IsRead("Beta"));
}

} // namespace
