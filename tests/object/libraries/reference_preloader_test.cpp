#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/object/libraries/reference_preloader.h"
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

// Alpha refers to Beta and Gamma, Beta and Gamma back to Alpha; nothing
// refers to Delta. The walks start at an object of no library that refers
// to Beta and Alpha.
class ReferencePreloaderTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        WriteItem("Alpha", "Beta", "Gamma");
        WriteItem("Beta", "Alpha", "Alpha");
        WriteItem("Gamma", "Alpha", "Alpha");
        WriteItem("Delta", "Alpha", "Alpha");
        LinkedLibrary().Init(nullptr, "Linked", 0);
        m_Root.m_First = Index("Beta");
        m_Root.m_Second = Index("Alpha");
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
// those queued beside it: Beta, then Beta's Alpha, then Alpha's Gamma; the
// references back to items already read cost no read.
TEST_F(ReferencePreloaderTest, StepsReadOneItemEachDepthFirstAndStopAtItemsAlreadyWalked)
{
    CReferencePreloader preloader;
    const uint64_t before = GetLibraryItemReadCount();
    preloader.Add(m_Root);
    EXPECT_EQ(GetLibraryItemReadCount(), before);
    EXPECT_FALSE(preloader.IsDone());

    ASSERT_TRUE(preloader.Step());
    EXPECT_TRUE(IsRead("Beta"));
    EXPECT_FALSE(IsRead("Alpha"));
    ASSERT_TRUE(preloader.Step());
    EXPECT_TRUE(IsRead("Alpha"));
    EXPECT_FALSE(IsRead("Gamma"));
    EXPECT_EQ(GetLibraryItemReadCount(), before + 2);

    preloader.Finish();
    EXPECT_TRUE(preloader.IsDone());
    EXPECT_FALSE(preloader.Step());
    EXPECT_TRUE(IsRead("Gamma"));
    EXPECT_FALSE(IsRead("Delta"));
    EXPECT_EQ(GetLibraryItemReadCount(), before + 3);
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        EXPECT_TRUE(LinkedLibrary().WasItemUsed(Index(name))) << name;

    // A second walk finds every item walked: it reads nothing.
    preloader.Add(m_Root);
    preloader.Finish();
    EXPECT_EQ(GetLibraryItemReadCount(), before + 3);
}

TEST_F(ReferencePreloaderTest, WhatIsClearedIsNotRead)
{
    CReferencePreloader preloader;
    const uint64_t before = GetLibraryItemReadCount();
    preloader.Add(m_Root);
    preloader.Clear();
    EXPECT_TRUE(preloader.IsDone());
    EXPECT_FALSE(preloader.Step());
    EXPECT_EQ(GetLibraryItemReadCount(), before);
}

// A reference to an item the library no longer holds reads nothing and
// ends no walk.
TEST_F(ReferencePreloaderTest, AReferenceBeyondTheLibraryIsPassedOver)
{
    m_Root.m_First = 99;
    CReferencePreloader preloader;
    preloader.Add(m_Root);
    preloader.Finish();
    EXPECT_TRUE(IsRead("Alpha"));
    EXPECT_TRUE(IsRead("Beta"));
}

} // namespace
