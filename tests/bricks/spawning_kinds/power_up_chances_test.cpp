/*
 * Checks how a brick layout turns the kinds in the power-up library into drop chances, one number
 * per library entry. Each test fills the shared library through MakeLibrary, sets restrictions on
 * a level and has it compute its chances. The weight of a forbidden kind is shared among the
 * allowed kinds of the same karma, so the numbers depend on the whole library and not on one entry
 * alone. Positions matter throughout: an index listed in a level, an entry of the chances and an
 * item returned by MakeLibrary all follow the order of the kinds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/properties/compound/array_property.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/sprites/sprite.h"

namespace {

// A kind that notes each activation instead of acting.
class CNotingPowerUp : public CPowerUpBase
{
public:
    void Activate(const PowerUpCollectContext& context) override { m_Activations.push_back(context); }

    std::vector<PowerUpCollectContext> m_Activations;
};

struct Kind
{
    const char* name;
    uint32_t weight;
    int32_t karma;
    bool levelBreaker;
};

// The "PowerUp" library of each test, built from its kinds in order.
class PowerUpChances : public testing::Test
{
protected:
    // The library outlives a test, so it is emptied here; otherwise the next test's kinds would
    // start at a later index. The pointers from MakeLibrary must not be used after this.
    void TearDown() override { GetPowerUpLibrary().DeleteAllItems(); }

    // Returns the items in the order they were added, so items[i] is the kind at library index i.
    // The library holds the items from then on and the tests do not delete them.
    static std::vector<CNotingPowerUp*> MakeLibrary(const std::vector<Kind>& kinds)
    {
        std::vector<CNotingPowerUp*> items;
        for (const Kind& kind : kinds)
        {
            CNotingPowerUp* item = new CNotingPowerUp;
            item->m_OccurrenceFrequencyWeighting = kind.weight;
            item->m_KarmaType = kind.karma;
            item->m_IsALevelBreaker = kind.levelBreaker;
            GetPowerUpLibrary().AddItemWithObject(item, kind.name);
            items.push_back(item);
        }
        return items;
    }

    static void List(CBrickLayout& level, const char* property, int32_t index)
    {
        // The property is looked up by its display name and cast without a check, so the name must
        // belong to an array whose elements are int32_t.
        const ArrayProperty* list =
            static_cast<const ArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty(property));
        *static_cast<int32_t*>(list->AppendElement(&level)) = index;
    }

    // The chances as computed, entry 0 first.
    static std::vector<uint32_t> Chances(CBrickLayout& level)
    {
        // Recomputes on every call, so a test can change a flag of the level and ask again.
        level.ComputePowerUpWeights();
        return level.m_PowerUpChances;
    }
};

TEST_F(PowerUpChances, ForbiddenWeightGoesToTheAllowedKindsOfItsKarma)
{
    MakeLibrary({{"!None", 0, POWER_UP_KARMA_NEUTRAL, false},
                 {"A", 10, POWER_UP_KARMA_NEUTRAL, false},
                 {"B", 20, POWER_UP_KARMA_GOOD, true},
                 {"C", 20, POWER_UP_KARMA_GOOD, false}});
    CBrickLayout level;
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 10, 20, 20}));
    level.m_DisallowAllLevelBreakers = true;
    // B is a level breaker, so its 20 moves to C, the other good kind: 20 + 20 = 40. A has another
    // karma and keeps 10, which leaves the total at 50.
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 10, 0, 40}));
    EXPECT_EQ(level.TotalPowerUpWeight(), 50u);
}

TEST_F(PowerUpChances, SharesAreRoundedHalvesToEven)
{
    MakeLibrary({{"!None", 0, POWER_UP_KARMA_NEUTRAL, false},
                 {"A", 1, POWER_UP_KARMA_NEUTRAL, false},
                 {"B", 1, POWER_UP_KARMA_NEUTRAL, false},
                 {"C", 3, POWER_UP_KARMA_NEUTRAL, false}});
    CBrickLayout level;
    // C's weight of 3 is split between A and B, each of which becomes 1 * 5 / 2 = 2.5 and rounds
    // to the even 2. The sum is then 4, not 5, so rounding can change the total.
    List(level, "Disallowed Power-Ups", 3);
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 2, 2, 0}));
}

TEST_F(PowerUpChances, AKarmaWithNothingAllowedGivesNothing)
{
    MakeLibrary({{"!None", 0, POWER_UP_KARMA_NEUTRAL, false}, {"Bomb", 0, POWER_UP_KARMA_BAD, false}});
    CBrickLayout level;
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(level.TotalPowerUpWeight(), 0u);
    // With a total of zero there is nothing to draw from, and the pick falls back to entry 0.
    EXPECT_EQ(level.PickPowerUp(0), 0);
}

TEST_F(PowerUpChances, TheExtraLifeChanceIsAddedAfterTheSharing)
{
    MakeLibrary({{"!None", 0, POWER_UP_KARMA_NEUTRAL, false},
                 {"Fire", 20, POWER_UP_KARMA_GOOD, true},
                 {"Extra Ball", 20, POWER_UP_KARMA_GOOD, false}});
    CBrickLayout level;
    level.m_DisallowAllLevelBreakers = true;
    level.m_AdditionalChanceOfConditionalExtraLife = 15;
    // Extra Ball first takes over Fire's 20 to reach 40, then the 15 is added on top.
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 0, 55}));
}

TEST_F(PowerUpChances, AnExtraLifeChanceWithoutExtraBallIsTheNotFoundReport)
{
    MakeLibrary({{"!None", 0, POWER_UP_KARMA_NEUTRAL, false}, {"Fire", 20, POWER_UP_KARMA_GOOD, false}});
    CBrickLayout level;
    level.m_AdditionalChanceOfConditionalExtraLife = 15;
    // The death test runs the call in a child process, so its exit does not end the test program;
    // the text is matched against what the child writes to stderr.
    EXPECT_EXIT(level.ComputePowerUpWeights(), testing::ExitedWithCode(255), "Extra Ball");
}

TEST_F(PowerUpChances, AOneItemLibraryDropsNothing)
{
    MakeLibrary({{"!None", 50, POWER_UP_KARMA_NEUTRAL, false}});
    CBrickLayout level;
    level.ComputePowerUpWeights();
    // Even a weight of 50 on the sole entry counts for nothing.
    EXPECT_EQ(level.TotalPowerUpWeight(), 0u);
    EXPECT_EQ(level.PickPowerUp(0), 0);
}

TEST_F(PowerUpChances, AutomaticPowerUpsAreGivenQuietlyAndNeverDrop)
{
    const std::vector<CNotingPowerUp*> items = MakeLibrary({{"!None", 0, POWER_UP_KARMA_NEUTRAL, false},
                                                            {"Slow", 10, POWER_UP_KARMA_GOOD, false},
                                                            {"Wide", 10, POWER_UP_KARMA_GOOD, false}});
    CBrickLayout level;
    // Of these three indices only 2 leads to an activation: 0 is the "!None" entry and 7 lies past
    // the end of a library of three.
    for (int32_t index : {2, 0, 7})
        List(level, "Automatic Power Ups", index);
    // Wide is automatic and may not drop, so its 10 goes to Slow, the other good kind.
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 20, 0}));
    CSprite ship;
    level.GiveAutomaticPowerUps(&ship);
    ASSERT_EQ(items[2]->m_Activations.size(), 1u);
    EXPECT_EQ(items[2]->m_Activations[0].pCollector, &ship);
    EXPECT_TRUE(items[2]->m_Activations[0].quiet);
    EXPECT_TRUE(items[0]->m_Activations.empty());
    EXPECT_TRUE(items[1]->m_Activations.empty());
    // Allowed to drop, the automatic kind keeps its own weight.
    level.m_DisallowAutomaticPowerUps = false;
    EXPECT_EQ(Chances(level), (std::vector<uint32_t>{0, 10, 10}));
}

} // namespace
