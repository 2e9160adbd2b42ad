/*
 * Exercises the reflection layer: how class descriptions get their versions, properties and
 * display names, how the registry finds, replaces and creates classes, and how objects are copied,
 * described and visited. Tests about registry behaviour mostly use bare descriptions from
 * MakeClassInfo, and tests about objects use the small classes declared here by macro. The
 * registry is shared by the tests of one process, so a description left in it stays there for
 * later tests, while a refused or replaced one is deleted by the test that made it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/file_sink.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/memory/dynamic_array.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/object/object.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/string_property.h"
#include "engine/object/reference_visitor.h"
#include "game/playfield/effects/particle_generator.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/playfield/brick_data.h"

namespace
{
// Lets a hand-made description go through property registration without gaining any property of
// its own.
void NoProperties(CClassInfo*)
{
}

// A descriptor made by hand, outside any class, for registry behaviour.
CClassInfo* MakeClassInfo(const char* name, float version, CClassInfo* parent = nullptr,
                          RegisterPropertiesFunction registerProperties = &NoProperties)
{
    // The constructor hands the new description back through &info, which is why the result of the
    // new expression is not kept. The caller has to delete it unless it stays in the registry.
    CClassInfo* info = nullptr;
    new CClassInfo(&info, name, version, parent, 8, true, nullptr, nullptr, nullptr, registerProperties);
    return info;
}
}

class CTestBase : public CObject
{
    VP_DECLARE_CLASS(CTestBase)
public:
    // Each level of the hierarchy passes its own static description, and the destructor passes the
    // same one, so what is set up under a description is torn down under it too.
    CTestBase() { ConstructProperties(SGetClassInfo()); }
    ~CTestBase() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    // Has no initializer, unlike the numbers above. It is usable only once the StringProperty
    // registered for it has set it.
    char* m_pLabel;
};

VP_IMPLEMENT_CLASS(CTestBase, CObject, 1.0f)

void CTestBase::RegisterProperties(CClassInfo* classInfo)
{
    // The part before the slash becomes the property's group and the rest its name, so this one is
    // found as "Width" in group "Size".
    classInfo->AddProperty(new IntProperty("Size/Width", VP_MEMBER(m_Width), EDITOR_EDITABLE, 4, nullptr, 0, 0));
    // Hidden on purpose: the description test needs a property between Width and Label that is not
    // shown.
    classInfo->AddProperty(new IntProperty("Size/Height", VP_MEMBER(m_Height), EDITOR_HIDDEN, 3, nullptr, 0, 0));
    // Applies to the property added last, so it has to follow Height directly. The legacy name
    // collides with the real Width, which lets the lookup test show that a current name wins over
    // a legacy one.
    classInfo->GetLastProperty()->SetLegacyName("Width");
    classInfo->AddProperty(new StringProperty("Label", VP_MEMBER(m_pLabel), EDITOR_EDITABLE, "plain", nullptr));
}

class CTestSiblingA : public CTestBase
{
    VP_DECLARE_CLASS(CTestSiblingA)
public:
    CTestSiblingA() { ConstructProperties(SGetClassInfo()); }
    ~CTestSiblingA() override { DestroyProperties(SGetClassInfo()); }

    // Sits at property index 4, the same place as m_pPears in the sibling class but with another
    // type. A copy between the siblings that went by index alone would mix a number with a string
    // pointer.
    int32_t m_Apples = 0;
};

VP_IMPLEMENT_CLASS(CTestSiblingA, CTestBase, 1.0f)

void CTestSiblingA::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Apples", VP_MEMBER(m_Apples), EDITOR_EDITABLE, 1, nullptr, 0, 0));
}

class CTestSiblingB : public CTestBase
{
    VP_DECLARE_CLASS(CTestSiblingB)
public:
    CTestSiblingB() { ConstructProperties(SGetClassInfo()); }
    ~CTestSiblingB() override { DestroyProperties(SGetClassInfo()); }

    char* m_pPears;
};

VP_IMPLEMENT_CLASS(CTestSiblingB, CTestBase, 1.0f)

void CTestSiblingB::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new StringProperty("Pears", VP_MEMBER(m_pPears), EDITOR_EDITABLE, "ripe", nullptr));
}

class CTestAbstractShape : public CObject
{
    VP_DECLARE_CLASS(CTestAbstractShape)
};

VP_IMPLEMENT_ABSTRACT_CLASS(CTestAbstractShape, CObject, 1.0f)

void CTestAbstractShape::RegisterProperties(CClassInfo*)
{
}

// A class that names a non-reflected polymorphic base first, so its CObject
// part does not start the object.
class CTestNoisyBase
{
public:
    // The virtual destructor makes this base polymorphic, so as the first base it takes the start
    // of the object and pushes CObject behind it.
    virtual ~CTestNoisyBase() = default;
    int32_t m_Noise = 0;
};

// Registered like any other class although it cannot be created, so a test that creates every
// registered class has to skip it by name.
class CTestBadLayout : public CTestNoisyBase, public CObject
{
    VP_DECLARE_CLASS(CTestBadLayout)
};

VP_IMPLEMENT_CLASS(CTestBadLayout, CObject, 1.0f)

void CTestBadLayout::RegisterProperties(CClassInfo*)
{
}

// Four-lane tables want their cache line to themselves.
class CTestAlignedTable : public CObject
{
    VP_DECLARE_CLASS(CTestAlignedTable)
public:
    CTestAlignedTable() { ConstructProperties(SGetClassInfo()); }
    ~CTestAlignedTable() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_Lanes = 4;
    // Aligning one member raises the alignment of the whole class to 64 and rounds its size up to
    // a multiple of 64. That is what keeps every element of an array aligned, not just the first.
    alignas(64) float m_Table[16] = {};
};

VP_IMPLEMENT_CLASS(CTestAlignedTable, CObject, 1.0f)

void CTestAlignedTable::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Lanes", VP_MEMBER(m_Lanes), EDITOR_EDITABLE, 4, nullptr, 0, 0));
}

TEST(ClassVersions, FollowDeclaredPlusSevenPerPropertyPlusThreeTimesParent)
{
    // CObject has one property, "Dynamic Properties", which gives 7. CTestBase declares 1 and adds
    // three: 1 + 7 * 3 + 3 * 7 = 43. CTestSiblingA adds one: 1 + 7 + 3 * 43 = 137. Inherited
    // properties count only through the parent's version.
    EXPECT_EQ(7.0f, CObject::SGetClassInfo()->GetVersion());
    EXPECT_EQ(43.0f, CTestBase::SGetClassInfo()->GetVersion());
    EXPECT_EQ(1.0f + 7.0f + 3.0f * 43.0f, CTestSiblingA::SGetClassInfo()->GetVersion());
}

TEST(ClassInfo, InheritsParentPropertiesAsClonesFirst)
{
    const CClassInfo* base = CTestBase::SGetClassInfo();
    const CClassInfo* derived = CTestSiblingA::SGetClassInfo();
    // The layout is Dynamic Properties from CObject at 0, Width, Height and Label from CTestBase
    // at 1 to 3, and Apples at 4. Other tests in this file rely on these indexes.
    ASSERT_EQ(5u, derived->GetPropertyCount());
    EXPECT_EQ(4u, derived->GetInheritedCount());
    EXPECT_STREQ("Dynamic Properties", derived->GetProperty(0)->GetName());
    for (uint32_t i = 0; i < base->GetPropertyCount(); i++)
    {
        // The pointers must differ while the names agree: a derived class holds its own copy of
        // each inherited property.
        EXPECT_NE(base->GetProperty(i), derived->GetProperty(i));
        EXPECT_STREQ(base->GetProperty(i)->GetName(), derived->GetProperty(i)->GetName());
    }
    EXPECT_STREQ("Apples", derived->GetProperty(4)->GetName());
    EXPECT_STREQ("Size", derived->GetProperty(1)->GetGroup().GetText());
}

TEST(ClassRegistry, HigherVersionReplacesEqualOrLowerIsRefused)
{
    CClassRegistry& registry = GetClassRegistry();
    CClassInfo* first = MakeClassInfo("CVersionedThing", 1.0f);
    ASSERT_TRUE(registry.Add(first));
    CClassInfo* second = MakeClassInfo("CVersionedThing", 2.0f);
    // Replacing takes the old description out of the registry without deleting it; the test still
    // compares its address below and frees it at the end.
    EXPECT_TRUE(registry.Add(second));
    EXPECT_EQ(second, registry.Find("CVersionedThing"));
    EXPECT_EQ(-1, registry.IndexOf(first));

    CClassInfo* older = MakeClassInfo("CVersionedThing", 1.0f);
    // Differs from the registered name only in case, so this refusal also shows that names are
    // compared without regard to case.
    CClassInfo* same = MakeClassInfo("cversionedthing", 2.0f);
    EXPECT_FALSE(registry.Add(older));
    EXPECT_FALSE(registry.Add(same));
    EXPECT_EQ(second, registry.Find("CVersionedThing"));
    // The replaced description and the two refused ones are the test's to free. The second one is
    // still registered and must stay alive.
    delete first;
    delete older;
    delete same;
}

TEST(ClassRegistry, FindsWithoutPrefixAndByOldNames)
{
    CClassRegistry& registry = GetClassRegistry();
    // A name asked for without its leading C still finds the class, and case does not matter with
    // or without it.
    EXPECT_EQ(CTestBase::SGetClassInfo(), registry.Find("TestBase"));
    EXPECT_EQ(CTestBase::SGetClassInfo(), registry.Find("ctestbase"));

    CClassInfo* bare = MakeClassInfo("Widget", 1.0f);
    ASSERT_TRUE(registry.Add(bare));
    EXPECT_EQ(bare, registry.Find("Widget"));
    // The prefix works in one direction only: "TestBase" finds CTestBase, but "CWidget" does not
    // find a class registered as plain "Widget".
    EXPECT_EQ(nullptr, registry.Find("CWidget"));

    // The leading C counts as a prefix here even though a lower-case letter follows it.
    CClassInfo* lower = MakeClassInfo("CcamelThing", 1.0f);
    ASSERT_TRUE(registry.Add(lower));
    EXPECT_EQ(lower, registry.Find("camelThing"));

    CClassInfo* early = MakeClassInfo("CEarlyHolder", 1.0f);
    CClassInfo* late = MakeClassInfo("CLateHolder", 1.0f);
    // Two classes may claim the same old name. The lookup then answers with the one added later.
    early->AddOldName("CSharedOldName");
    late->AddOldName("CSharedOldName");
    ASSERT_TRUE(registry.Add(early));
    ASSERT_TRUE(registry.Add(late));
    // Starts at a value that is neither a valid index nor the -1 of a failed lookup, so an index
    // left unwritten would be noticed.
    int32_t index = -2;
    EXPECT_EQ(late, registry.Find("CSharedOldName", &index));
    EXPECT_EQ(registry.IndexOf(late), index);
    EXPECT_EQ(nullptr, registry.Find("CNothingByThisName", &index));
    EXPECT_EQ(-1, index);
}

TEST(ClassRegistry, ClassNamedLikeAnothersOldNameIsAClassOfItsOwn)
{
    CClassRegistry& registry = GetClassRegistry();
    CClassInfo* renamed = MakeClassInfo("CRenamedWall", 5.0f);
    renamed->AddOldName("CPlainWall");
    ASSERT_TRUE(registry.Add(renamed));
    // Its version is below that of CRenamedWall, which claims this name as an old one. Were the
    // two weighed against each other as one class, the lower version would be refused; old names
    // therefore take no part in that comparison.
    CClassInfo* plain = MakeClassInfo("CPlainWall", 1.0f);
    EXPECT_TRUE(registry.Add(plain));
    // The current name of one class wins over the same old name of another.
    EXPECT_EQ(plain, registry.Find("CPlainWall"));
    EXPECT_EQ(renamed, registry.Find("CRenamedWall"));
}

TEST(ClassRegistry, SortedRegistryStillFindsEveryClass)
{
    CClassRegistry& registry = GetClassRegistry();
    registry.Sort();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        CClassInfo* info = registry.GetAt(i);
        EXPECT_EQ(info, registry.Find(info->GetClassName())) << info->GetClassName();
        if (i > 0)
        {
            // Strictly less, so the check also shows that no two registered classes have equal
            // names.
            EXPECT_LT(CompareItemNames(registry.GetAt(i - 1)->GetClassName(), info->GetClassName()), 0);
        }
    }
    EXPECT_EQ(CTestBase::SGetClassInfo(), registry.Find("TestBase"));
    // An index equal to the count is answered with null.
    EXPECT_EQ(nullptr, registry.GetAt(registry.GetCount()));
}

// Names are found through an index, which must follow the items wherever
// sorting, adding and removing move them.
TEST(ClassRegistry, EveryClassIsFoundAtItsIndexAfterSortingAddingAndRemoving)
{
    CClassRegistry& registry = GetClassRegistry();
    // A failed ASSERT inside the lambda leaves only the lambda, so the test goes on with its next
    // step; the step text tells which pass failed.
    const auto expectEveryClassAtItsIndex = [&](const char* step) {
        for (uint32_t i = 0; i < registry.GetCount(); i++)
        {
            int32_t index = -2;
            ASSERT_EQ(registry.GetAt(i), registry.Find(registry.GetAt(i)->GetClassName(), &index)) << step;
            ASSERT_EQ(static_cast<int32_t>(i), index) << step << " " << registry.GetAt(i)->GetClassName();
        }
    };
    registry.Sort();
    expectEveryClassAtItsIndex("sorted");
    CClassInfo* added = MakeClassInfo("CAddedAfterSorting", 1.0f);
    added->AddOldName("CAddedBeforeRenaming");
    ASSERT_TRUE(registry.Add(added));
    expectEveryClassAtItsIndex("added");
    // Old names can be asked for without their leading C as well.
    EXPECT_EQ(added, registry.Find("AddedBeforeRenaming"));

    CClassInfo* first = registry.GetAt(0);
    // RemoveAt takes the description out but does not delete it, so it can still give its name and
    // be added again below.
    registry.RemoveAt(0);
    expectEveryClassAtItsIndex("removed");
    EXPECT_EQ(nullptr, registry.Find(first->GetClassName()));
    ASSERT_TRUE(registry.Add(first));
    expectEveryClassAtItsIndex("added again");
    registry.Sort();
    expectEveryClassAtItsIndex("sorted again");
    EXPECT_EQ(added, registry.Find("caddedbeforerenaming"));
}

TEST(ClassRegistry, ClassesOfSourcesNoTestMentionsAreRegistered)
{
    // A class is registered from its own source file. A linker may leave out a library's object
    // file that nothing refers to, and its class would then be absent from the registry; finding
    // this one shows that such files are linked in.
    const CClassInfo* receiverClass = GetClassRegistry().Find("CClassThatCanNotBeConstructedOrDerivedFrom");
    ASSERT_NE(nullptr, receiverClass);
    EXPECT_TRUE(receiverClass->IsAbstract());
    EXPECT_NE(nullptr, GetClassRegistry().Find("CObject"));
}

TEST(ClassRegistry, CreatingUnknownOrAbstractClassIsFatal)
{
    // EXPECT_EXIT runs the statement in a child process, so the fatal exit with code 255 does not
    // end the test program.
    EXPECT_EXIT(GetClassRegistry().CreateByName("CNoSuchClassAnywhere"), ::testing::ExitedWithCode(255),
                "FATAL ERROR!.*there is no class with that name");
    EXPECT_EXIT(GetClassRegistry().CreateByName("CTestAbstractShape"), ::testing::ExitedWithCode(255),
                "FATAL ERROR!.*Abstract Base Class");
}

TEST(ClassRegistry, CreatesConcreteClassesByName)
{
    std::unique_ptr<CObject> object(GetClassRegistry().CreateByName("TestSiblingA"));
    ASSERT_NE(nullptr, object);
    // Compares the description itself, so an object of the parent class or of a sibling would not
    // pass.
    EXPECT_EQ(CTestSiblingA::SGetClassInfo(), object->GetClassInfo());
}

TEST(ClassRegistry, ClassesAlignedBeyondTheHeapAreCreatedAligned)
{
    // Several at once, so that they cannot all land on one lucky address.
    std::vector<std::unique_ptr<CObject>> objects;
    for (int i = 0; i < 16; i++)
    {
        objects.emplace_back(GetClassRegistry().CreateByName("CTestAlignedTable"));
        const auto* table = static_cast<const CTestAlignedTable*>(objects.back().get());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(table) % 64, 0u) << i;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(table->m_Table) % 64, 0u) << i;
        EXPECT_EQ(table->m_Lanes, 4);
    }
    // One allocation holds all three elements, so only a correct element size keeps the second and
    // third on a 64-byte boundary.
    CObject* array = CTestAlignedTable::SGetClassInfo()->CreateObjectArray(3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(static_cast<CTestAlignedTable*>(array) + i) % 64, 0u) << i;
    // An array made by CreateObjectArray is given back through the description that made it, not
    // with delete.
    CTestAlignedTable::SGetClassInfo()->DestroyObjectArray(array);
}

TEST(ClassRegistry, ListsCreatableClassesDerivedFromBase)
{
    CDynamicArray<CClassInfo*> classes;
    ListCreatableClasses(CTestBase::SGetClassInfo(), classes);
    // The base itself is listed along with its two derived classes, hence three.
    ASSERT_EQ(3u, classes.GetCount());
    for (CClassInfo* info : classes)
        EXPECT_TRUE(info->IsKindOf(CTestBase::SGetClassInfo()));
}

TEST(ClassInfo, ObjectWhoseReflectedBaseIsNotFirstIsRefused)
{
    // The CObject part lies behind CTestNoisyBase, so a CObject pointer would not point to the
    // start of the object. Creating one ends the program with a report naming the class.
    EXPECT_EXIT(CTestBadLayout::SGetClassInfo()->CreateObject(), ::testing::ExitedWithCode(255),
                "Programming BUG.*CTestBadLayout");
}

TEST(ClassInfo, DisplayNamesSpellOutTheClassName)
{
    struct Case
    {
        const char* className;
        const char* wordToRemove;
        const char* displayName;
    };
    // The leading C goes only if a capital follows, so "Cursor" keeps it. Each later capital
    // starts a new word, which splits "UI" into "U I". The word to remove is dropped from the
    // front or the end, and is given as spelled out, with spaces. It stays if nothing else would
    // remain: "CAction" without "Action" is still "Action".
    const Case cases[] = {
        {"CBrickStyleSheetBallDeflector", nullptr, "Brick Style Sheet Ball Deflector"},
        {"CUILayout", nullptr, "U I Layout"},
        {"CActionPlaySound", "Action", "Play Sound"},
        {"CPlaySoundAction", "Action", "Play Sound"},
        {"Cursor", nullptr, "Cursor"},
        {"CAction", "Action", "Action"},
        {"CBrickPlugInMoveBetweenPoints", "Brick Plug In", "Move Between Points"},
        {"CBrickPlugIn", "Brick Plug In", "Brick Plug In"},
    };
    for (const Case& c : cases)
    {
        CClassInfo* info = MakeClassInfo(c.className, 1.0f);
        CString displayName;
        info->GetDisplayName(displayName, c.wordToRemove);
        EXPECT_STREQ(c.displayName, displayName.GetText()) << c.className;
        delete info;
    }
    CClassInfo* named = MakeClassInfo("CNamedByHand", 1.0f);
    // A name set by hand is returned as it is, without being split at its capitals.
    named->SetDisplayName("HandMade Name");
    CString displayName;
    named->GetDisplayName(displayName);
    EXPECT_STREQ("HandMade Name", displayName.GetText());
    EXPECT_STREQ("Object", CObject::SGetClassInfo()->GetNameWithoutPrefix());
    delete named;
}

TEST(ClassInfo, FindsPropertiesByNameThenByLegacyName)
{
    const CClassInfo* info = CTestBase::SGetClassInfo();
    int32_t index = -2;
    // Asked for in lower case: property names are matched without regard to case.
    EXPECT_EQ(info->GetProperty(3), info->FindProperty("label", &index));
    EXPECT_EQ(3, index);
    // "Width" is Height's legacy name, but Width itself exists.
    EXPECT_EQ(info->GetProperty(1), info->FindProperty("Width", &index));
    EXPECT_EQ(info->GetProperty(2), info->FindProperty("Height"));
    // An unknown name gives null and also sets the index to -1, replacing the 3 or 1 of an earlier
    // lookup.
    EXPECT_EQ(nullptr, info->FindProperty("Depth", &index));
    EXPECT_EQ(-1, index);

    // Inherited properties keep their places in a derived class, and the current name still wins
    // over the legacy name there.
    const CClassInfo* sibling = CTestSiblingB::SGetClassInfo();
    EXPECT_EQ(sibling->GetProperty(4), sibling->FindProperty("Pears"));
    EXPECT_EQ(sibling->GetProperty(1), sibling->FindProperty("Width"));
}

TEST(ClassInfo, DynamicPropertiesReachEveryDescendantWhenEverAttached)
{
    CClassInfo* parent = MakeClassInfo("CDynamicParent", 1.0f);
    CClassInfo* early = MakeClassInfo("CDynamicEarlyChild", 1.0f, parent);
    IntProperty* property = new IntProperty("Bonus", DynamicValueMember<int32_t>(), EDITOR_EDITABLE, 9, nullptr, 0, 0);
    // Attached after one child was made and before the other. The early child has to be reached
    // through its existing link to the parent, and the late one has to pick the property up when
    // it is made.
    AttachDynamicProperty attach(property, parent, 1, "Extra points");
    CClassInfo* late = MakeClassInfo("CDynamicLateChild", 1.0f, parent);

    EXPECT_TRUE(property->IsDynamic());
    EXPECT_STREQ("Extra points", property->GetHelpText().GetText());
    for (CClassInfo* info : {parent, early, late})
    {
        CDynamicPropertyTable* table = info->GetDynamicPropertyTable();
        ASSERT_EQ(1u, table->GetEntryCount()) << info->GetClassName();
        // Each table holds the very same property object, unlike ordinary properties, which a
        // derived class clones.
        EXPECT_EQ(property, table->FindByName("bonus"));
        EXPECT_EQ(1, table->GetFlags(0));
    }
    EXPECT_EQ(property, GetGlobalDynamicPropertyTable().FindByName("Bonus"));
    // Children are deleted before the parent they were made from.
    delete late;
    delete early;
    delete parent;
}

TEST(ClassInfo, IgnoredPropertyNamesAreInherited)
{
    CClassInfo* parent = MakeClassInfo("CIgnoringParent", 1.0f);
    // Set before the child is made; the test settles nothing about names added to a parent later.
    parent->AddIgnoredPropertyName("Loss Less");
    CClassInfo* child = MakeClassInfo("CIgnoringChild", 1.0f, parent);
    child->AddIgnoredPropertyName("JPEG Quality");
    EXPECT_TRUE(child->IsIgnoredPropertyName("loss less"));
    EXPECT_TRUE(child->IsIgnoredPropertyName("JPEG Quality"));
    // Names pass from parent to child, not back up.
    EXPECT_FALSE(parent->IsIgnoredPropertyName("JPEG Quality"));
    delete child;
    delete parent;
}

class EveryRegisteredClass : public ArchiveTestFolder
{
};

TEST_F(EveryRegisteredClass, LivesCleanly)
{
    // Fonts default to the data folder's "!default.ttf", which must exist;
    // brick style sheets name their default sequences, sound and particle
    // generator.
    GetFontFileList().Add("Resources/Fonts/!default.ttf", FileInformation{});
    ScopedBrickData bricks(m_Folder.Path());
    // The ball plug-ins' small-ball picture defaults to "Small Ball".
    GetSequenceList().AddItemWithObject(new CSequence, "Small Ball");
    // The brick-laying machines find their pictures and burst by name.
    for (const char* part : {"Brick Layer/Left Gears", "Brick Layer/Right Gears", "Brick Layer/Bar",
                             "Brick Layer/Carriage"})
        GetSequenceList().AddItemWithObject(new CSequence, part);
    GetParticleGeneratorList().AddItemWithObject(new CParticleGeneratorInfo, "brick layer");
    CClassRegistry& registry = GetClassRegistry();
    uint32_t created = 0;
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        const CClassInfo* info = registry.GetAt(i);
        // Abstract classes cannot be created, and creating CTestBadLayout would end the whole
        // program with its report.
        if (info->IsAbstract() || info == CTestBadLayout::SGetClassInfo())
            continue;
        std::unique_ptr<CObject> object(info->CreateObject());
        ASSERT_NE(nullptr, object) << info->GetClassName();
        object->SetDefaults();
        EXPECT_TRUE(object->AllPropertiesDefault()) << info->GetClassName();
        // The new object gets no SetDefaults or CopyFrom here, yet it must already equal the one
        // that has its defaults.
        std::unique_ptr<CObject> copy(object->CreateSameClass());
        EXPECT_TRUE(copy->AllPropertiesEqual(*object)) << info->GetClassName();
        // No result is checked: the copy onto itself only has to survive for every class, with no
        // value freed before it is read.
        copy->CopyFrom(*copy);

        CObject* array = info->CreateObjectArray(3);
        ASSERT_NE(nullptr, array);
        info->DestroyObjectArray(array);
        created++;
    }
    // Keeps the test from passing on a registry that is empty or nearly so, where the loop would
    // check almost nothing.
    EXPECT_GE(created, 3u);
    // The sequence list and the font list outlive this test, so what it put there is taken out
    // again.
    GetSequenceList().DeleteAllItems();
    ForgetFontFileList();
}

TEST(Objects, CopyBetweenSiblingsTakesTheCommonAncestorAndDefaultsTheRest)
{
    CTestSiblingA apples;
    apples.SetDefaults();
    apples.m_Width = 12;
    apples.m_Apples = 40;
    CTestSiblingB pears;
    pears.SetDefaults();
    // The nearest common ancestor is CTestBase. Width therefore crosses over as 12, while Pears,
    // which the source does not have, takes its default "ripe".
    pears.CopyFrom(apples);
    EXPECT_EQ(12, pears.m_Width);
    EXPECT_STREQ("ripe", pears.m_pPears);

    CTestBase base;
    base.SetDefaults();
    base.CopyFrom(apples);
    EXPECT_EQ(12, base.m_Width);

    // The source is the parent class and has no Apples, so the target's 40 falls back to the
    // default 1 instead of being kept.
    apples.CopyFrom(base);
    EXPECT_EQ(12, apples.m_Width);
    EXPECT_EQ(1, apples.m_Apples);
}

TEST(Objects, CopyOntoItselfKeepsValues)
{
    CTestBase base;
    base.SetDefaults();
    base.m_Width = 3;
    // Set through its property instead of by assigning the pointer, because the string behind
    // m_pLabel is managed by that property. A copy that released the target first would lose this
    // text.
    base.GetClassInfo()->FindProperty("Label")->FromText(&base, "kept", nullptr);
    base.CopyFrom(base);
    EXPECT_EQ(3, base.m_Width);
    EXPECT_STREQ("kept", base.m_pLabel);
}

TEST(Objects, DescriptionNamesClassAndFirstTwoVisibleProperties)
{
    CTestBase base;
    base.SetDefaults();
    CString description;
    // The class's display name and each value are followed by one space. The empty value therefore
    // leaves two spaces before the 4, and the 4 is followed by one.
    base.GetDescription(description, nullptr);
    // "Dynamic Properties" (empty here) is the first shown property, then
    // Width; Height is hidden.
    EXPECT_STREQ("Test Base  4 ", description.GetText());
}

namespace
{
// Counts what VisitReferences reports and remembers the last object, so a test can tell how many
// were met and which one.
class CCountingVisitor : public CReferenceVisitor
{
public:
    void VisitObject(CObject* object) override
    {
        m_pLastObject = object;
        m_Objects++;
    }
    void VisitListReference(int32_t, const Property*, void*) override { m_ListReferences++; }

    CObject* m_pLastObject = nullptr;
    int m_Objects = 0;
    int m_ListReferences = 0;
};
}

TEST(Objects, VisitingMeetsTheObjectItself)
{
    CTestSiblingA apples;
    apples.SetDefaults();
    CCountingVisitor visitor;
    apples.VisitReferences(visitor);
    // CTestSiblingA has only numbers and a string of its own and from CTestBase, so the object
    // itself is the single thing to meet.
    EXPECT_EQ(1, visitor.m_Objects);
    EXPECT_EQ(&apples, visitor.m_pLastObject);
    EXPECT_EQ(0, visitor.m_ListReferences);
}
