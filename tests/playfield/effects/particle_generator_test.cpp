/*
 * Checks the settings of particle generators and the list that finds them by file name. The first
 * tests work on objects in memory: defaults, the cone angle's display form, the sum of weights and
 * a round trip through text. The list tests write small files into the test folder, set the list
 * up from them with ArmList and then read entries. The list is shared by the whole program, so the
 * fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/properties/scalars/float_property.h"
#include "game/playfield/effects/particle_generator.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/object_forms.h"

namespace {

class ParticleGeneratorTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        GetParticleGeneratorList().DeleteAllItems();
    }

    void TearDown() override
    {
        GetParticleGeneratorList().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }

    // Write the files first: the list gets its entries from what the folder holds at the time of
    // this call.
    ParticleGeneratorList& ArmList()
    {
        ParticleGeneratorList& list = GetParticleGeneratorList();
        InitCatalogueLibrary(list, LIBRARY_PARTICLE_GENERATORS);
        return list;
    }
};

TEST_F(ParticleGeneratorTest, DefaultsAreFourParticlesAtThirtyInAFullCircleWithoutTypes)
{
    CParticleGeneratorInfo generator;
    generator.SetDefaults();
    EXPECT_EQ(generator.m_Particles, 4u);
    EXPECT_EQ(generator.m_Velocity, 30.0f);
    EXPECT_EQ(generator.m_ConeAngle, 6.2831855f);
    EXPECT_EQ(generator.GetTypeCount(), 0u);
    EXPECT_EQ(generator.TotalWeight(), 0u);

    // A new type has a weight from the start but sequence 0, so it takes a share of the burst and
    // shows nothing until it is given a sequence.
    CParticleType& type = generator.AddType();
    EXPECT_EQ(type.m_ParticleType, 0);
    EXPECT_EQ(type.m_Weight, 10u);
    EXPECT_EQ(type.m_Unnamed, 0u);
}

TEST_F(ParticleGeneratorTest, ConeAngleIsShownInDegreesAndStoredInRadians)
{
    CParticleGeneratorInfo generator;
    generator.SetDefaults();
    const FloatProperty* cone =
        static_cast<const FloatProperty*>(CParticleGeneratorInfo::SGetClassInfo()->FindProperty("Cone Angle"));
    ASSERT_NE(cone, nullptr);
    // Only the display text is in degrees: 90 x pi / 180 = 1.5707964.
    cone->SetFromDisplayText(&generator, "90");
    EXPECT_EQ(generator.m_ConeAngle, 1.5707964f);
}

TEST_F(ParticleGeneratorTest, WeightsSumWithoutWrapping)
{
    CParticleGeneratorInfo generator;
    generator.SetDefaults();
    generator.AddType().m_Weight = 30;
    generator.AddType().m_Weight = 10;
    EXPECT_EQ(generator.TotalWeight(), 40u);
    generator.AddType().m_Weight = 0xFFFFFFFFu;
    // The sum needs 64 bits: 40 + 4294967295 is 4294967335, while 32 bits would wrap to 39 and
    // upset the shares.
    EXPECT_EQ(generator.TotalWeight(), 40u + 0xFFFFFFFFull);
}

// The unnamed value has no use, but generators carry it and a save must
// not lose it; old files name the type array by its member.
TEST_F(ParticleGeneratorTest, FilesKeepTheUnnamedValueAndReadTheLegacyArrayName)
{
    CParticleGeneratorInfo generator;
    generator.SetDefaults();
    generator.m_Particles = 12;
    CParticleType& type = generator.AddType();
    type.m_Weight = 3;
    type.m_Unnamed = 77;

    const std::string text = ObjectText(&generator);
    std::unique_ptr<CObject> read = ObjectFromText(text);
    ASSERT_NE(read, nullptr);
    const CParticleGeneratorInfo& back = static_cast<const CParticleGeneratorInfo&>(*read);
    EXPECT_EQ(back.m_Particles, 12u);
    ASSERT_EQ(back.GetTypeCount(), 1u);
    EXPECT_EQ(back.GetType(0).m_Weight, 3u);
    EXPECT_EQ(back.GetType(0).m_Unnamed, 77u) << text;
    EXPECT_TRUE(back.AllPropertiesEqual(generator));

    // CreateSameClass copies the contents too, so the unnamed value must survive this way as well
    // as through text.
    std::unique_ptr<CObject> copy(generator.CreateSameClass());
    EXPECT_EQ(static_cast<CParticleGeneratorInfo&>(*copy).GetType(0).m_Unnamed, 77u);

    std::string legacy = text;
    const size_t at = legacy.find("Particle Types");
    // Replacing at npos would throw, so a text without the name has to stop the test here. The 14
    // below is the length of "Particle Types"; nothing else in the text changes.
    ASSERT_NE(at, std::string::npos);
    legacy.replace(at, 14, "m_ParticleTypes");
    std::unique_ptr<CObject> old = ObjectFromText(legacy);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(static_cast<const CParticleGeneratorInfo&>(*old).GetTypeCount(), 1u);
    EXPECT_EQ(static_cast<const CParticleGeneratorInfo&>(*old).GetType(0).m_Unnamed, 77u);
}

TEST_F(ParticleGeneratorTest, ListFindsGeneratorsByFileNameAndReadsEntryZeroPastTheEnd)
{
    m_Folder.WriteFile("Data/Resources/!None.PGen", "CParticleGeneratorInfo\r\n{\r\n\tParticles=0\r\n}\r\n");
    m_Folder.WriteFile("Data/Resources/Sparks/Ball Hit Wall.PGen",
                       "CParticleGeneratorInfo\r\n{\r\n\tParticles=6\r\n\tVelocity=120\r\n}\r\n");
    ParticleGeneratorList& list = ArmList();
    ASSERT_EQ(list.GetCount(), 2u);
    const int32_t wall = list.FindOrFail("Sparks/Ball Hit Wall", -1);
    ASSERT_NE(list.Get(static_cast<uint32_t>(wall)), nullptr);
    EXPECT_EQ(list.Get(static_cast<uint32_t>(wall))->m_Particles, 6u);
    // There are two entries, so this asks for index 5 and gets the very object of entry 0. That
    // entry is None with no particles, so a bad index gives a burst of nothing.
    EXPECT_EQ(list.Get(list.GetCount() + 3), list.Get(0));
    EXPECT_EQ(list.Get(0)->m_Particles, 0u);

    // Starts again with new entries, so that the loaded flags below come from LoadAll and not from
    // the reads above.
    list.DeleteAllItems();
    InitCatalogueLibrary(list, LIBRARY_PARTICLE_GENERATORS);
    list.LoadAll();
    EXPECT_TRUE(list.IsItemLoaded(0));
    EXPECT_TRUE(list.IsItemLoaded(1));
}

TEST_F(ParticleGeneratorTest, AnEmptyListAnswersNull)
{
    ParticleGeneratorList& list = ArmList();
    EXPECT_EQ(list.GetCount(), 0u);
    // With no entries there is no entry 0 to fall back on, so callers of Get must allow for null.
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Get(5), nullptr);
}

} // namespace
