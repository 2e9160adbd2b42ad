/*
 * Checks how the playfield chooses and drops power-up capsules. The fixture fills the library with
 * four plain kinds, makes a one-round set current and builds a playfield on it; a test then
 * changes the chances in m_Round, which the playfield reads at each spawn. Spawning with kind 0
 * asks for a random pick, and Drops repeats that and counts the results by kind. The random
 * generator is seeded alike for each test, so the counts are repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/maths/random_r250.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/playfield/test_round_set.h"

namespace {

// Power-up kinds "!None" (0), "Fire" (1, a level breaker), "Extra Ball" (2)
// and "Multi" (3), and a playfield playing one round whose chances each
// test sets.
class PowerUpSpawn : public testing::Test
{
protected:
    // These are library indexes and also positions in m_PowerUpChances, so they must follow the
    // order in which SetUp adds the names.
    enum
    {
        NONE = 0,
        FIRE = 1,
        EXTRA_BALL = 2,
        MULTI = 3
    };

    void SetUp() override
    {
        CResourceLibrary<CPowerUpBase>& library = GetPowerUpLibrary();
        library.DeleteAllItems();
        for (const char* name : {"!None", "Fire", "Extra Ball", "Multi"})
        {
            CPowerUpBase* kind = new CPowerUpBase;
            kind->m_IsALevelBreaker = std::string(name) == "Fire";
            library.AddItemWithObject(kind, name);
        }
        // Guards the enum: a library that sorted its names would put "Extra Ball" before "Fire",
        // at 1 instead of 2.
        ASSERT_EQ(library.Find("Extra Ball", -1), EXTRA_BALL);
        // The set must be current before the playfield is built. It takes the address of m_Round,
        // so later changes to the chances reach the playfield.
        MakeCurrentTestRoundSet("Test Set")->AddRound(&m_Round);
        m_pPlayfield = std::make_unique<CPlayfield>();
        m_Source.SetPosition(Vector2{120.25f, 80.5f});
        GameRandom().SeedFromTick(2024);
    }

    void TearDown() override
    {
        // The playfield goes first, while the round and kinds it works with still exist.
        m_pPlayfield.reset();
        GetRoundSetLibrary().DeleteAllItems();
        GetPowerUpLibrary().DeleteAllItems();
    }

    // Gives -1 for a sprite that carries no power-up, which keeps it apart from NONE, the count
    // for spawns that gave no capsule.
    static int32_t KindOf(const CSprite* capsule)
    {
        const CPowerUpBase* powerUp = static_cast<CPowerUpBase*>(capsule->FindAI(CPowerUpBase::SGetClassInfo()));
        return powerUp != nullptr ? powerUp->m_LibraryIndex : -1;
    }

    // How often each kind dropped in n spawns, each capsule removed again
    // unless kept.
    std::map<int32_t, int32_t> Drops(int32_t n, bool noLevelBreakers = false,
                                     const CDynamicArray<int32_t>* excluded = nullptr, bool keep = false)
    {
        std::map<int32_t, int32_t> drops;
        for (int32_t i = 0; i < n; i++)
        {
            CGameSprite* capsule = m_pPlayfield->SpawnPowerUp(&m_Source, 0, noLevelBreakers, excluded);
            drops[capsule != nullptr ? KindOf(capsule) : NONE]++;
            // Removing each capsule keeps one spawn from influencing the next, as a falling extra
            // ball would.
            if (!keep)
                m_pPlayfield->m_pFallingPowerUps->DeleteAll();
        }
        return drops;
    }

    CBrickLayout m_Round;
    std::unique_ptr<CPlayfield> m_pPlayfield;
    CSprite m_Source;
};

TEST_F(PowerUpSpawn, ACapsuleFallsFromTheSourceCarryingACopyOfItsKind)
{
    CGameSprite* capsule = m_pPlayfield->SpawnPowerUp(&m_Source, MULTI, false, nullptr);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFallingPowerUps->GetHead(), capsule);
    EXPECT_EQ(capsule->m_Position.x, 120.25f);
    EXPECT_EQ(capsule->m_Position.y, 80.5f);
    EXPECT_EQ(capsule->m_DrawnPosition.x, m_Source.m_DrawnPosition.x);
    EXPECT_EQ(capsule->m_DrawnPosition.y, m_Source.m_DrawnPosition.y);
    const CSpriteAI* carried = capsule->FindAI(CPowerUpBase::SGetClassInfo());
    ASSERT_NE(carried, nullptr);
    // The capsule carries its own object, so changing or deleting it leaves the library item
    // alone.
    EXPECT_NE(carried, GetPowerUpLibrary().GetItemObject(MULTI));
    EXPECT_EQ(KindOf(capsule), MULTI);
    EXPECT_EQ(capsule->m_Damping, 1.0f);

    // Index 9 lies beyond the four kinds: no capsule is returned and the list still holds only the
    // first.
    EXPECT_EQ(m_pPlayfield->SpawnPowerUp(&m_Source, 9, false, nullptr), nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFallingPowerUps->Count(), 1);
}

TEST_F(PowerUpSpawn, KindsArePickedByTheRoundsChances)
{
    // The 50 on entry 0 does not count towards the total, so Multi has all of the weight of 7.
    m_Round.m_PowerUpChances = {50, 0, 0, 7};
    EXPECT_EQ(m_Round.TotalPowerUpWeight(), 7u);
    EXPECT_EQ(Drops(30), (std::map<int32_t, int32_t>{{MULTI, 30}}));

    // The weights lie end to end, again without entry 0: rolls 0 to 9 give Fire, 10 to 39 give
    // Multi, and 40, the total itself, is past the end and gives none.
    m_Round.m_PowerUpChances = {50, 10, 0, 30};
    EXPECT_EQ(m_Round.PickPowerUp(0), FIRE);
    EXPECT_EQ(m_Round.PickPowerUp(9), FIRE);
    EXPECT_EQ(m_Round.PickPowerUp(10), MULTI);
    EXPECT_EQ(m_Round.PickPowerUp(39), MULTI);
    EXPECT_EQ(m_Round.PickPowerUp(40), NONE);
}

TEST_F(PowerUpSpawn, LevelBreakersAndExcludedKindsAreRefused)
{
    m_Round.m_PowerUpChances = {0, 1, 0, 1};
    // With equal chances both kinds must turn up here, or the later runs with a single kind would
    // prove nothing about refusal.
    const std::map<int32_t, int32_t> free = Drops(40);
    EXPECT_GT(free.at(FIRE), 0);
    EXPECT_GT(free.at(MULTI), 0);
    EXPECT_EQ(Drops(40, true), (std::map<int32_t, int32_t>{{MULTI, 40}}));
    CDynamicArray<int32_t> excluded;
    excluded.Add(MULTI);
    EXPECT_EQ(Drops(40, false, &excluded), (std::map<int32_t, int32_t>{{FIRE, 40}}));
}

// With a conditional chance set, extra balls are held back at 3 balls in reserve and allowed at 2,
// unless one is already falling. Refused picks become Multi, so the number of drops stays at 40.
TEST_F(PowerUpSpawn, TheConditionalExtraLifeHoldsBackExtraBalls)
{
    m_Round.m_PowerUpChances = {0, 0, 1, 1};
    m_Round.m_AdditionalChanceOfConditionalExtraLife = 15;

    m_pPlayfield->m_BallsInReserve = 3;
    EXPECT_EQ(Drops(40), (std::map<int32_t, int32_t>{{MULTI, 40}}));

    m_pPlayfield->m_BallsInReserve = 2;
    EXPECT_GT(Drops(40).at(EXTRA_BALL), 0);
    // While one falls, no second one.
    m_pPlayfield->SpawnPowerUp(&m_Source, EXTRA_BALL, false, nullptr);
    // Capsules are kept in this run, since clearing the list after the first spawn would also
    // remove the falling extra ball that the rule looks for.
    const std::map<int32_t, int32_t> whileFalling = Drops(40, false, nullptr, true);
    EXPECT_EQ(whileFalling, (std::map<int32_t, int32_t>{{MULTI, 40}}));

    // Without the conditional chance nothing holds them back.
    m_pPlayfield->m_pFallingPowerUps->DeleteAll();
    m_Round.m_AdditionalChanceOfConditionalExtraLife = 0;
    m_pPlayfield->m_BallsInReserve = 3;
    EXPECT_GT(Drops(40).at(EXTRA_BALL), 0);
}

// Extra Ball is the only kind with a chance and is held back at 3 in reserve, so each new pick is
// refused as well. The spawn must still end, and with a capsule rather than nothing.
TEST_F(PowerUpSpawn, AfterTwentyRefusalsTheLastPickDrops)
{
    m_Round.m_PowerUpChances = {0, 0, 1, 0};
    m_Round.m_AdditionalChanceOfConditionalExtraLife = 15;
    m_pPlayfield->m_BallsInReserve = 3;
    EXPECT_EQ(Drops(5), (std::map<int32_t, int32_t>{{EXTRA_BALL, 5}}));
}

// Entry 0 is no power-up: a round without chances drops nothing at all
// rather than a capsule of it.
TEST_F(PowerUpSpawn, ARoundWithoutChancesDropsNothing)
{
    // Weight on entry 0 alone and an empty list both leave a total of 0, and both must give null
    // without adding to the falling list.
    m_Round.m_PowerUpChances = {40, 0, 0, 0};
    EXPECT_EQ(m_pPlayfield->SpawnPowerUp(&m_Source, 0, false, nullptr), nullptr);
    m_Round.m_PowerUpChances.clear();
    EXPECT_EQ(m_pPlayfield->SpawnPowerUp(&m_Source, 0, false, nullptr), nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFallingPowerUps->Count(), 0);
}

} // namespace
