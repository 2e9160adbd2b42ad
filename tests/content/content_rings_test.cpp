/*
 * Checks the ring game's content through the same libraries the game reads. The fixture first lets
 * its base prepare the content, then fills the brick style, power-up, background and round
 * libraries that the tests search by name. One test follows the coin style's stored indexes to
 * their sequences and sounds, and the other walks a round's bricks and tallies them against the
 * ring count that the player's records use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/graphics/sequences/sequence.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/goals/brick_coin.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/records/player_stats.h"
#include "tests/content/generated_content_fixture.h"
#include "tests/support/files/name_bytes.h"

namespace {

// The ring game's generated content, read as the game reads it.
class ContentRings : public GeneratedContentTest
{
protected:
    void SetUp() override
    {
        GeneratedContentTest::SetUp();
        // A fatal assertion only leaves the function it is in, so a failure in the base's SetUp
        // comes back here and has to be caught before the libraries are filled.
        if (HasFatalFailure())
            return;
        InitBrickStyleSheetLibrary();
        InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
        InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
    }

    static const char* SoundName(int32_t index)
    {
        return BytesOf(GetSoundList().GetName(static_cast<uint32_t>(index)));
    }
};

TEST_F(ContentRings, TheCoinStyleShowsItsRingAndSoundsEveryStep)
{
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    const int32_t index = styles.Find("Common/Coin", -1);
    // Index 0 is refused along with the -1 passed for a missing name, while the round lookup in
    // the next test accepts 0.
    ASSERT_GT(index, 0);
    // The cast gives null for an item of another type as well as for a null item, so the one check
    // after it covers both.
    const auto* coin = dynamic_cast<const CBrickStyleSheetCoin*>(styles.GetItemObject(static_cast<uint32_t>(index)));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->m_CoinsPerLevel, CPlayerStatsForRoundSet::kRingsPerRound);
    // The style holds its sequences as list indexes, so each is compared with the index its name
    // has now.
    EXPECT_EQ(coin->m_PrimarySequence, GetSequenceList().Find("Coin", -1));
    EXPECT_EQ(coin->m_PickupSequence, GetSequenceList().Find("Coin Pickup", -1));
    for (int32_t sequence : {coin->m_PrimarySequence, coin->m_PickupSequence})
        EXPECT_GT(GetSequenceList().GetItemObject(static_cast<uint32_t>(sequence))->GetFrameCount(), 1u);
    const struct
    {
        int32_t sound;
        const char* name;
    } sounds[] = {{coin->m_PickupSound, "Rings/Pickup.wav"},
                  {coin->m_BonusCountUpSound, "Rings/Count Up.wav"},
                  {coin->m_AllCoinsSound, "Rings/All Rings.wav"},
                  {coin->m_ExtraLifeSound, "Rings/Extra Ball.wav"},
                  {coin->m_RedeemCountDownSound, "Rings/Count Down.wav"},
                  {coin->m_ReceivedExtraLifeSound, "Rings/Received Extra Ball.wav"}};
    for (const auto& sound : sounds)
        EXPECT_STREQ(SoundName(sound.sound), sound.name);
    EXPECT_GE(GetSoundList().FindSound("Completed Ring Game.wav", -1), 0);
    for (const char* file : {"Resources/Completed Ring Game.TGA", "Resources/Completed Ring Game.FOO",
                             "Resources/Completed Ring Generic.FOO"})
        EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() + "/Data/" + file)) << file;
}

TEST_F(ContentRings, TheFiveRingRoundHoldsAllTheRingsARoundCounts)
{
    CResourceLibrary<CBrickLayout>& rounds = GetRoundLibrary();
    const int32_t index = rounds.Find("Rounds/Five Rings", -1);
    ASSERT_GE(index, 0);
    const CBrickLayout* round = rounds.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(round, nullptr);
    const int32_t coinStyle = GetBrickStyleSheetLibrary().Find("Common/Coin", -1);
    uint32_t coins = 0;
    uint32_t required = 0;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        const CBrickBase* brick = round->GetBrick(i);
        // The cast also matches classes derived from CBrickCoin, so those count as rings too.
        if (dynamic_cast<const CBrickCoin*>(brick) != nullptr)
        {
            coins++;
            EXPECT_EQ(brick->m_StyleSheet, coinStyle);
        }
        // Coins pass through here as well, so one that must be destroyed counts in both totals.
        required += brick->MustBeDestroyedToFinish() ? 1 : 0;
    }
    EXPECT_EQ(coins, CPlayerStatsForRoundSet::kRingsPerRound);
    EXPECT_GT(required, 0u);
}

} // namespace
