/*
 * Checks two kinds of brick that move by themselves: one carried a short fixed distance by a hit,
 * and one that starts to slide in a direction set by its style and the contact. The tests add
 * bricks to the fixture's field by class and style name, strike them with a contact direction and
 * then run the sprite's Update by hand, once per frame. Results are read from positions, destroyed
 * flags, sound counts and the score.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/bricks/kinds/brick_nudge.h"
#include "game/bricks/kinds/brick_rail.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class SlidingBricksTest : public BrickTestField
{
protected:
    // A static_cast checks nothing at run time, so the class name and the cast type must change
    // together.
    CBrickRail* AddRail(const char* style, const Vector2& at)
    {
        return static_cast<CBrickRail*>(AddBrick("CBrickRail", style, at));
    }

    // The brick's own frame, as the brick list runs it.
    static Vector2 FrameMove(CBrickBase* brick)
    {
        const Vector2 before = brick->GetSprite()->m_Position;
        brick->GetSprite()->Update();
        return Vector2Subtract(brick->GetSprite()->m_Position, before);
    }
};

TEST_F(SlidingBricksTest, NudgeCarriesTheBrickItsMovementAFewPixelsAFrameOncePerNudge)
{
    // One hit and three hits must give the same path: hits before the first frame do not add up,
    // though each plays the sound.
    for (int32_t hits : {1, 3})
    {
        SCOPED_TRACE(hits);
        CBrickBase* nudge = AddBrick("CBrickNudge", "Nudge", {300.0f, 300.0f});
        const int32_t sounds = SoundPlays("Clink.wav");
        for (int32_t i = 0; i < hits; i++)
            EXPECT_TRUE(nudge->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
        EXPECT_EQ(SoundPlays("Clink.wav"), sounds + hits);
        EXPECT_FALSE(nudge->CanBeMovedByPlugIns());
        std::vector<float> steps;
        for (int32_t frame = 0; frame < 6; frame++)
            steps.push_back(FrameMove(nudge).y);
        // The contact (0, 1) sends the brick up. The steps total 5 + 5 + 5 + 3 = 18 pixels: the
        // fourth is cut to what is left, and later frames add nothing.
        EXPECT_EQ(steps, (std::vector<float>{-5.0f, -5.0f, -5.0f, -3.0f, 0.0f, 0.0f}));
        EXPECT_FALSE(nudge->IsDestroyed());
        EXPECT_TRUE(nudge->CanBeMovedByPlugIns());
        nudge->GetSprite()->Kill();
    }
}

TEST_F(SlidingBricksTest, NudgeDrivesAWallOfBricksAlong)
{
    CBrickBase* nudge = AddBrick("CBrickNudge", "Nudge", {300.0f, 300.0f});
    CBrickBase* wall = AddBrick("CBrickNormal", "Quiet", {300.0f, 270.0f});
    nudge->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    for (int32_t frame = 0; frame < 5; frame++)
        nudge->GetSprite()->Update();
    // The nudge still covers its full 18 pixels, 300 - 18 = 282, and drives the other brick ahead
    // of it.
    EXPECT_EQ(nudge->GetSprite()->m_Position.y, 282.0f);
    EXPECT_FALSE(wall->IsDestroyed());
    EXPECT_LT(wall->GetSprite()->m_Position.y, 270.0f);
}

TEST_F(SlidingBricksTest, NudgeNotSpawnedByTheLayerShowsAtItsFirstUpdate)
{
    auto* nudge = static_cast<CBrickNudge*>(GetClassRegistry().CreateByName("CBrickNudge"));
    // Created by hand so that the flag can be cleared before the brick joins the field.
    nudge->m_SpawnedByBrickLayer = false;
    AddBrick(nudge, "Nudge", {300.0f, 300.0f});
    nudge->GetSprite()->SetActive(false);
    nudge->GetSprite()->Update();
    EXPECT_TRUE(nudge->GetSprite()->IsActive());
}

TEST_F(SlidingBricksTest, RailSlidesTheWayItsDirectionSaysFromTheContact)
{
    struct Case
    {
        const char* style;
        Vector2 contact;
        Vector2 velocity;
    };
    const float across = 0.35f * CBrickRail::kBrickStepX;
    const float down = 0.35f * CBrickRail::kBrickStepY;
    // "Rail" slides against the larger part of the contact, so (-0.8, 0.6) goes right, and a tie
    // such as (0.5, 0.5) goes vertical. "Rail Right" goes right whatever the contact. "Rail
    // Normal" goes against the whole contact, each part scaled by its own brick step.
    for (const Case& c : {Case{"Rail", {0.5f, 0.5f}, {0.0f, -down}}, Case{"Rail", {0.0f, 1.0f}, {0.0f, -down}},
                          Case{"Rail", {1.0f, 0.0f}, {-across, 0.0f}}, Case{"Rail", {-0.8f, 0.6f}, {across, 0.0f}},
                          Case{"Rail Right", {0.0f, 1.0f}, {across, 0.0f}},
                          Case{"Rail Right", {-1.0f, 0.0f}, {across, 0.0f}},
                          Case{"Rail Normal", {0.6f, -0.8f}, {-0.6f * across, 0.8f * down}}})
    {
        SCOPED_TRACE(::testing::Message() << c.style << " " << c.contact.x << "," << c.contact.y);
        CBrickRail* rail = AddRail(c.style, {300.0f, 300.0f});
        EXPECT_FALSE(rail->HitByBallOrShot(Hitter(), c.contact));
        EXPECT_TRUE(rail->IsSliding());
        EXPECT_FALSE(rail->CanBeMovedByPlugIns());
        const Vector2 moved = FrameMove(rail);
        EXPECT_NEAR(moved.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.velocity.y, 1e-4f);
        rail->GetSprite()->Kill();
    }
}

TEST_F(SlidingBricksTest, SlidingRailDestroysWhatItMeetsUnlessItShoves)
{
    for (bool shove : {false, true})
    {
        SCOPED_TRACE(shove);
        CBrickRail* rail = AddRail(shove ? "Rail Shove" : "Rail Right", {100.0f, 300.0f});
        CBrickBase* met = AddBrick("CBrickNormal", "Quiet", {150.0f, 300.0f});
        const uint32_t score = m_pPlayfield->GetScore();
        rail->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
        for (int32_t frame = 0; frame < 3; frame++)
            rail->GetSprite()->Update();
        EXPECT_EQ(met->IsDestroyed(), !shove);
        // A brick the rail destroys earns 3 points; one it shoves earns none.
        EXPECT_EQ(m_pPlayfield->GetScore(), score + (shove ? 0 : 3));
        if (shove)
        {
            EXPECT_GT(met->GetSprite()->m_Position.x, 150.0f);
        }
        rail->GetSprite()->Kill();
        met->GetSprite()->Kill();
    }
}

TEST_F(SlidingBricksTest, ABrickDrivenIntoARestingRailIsDestroyedAndSetsItSlidingItsWay)
{
    for (const char* style : {"Rail", "Rail Normal"})
    {
        SCOPED_TRACE(style);
        CBrickBase* pusher = AddBrick("CBrickNormal", "Quiet", {200.0f, 300.0f});
        CBrickRail* rail = AddRail(style, {241.0f, 300.0f});
        // The push to the right brings the brick against the rail 41 pixels away, and the rail
        // takes over that direction.
        pusher->Move({3.0f, 0.0f}, true, true);
        EXPECT_TRUE(pusher->IsDestroyed());
        EXPECT_TRUE(rail->IsSliding());
        EXPECT_GT(rail->GetSlideVelocity().x, 0.0f);
        EXPECT_EQ(rail->GetSlideVelocity().y, 0.0f);
        rail->GetSprite()->Kill();
    }
}

TEST_F(SlidingBricksTest, SlidingRailOutlivesItsCountdownAndAcidSetsItSlidingUp)
{
    CBrickRail* rail = AddRail("Rail", {300.0f, 300.0f});
    AcidHitQuery query{nullptr, false};
    rail->OnAcidHit(query);
    EXPECT_FALSE(query.refuse);
    EXPECT_TRUE(rail->IsSliding());
    EXPECT_LT(rail->GetSlideVelocity().y, 0.0f);
    // The same countdown and single Update destroy the resting rail below, so it is the slide that
    // keeps this one alive.
    rail->ArmCountdown(0.01f);
    rail->GetSprite()->Update();
    EXPECT_FALSE(rail->IsDestroyed());

    CBrickRail* resting = AddRail("Rail", {100.0f, 100.0f});
    resting->ArmCountdown(0.01f);
    resting->GetSprite()->Update();
    EXPECT_TRUE(resting->IsDestroyed());
}

TEST_F(SlidingBricksTest, RailWithoutSpeedDoesNotSlide)
{
    CBrickRail* rail = AddRail("Rail Right", {300.0f, 300.0f});
    // At speed zero the hit leaves the rail at rest, so the countdown can still destroy it.
    rail->m_MoveSpeed = 0.0f;
    rail->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_FALSE(rail->IsSliding());
    rail->ArmCountdown(0.01f);
    rail->GetSprite()->Update();
    EXPECT_TRUE(rail->IsDestroyed());
}

} // namespace
