/*
 * Checks two ways of having a pointer set to null when the object it points at is destroyed:
 * addresses registered by hand in an array attached to that object, and a weak pointer that
 * registers itself. The array must not leak into saved data, comparisons or copies of its owner.
 * Destruction writes through the registered addresses, so each must stay valid until it is
 * unregistered or the owner is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/properties/compound/pointer_to_be_nulled_array.h"
#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/object_forms.h"

namespace
{
std::unique_ptr<CTestStats> NewStats()
{
    std::unique_ptr<CTestStats> stats(new CTestStats());
    stats->SetDefaults();
    return stats;
}

// An object without the array counts as having no registrations.
uint32_t RegistrationsOf(const CObject& owner)
{
    const CObject* array = CPointerToBeNulledArray::GetOwnerProperty().GetValue(&owner);
    return array != nullptr ? static_cast<const CPointerToBeNulledArray*>(array)->GetCount() : 0;
}
}

TEST(CPointerToBeNulledArray, DestroyingTheOwnerNullsWhatIsStillRegistered)
{
    std::unique_ptr<CTestStats> owner = NewStats();
    CTestStats* twice = owner.get();
    CTestStats* unregistered = owner.get();
    CObject* other = owner.get();
    CPointerToBeNulledArray::Register(owner.get(), &twice);
    CPointerToBeNulledArray::Register(owner.get(), &twice);
    CPointerToBeNulledArray::Register(owner.get(), &unregistered);
    CPointerToBeNulledArray::Register(owner.get(), &other);
    // Registrations are counted, not merged: this removes one of the two for the same address, and
    // the one left is enough to null the pointer. Four entries less two leave 2.
    CPointerToBeNulledArray::Unregister(owner.get(), &twice);
    CPointerToBeNulledArray::Unregister(owner.get(), &unregistered);
    EXPECT_EQ(RegistrationsOf(*owner), 2u);

    owner.reset();
    EXPECT_EQ(twice, nullptr);
    EXPECT_EQ(other, nullptr);
    // The unregistered pointer keeps its old address. It may be compared with null here but no
    // longer followed.
    EXPECT_NE(unregistered, nullptr);
}

TEST(CPointerToBeNulledArray, UnregisteringWhatWasNeverRegisteredDoesNothing)
{
    std::unique_ptr<CTestStats> owner = NewStats();
    CTestStats* pointer = owner.get();
    CPointerToBeNulledArray::Unregister(owner.get(), &pointer);
    // Unregistering must not create the array as a side effect.
    EXPECT_EQ(owner->GetDynamicValues(), nullptr);
    CPointerToBeNulledArray::Register(owner.get(), &pointer);
    CTestStats* stranger = nullptr;
    CPointerToBeNulledArray::Unregister(owner.get(), &stranger);
    EXPECT_EQ(RegistrationsOf(*owner), 1u);
    // The local pointer is destroyed before the owner, so its address has to be withdrawn first;
    // the owner would otherwise write to a variable that no longer exists.
    CPointerToBeNulledArray::Unregister(owner.get(), &pointer);
}

TEST(CPointerToBeNulledArray, AWatchedObjectSavesComparesAndCopiesAsAnUnwatchedOne)
{
    std::unique_ptr<CTestStats> watched = NewStats();
    std::unique_ptr<CTestStats> plain = NewStats();
    CTestStats* watcher = watched.get();
    CPointerToBeNulledArray::Register(watched.get(), &watcher);

    EXPECT_EQ(ObjectText(watched.get()), ObjectText(plain.get()));
    EXPECT_EQ(ObjectBinary(watched.get()), ObjectBinary(plain.get()));
    EXPECT_TRUE(watched->AllPropertiesEqual(*plain));
    EXPECT_TRUE(plain->AllPropertiesEqual(*watched));

    // Copies carry no registrations, and copying onto or defaulting the
    // watched object keeps its own.
    std::unique_ptr<CObject> copy(watched->CreateSameClass());
    EXPECT_EQ(RegistrationsOf(*copy), 0u);
    watched->CopyFrom(*plain);
    watched->SetDefaults();
    ASSERT_TRUE(ReadObjectText(watched.get(), ObjectText(plain.get())));
    ASSERT_TRUE(ReadObjectBinary(watched.get(), ObjectBinary(plain.get())));
    EXPECT_EQ(RegistrationsOf(*watched), 1u);
    EXPECT_EQ(watcher, watched.get());

    watched.reset();
    EXPECT_EQ(watcher, nullptr);
}

TEST(CPointerToBeNulledArray, ACommentBesideTheRegistrationsIsWrittenAlone)
{
    // The comment is a dynamic value as well, so the object already has some before the array
    // joins them. The written count must stay 1.
    std::unique_ptr<CObject> commented = ObjectFromText(
        "CTestStats\r\n{\r\n\tDynamic Properties=1\r\n\t{\r\n\t\tComment=Watched\r\n\t}\r\n}\r\n");
    ASSERT_NE(commented, nullptr);
    CTestStats* commentWatcher = static_cast<CTestStats*>(commented.get());
    CPointerToBeNulledArray::Register(commented.get(), &commentWatcher);
    EXPECT_EQ(ObjectText(commented.get()),
              "CTestStats\r\n{\r\n\tDynamic Properties=1\r\n\t{\r\n\t\tComment=Watched\r\n\t}\r\n\tBricks "
              "Destroyed=0\r\n\tRings=3\r\n}\r\n");
    commented.reset();
    EXPECT_EQ(commentWatcher, nullptr);
}

TEST(CWeakPointer, FollowsItsTargetAndUnregistersItself)
{
    std::unique_ptr<CTestStats> first = NewStats();
    std::unique_ptr<CTestStats> second = NewStats();
    {
        CWeakPointer<CTestStats> pointer(first.get());
        EXPECT_EQ(RegistrationsOf(*first), 1u);
        // Changing the target withdraws the registration from the old one before the next checks,
        // so destroying the first object later cannot null a pointer that has moved on.
        pointer.Set(second.get());
        EXPECT_EQ(RegistrationsOf(*first), 0u);
        EXPECT_EQ(RegistrationsOf(*second), 1u);
        second.reset();
        EXPECT_EQ(pointer.Get(), nullptr);
        EXPECT_FALSE(pointer);
    }
    {
        // Goes out of scope at once, while its target lives on; the destructor has to take the
        // registration back.
        CWeakPointer<CTestStats> pointer(first.get());
    }
    // A pointer that went first left no address behind to write to.
    EXPECT_EQ(RegistrationsOf(*first), 0u);
}
