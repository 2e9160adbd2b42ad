/*
 * Puts the plainer brick kinds through hits, pushes, acid, ship contact and destruction, and
 * compares what they do. Bricks are added by class name and style name, struck through the
 * fixture's hitter or called directly, and then judged by their destroyed state, the score, the
 * sounds played and the front effects. Sound and score counts keep growing within a test, so they
 * are read beforehand and compared as differences. Where a ship touch is tested, the sprite is
 * updated before the result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/editor_hooks.h"
#include "game/bricks/kinds/brick_nearly_indestructible.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/kinds/brick_optional.h"
#include "game/bricks/kinds/brick_shredder.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class BrickKindsTest : public BrickTestField
{
};

// The hit's return value tells whether the brick broke: false for 24 hits and true for the 25th.
// The last hit plays the destruction sound in place of the clink, so the clink count stays at 24.
// Breaking is worth one point.
TEST_F(BrickKindsTest, HardKindsBounceTwentyFourHitsWithTheirSoundAndBreakAtTheTwentyFifth)
{
    for (const char* kind : {"CBrickNearlyIndestructible", "CBrickShredder"})
    {
        SCOPED_TRACE(kind);
        const int32_t clinks = SoundPlays("Clink.wav");
        const int32_t pops = SoundPlays("Pop Brick.wav");
        const uint32_t score = m_pPlayfield->GetScore();
        // Index 6 is the first letter after "CBrick", which tells the two kinds apart and picks
        // the matching style.
        CBrickBase* brick = AddBrick(kind, kind[6] == 'N' ? "Indestructible" : "Shredder", {200.0f, 200.0f});
        for (int32_t i = 0; i < 24; i++)
            EXPECT_FALSE(brick->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
        EXPECT_FALSE(brick->IsDestroyed());
        EXPECT_EQ(SoundPlays("Clink.wav"), clinks + 24);

        EXPECT_TRUE(brick->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
        EXPECT_TRUE(brick->IsDestroyed());
        EXPECT_EQ(SoundPlays("Clink.wav"), clinks + 24);
        EXPECT_EQ(SoundPlays("Pop Brick.wav"), pops + 1);
        EXPECT_EQ(m_pPlayfield->GetScore(), score + 1);
    }
}

TEST_F(BrickKindsTest, BindingAgainStartsTheHitCountAfresh)
{
    auto* brick =
        static_cast<CBrickNearlyIndestructible*>(GetClassRegistry().CreateByName("CBrickNearlyIndestructible"));
    // The style has to be set before the brick is bound to a sprite, as this brick does not go
    // through AddBrick.
    brick->m_StyleSheet = StyleIndex("Indestructible");
    CGameSprite first;
    brick->LendToSprite(&first);
    // Twenty hits stay below the 25 that would break the brick, yet leave a count that would show
    // if it survived the second binding.
    for (int32_t i = 0; i < 20; i++)
        brick->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_EQ(brick->GetCountedHits().GetHits(), 20u);
    // The brick is taken off the first sprite before it is bound to the second, so that two
    // sprites never hold it at once.
    first.ReleaseAI(brick);
    CGameSprite second;
    brick->AttachToSprite(&second);
    EXPECT_EQ(brick->GetCountedHits().GetHits(), 0u);
}

// The push is 3 pixels across a distance of 41, once with force and once without. Only the pusher
// is ever at risk: the Shredder stays whole in both cases, unlike a kind that breaks together with
// what hits it.
TEST_F(BrickKindsTest, ShredderDestroysABrickDrivenIntoItButNotOneNudged)
{
    for (bool hard : {true, false})
    {
        SCOPED_TRACE(hard);
        CBrickBase* pusher = AddBrick("CBrickNormal", "Quiet", {200.0f, 300.0f});
        CBrickBase* shredder = AddBrick("CBrickShredder", "Shredder", {241.0f, 300.0f});
        pusher->Move({3.0f, 0.0f}, hard, true);
        EXPECT_EQ(pusher->IsDestroyed(), hard);
        EXPECT_FALSE(shredder->IsDestroyed());
        pusher->GetSprite()->Kill();
        shredder->GetSprite()->Kill();
    }
}

TEST_F(BrickKindsTest, OnlyNormalBricksHoldTheRoundAndEachKindHasItsName)
{
    struct Case
    {
        const char* kind;
        const char* style;
        bool required;
        const char* name;
    };
    // The name shown need not follow the class name: CBrickNearlyIndestructible presents itself as
    // "Indestructible".
    for (const Case& c :
         {Case{"CBrickNormal", "Normal", true, "Normal"}, Case{"CBrickOptional", "Optional", false, "Optional"},
          Case{"CBrickNearlyIndestructible", "Indestructible", false, "Indestructible"},
          Case{"CBrickShredder", "Shredder", false, "Shredder"}})
    {
        SCOPED_TRACE(c.kind);
        CBrickBase* brick = AddBrick(c.kind, c.style, {200.0f, 200.0f});
        EXPECT_EQ(brick->MustBeDestroyedToFinish(), c.required);
        EXPECT_STREQ(brick->GetTypeDisplayName().GetText(), c.name);
        EXPECT_TRUE(brick->IsStyleSheetCompatible(brick->GetStyleSheet()));
        brick->GetSprite()->Kill();
    }
}

// A normal brick goes through the same acid and ship contact as a control. Without it, a call that
// did nothing at all would look like the optional brick resisting.
TEST_F(BrickKindsTest, OptionalBrickSurvivesTheShipAndRefusesAcid)
{
    auto* brick = static_cast<CBrickOptional*>(AddBrick("CBrickOptional", "Optional", {200.0f, 200.0f}));
    CBrickBase* normal = AddBrick("CBrickNormal", "Quiet", {300.0f, 200.0f});
    AcidHitQuery query{nullptr, false};
    brick->OnAcidHit(query);
    EXPECT_TRUE(query.refuse);
    AcidHitQuery accepted{nullptr, false};
    normal->OnAcidHit(accepted);
    EXPECT_FALSE(accepted.refuse);

    brick->OnTouchedByShip(nullptr);
    normal->OnTouchedByShip(nullptr);
    // Both bricks get an update after the touch, so a destruction put off until then would be seen
    // too.
    brick->GetSprite()->Update();
    normal->GetSprite()->Update();
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_TRUE(normal->IsDestroyed());
}

// A normal brick of the same style is lost to the ship, so the cleared flag alone is what saves
// this one.
TEST_F(BrickKindsTest, ShipFlagOffKeepsADestructibleBrick)
{
    auto* brick = static_cast<CBrickNormal*>(AddBrick("CBrickNormal", "Quiet", {200.0f, 200.0f}));
    brick->m_ShouldBeDestroyedIfHitByPlayerShip = false;
    brick->OnTouchedByShip(nullptr);
    brick->GetSprite()->Update();
    EXPECT_FALSE(brick->IsDestroyed());
}

TEST_F(BrickKindsTest, DestructionEffectsFollowTheStyleSheetAndQuietPlaysNone)
{
    struct Case
    {
        const char* style;
        bool quiet;
        int32_t pops;
        bool effects;
        uint32_t score;
    };
    // The Quiet style has no particles but still pops, so sound and particles are separate. A
    // quiet Destroy drops both and still pays the style's full score of 10.
    for (const Case& c :
         {Case{"Normal", false, 1, true, 10}, Case{"Quiet", false, 1, false, 3}, Case{"Normal", true, 0, false, 10}})
    {
        SCOPED_TRACE(std::string(c.style) + (c.quiet ? " quietly" : ""));
        // The list is emptied first, so that a head found below belongs to this brick's
        // destruction.
        m_pPlayfield->m_pFrontEffects->DeleteAll();
        const int32_t pops = SoundPlays("Pop Brick.wav");
        const uint32_t score = m_pPlayfield->GetScore();
        CBrickBase* brick = AddBrick("CBrickNormal", c.style, {200.0f, 200.0f});
        EXPECT_TRUE(brick->Destroy({nullptr, c.quiet}));
        EXPECT_EQ(SoundPlays("Pop Brick.wav"), pops + c.pops);
        EXPECT_EQ(m_pPlayfield->m_pFrontEffects->GetHead() != nullptr, c.effects);
        EXPECT_EQ(m_pPlayfield->GetScore(), score + c.score);
    }
}

TEST_F(BrickKindsTest, BricksStartTheirLoopAtRandomUnlessTheEditorBuildsThem)
{
    CBrickBase* a = AddBrick("CBrickNormal", "Normal", {100.0f, 100.0f});
    CBrickBase* b = AddBrick("CBrickNormal", "Normal", {200.0f, 100.0f});
    // Bricks of one style would pulse in step if they started at the same point of their loop. The
    // editor's brick starts at exactly 0.0 instead.
    EXPECT_NE(a->GetSprite()->GetPart(0)->GetProgress(), b->GetSprite()->GetPart(0)->GetProgress());
    // The flag is global and matters while the brick is being built, so it is set for that one
    // call.
    GetEditorHooks().LevelEditorBuilding = true;
    CBrickBase* built = AddBrick("CBrickNormal", "Normal", {300.0f, 100.0f});
    GetEditorHooks().LevelEditorBuilding = false;
    EXPECT_EQ(built->GetSprite()->GetPart(0)->GetProgress(), 0.0);
}

} // namespace
