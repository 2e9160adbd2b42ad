/*
 * Pins down the behaviour of a single sprite: how it moves, picks its frame, draws, collides, ages
 * and hands work to its chain of behaviours. Most tests build a sprite on the stack, set its
 * public fields directly, call Update once or more and read the fields back. Drawing goes to a
 * recording frame that lists the calls made, and a logging behaviour writes down which of its
 * hooks were reached and in what order. The shadow offset and the ball radius are shared by all
 * sprites, so tests that change them set them again before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry/polygon_collision.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/playfield/sprites/animate_sprite_ai.h"
#include "game/playfield/sprites/sprite.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

TEST(Sprite, StartsActiveAndCollidableWithTheDefaults)
{
    CSprite sprite;
    EXPECT_EQ(sprite.m_Flags, SPRITE_ACTIVE | SPRITE_COLLIDABLE);
    EXPECT_FLOAT_EQ(sprite.m_Damping, 0.95f);
    EXPECT_EQ(sprite.m_pSequence, nullptr);
    EXPECT_EQ(sprite.GetPartCount(), 1);
    // Starts at ones, so that the zeros below show GetBounds wrote all four sides of a sprite
    // without an image.
    CRect bounds{1, 1, 1, 1};
    sprite.GetBounds(bounds);
    EXPECT_EQ(bounds.left | bounds.top | bounds.right | bounds.bottom, 0);
}

// Each update adds the acceleration to the velocity, damps the sum and moves by the result. From
// 10 that gives 10 * 0.95 = 9.5, then 9.5 * 0.95 = 9.025; with an acceleration of 1 the first move
// is (10 + 1) * 0.95 = 10.45.
TEST(Sprite, IntegratesVelocityAccelerationAndDamping)
{
    struct Case
    {
        float acceleration;
        float damping;
        // The distance covered by each update in turn, not the position reached.
        std::vector<float> moves;
    } cases[] = {
        {0.0f, 0.95f, {9.5f, 9.025f, 8.57375f}},
        {1.0f, 0.95f, {10.45f}},
        {0.0f, 1.0f, {10.0f, 10.0f}},
    };
    for (const Case& c : cases)
    {
        CSprite sprite;
        sprite.m_Velocity = Vector2{10.0f, 0.0f};
        sprite.m_Acceleration = Vector2{c.acceleration, 0.0f};
        sprite.m_Damping = c.damping;
        for (float move : c.moves)
        {
            const float before = sprite.m_Position.x;
            sprite.Update();
            EXPECT_NEAR(sprite.m_Position.x - before, move, 1e-4f) << c.acceleration << " " << c.damping;
            EXPECT_EQ(sprite.m_Position.y, 0.0f);
        }
    }
}

TEST(Sprite, NoIntegrationLeavesThePositionToTheBehaviour)
{
    CSprite sprite;
    sprite.m_Flags |= SPRITE_NO_INTEGRATION;
    sprite.m_Velocity = Vector2{10.0f, 5.0f};
    sprite.Update();
    EXPECT_EQ(sprite.m_Position.x, 0.0f);
    // The velocity is still 10 and not 9.5: the flag skips the damping as well as the move.
    EXPECT_EQ(sprite.m_Velocity.x, 10.0f);
}

// Far out, the drawn position is held half a billion pixels (2^29) away,
// where a part's offset or the shadow's added to it cannot overflow.
TEST(Sprite, DrawnPositionRoundsHalvesToEven)
{
    // 2.5 and 3.5 both go to their even neighbour, 2 and 4. 1e9 lies beyond 2^29 = 536870912 and
    // is held there, while -3e8 lies inside the limit and comes through unchanged.
    const struct
    {
        float position;
        int32_t drawn;
    } cases[] = {{2.5f, 2},          {3.5f, 4},          {-2.5f, -2},          {2.4f, 2},
                 {-2.6f, -3},        {1e20f, 536870912}, {-1e20f, -536870912}, {1e9f, 536870912},
                 {-3e8f, -300000000}};
    for (const auto& c : cases)
    {
        CSprite sprite;
        sprite.m_Damping = 1.0f;
        sprite.m_Position = Vector2{c.position, c.position};
        sprite.Update();
        EXPECT_EQ(sprite.m_DrawnPosition.x, c.drawn) << c.position;
        EXPECT_EQ(sprite.m_DrawnPosition.y, c.drawn) << c.position;
    }
}

// The fourth update only marks the sprite dead: the position stays at 3 and the behaviour is not
// called a fourth time.
TEST(Sprite, ALifetimeOfThreeGivesThreeFullUpdatesThenOnlyDeath)
{
    std::vector<std::string> log;
    CSprite sprite;
    sprite.AddAI(new CLoggingAI(&log, "a"));
    sprite.m_Damping = 1.0f;
    sprite.m_Velocity = Vector2{1.0f, 0.0f};
    sprite.SetLifetimeAndAdd(nullptr, 3);
    // Drops the attach entry that AddAI logged, so only updates are counted.
    log.clear();
    for (int i = 1; i <= 3; i++)
    {
        sprite.Update();
        EXPECT_FALSE(sprite.IsDead()) << i;
        EXPECT_EQ(sprite.m_Position.x, static_cast<float>(i));
    }
    sprite.Update();
    EXPECT_TRUE(sprite.IsDead());
    EXPECT_EQ(sprite.m_Position.x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update0", "a:update0", "a:update0"}));
}

TEST(Sprite, AnInactiveSpriteMovesAndUpdatesButDrawsAndCollidesNothing)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(1, 4, 4, 7));
    std::vector<std::string> log;
    CSprite sprite;
    sprite.SetSequence(sequence.get());
    sprite.AddAI(new CLoggingAI(&log, "a"));
    sprite.SetActive(false);
    sprite.m_Velocity = Vector2{10.0f, 0.0f};
    // Forgets the attach entry, leaving the log to the update and draw hooks.
    log.clear();

    sprite.Update();
    EXPECT_FLOAT_EQ(sprite.m_Position.x, 9.5f);
    CRecordingFrame target;
    sprite.Draw(&target);
    sprite.DrawShadow(&target);
    sprite.DrawOverlay(&target);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(log, std::vector<std::string>{"a:update0"});
    EXPECT_EQ(sprite.GetDrawnImage(), nullptr);

    CSprite other;
    other.SetSequence(sequence.get());
    // Both images lie on the same spot, so only the inactive flag can make the tests below fail,
    // whichever sprite asks.
    other.SetPosition(sprite.m_Position);
    EXPECT_FALSE(sprite.Collides(&other));
    EXPECT_FALSE(other.Collides(&sprite));
    EXPECT_FALSE(sprite.IsNear(&other));
    EXPECT_FALSE(sprite.OverlapsRect(CRect{-100, -100, 100, 100}));
    EXPECT_FALSE(sprite.HitTestPoint(sprite.m_DrawnPosition.x, sprite.m_DrawnPosition.y));

    sprite.SetActive(true);
    sprite.Draw(&target);
    sprite.DrawShadow(&target);
    sprite.DrawOverlay(&target);
    // Three draw passes but two pictures: the overlay reaches the behaviour, as the log shows, and
    // draws no image of its own.
    EXPECT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update0", "a:draw", "a:shadow", "a:overlay"}));
    EXPECT_TRUE(sprite.OverlapsRect(CRect{-100, -100, 100, 100}));
    EXPECT_TRUE(sprite.HitTestPoint(sprite.m_DrawnPosition.x, sprite.m_DrawnPosition.y));
}

// The image is centred on the position: 4 by 4 at (100, 50) starts at (98, 48). The shadow adds
// its offset to that corner, 98 + 6 = 104 and 48 + 3 = 51.
TEST(Sprite, DrawsAtTheDrawnPositionAndTheShadowAtTheSharedOffset)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(2, 4, 4, 7));
    CSprite sprite;
    sprite.SetSequence(sequence.get());
    sprite.m_FrameIndex = 1;
    sprite.SetPosition(Vector2{100.0f, 50.0f});
    CRecordingFrame target;
    SetShadowOffset(6, 3);
    sprite.Draw(&target);
    sprite.DrawShadow(&target);
    // From here DrawShadow must add nothing, which is why two calls are expected from three draws.
    sprite.SetNoShadow(true);
    sprite.DrawShadow(&target);
    // The offset outlives this sprite, so it is set again before the ASSERT, which would leave the
    // test early on failure.
    SetShadowOffset(10, 10);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].x0, 98.0f);
    EXPECT_EQ(target.calls[0].y0, 48.0f);
    EXPECT_EQ(target.calls[1].x0, 104.0f);
    EXPECT_EQ(target.calls[1].y0, 51.0f);
}

// An index below zero, at or past the frame count, or without any sequence gives a null image, and
// Draw then makes no call instead of reading out of range.
TEST(Sprite, AFrameIndexOutsideTheSequenceIsNoFrame)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(3, 4, 4, 7));
    std::unique_ptr<CSequence> empty(MakeSolidSequence(0, 4, 4, 7));
    const struct
    {
        CSequence* sequence;
        int32_t index;
        bool frame;
    } cases[] = {{sequence.get(), 0, true},   {sequence.get(), 2, true}, {sequence.get(), 3, false},
                 {sequence.get(), -1, false}, {empty.get(), 0, false},   {nullptr, 0, false}};
    for (const auto& c : cases)
    {
        CSprite sprite;
        sprite.SetSequence(c.sequence);
        sprite.m_FrameIndex = c.index;
        EXPECT_EQ(sprite.GetImage() != nullptr, c.frame) << c.index;
        CRecordingFrame target;
        sprite.Draw(&target);
        EXPECT_EQ(target.calls.size(), c.frame ? 1u : 0u) << c.index;
    }
}

// The step is a full turn divided by the frame count, 6.2831855 / 4 here. With no frames there is
// nothing to divide by, so it becomes 0. Starting from four frames shows that the old step is
// cleared and not kept.
TEST(Sprite, SetSequenceSetsTheAngleStepAndNoneWithoutFrames)
{
    std::unique_ptr<CSequence> four(MakeSolidSequence(4, 2, 2, 1));
    std::unique_ptr<CSequence> empty(MakeSolidSequence(0, 2, 2, 1));
    CSprite sprite;
    sprite.SetSequence(four.get());
    EXPECT_FLOAT_EQ(sprite.m_AngleStep, 6.2831855f / 4.0f);
    sprite.SetSequence(empty.get());
    EXPECT_EQ(sprite.m_AngleStep, 0.0f);
    sprite.SetSequence(nullptr);
    EXPECT_EQ(sprite.m_AngleStep, 0.0f);
}

// Bits 1 and 2 must both be set and bit 4 clear; bits 8 and 0x20 make no difference. The sprites
// share one position, so the flags alone decide, and the answer must be the same whichever of the
// two asks.
TEST(Sprite, NearAndPixelTestsNeedExactlyActiveAndCollidable)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(1, 4, 4, 7));
    const struct
    {
        uint32_t flags;
        bool passes;
    } cases[] = {{1 | 2, true}, {1 | 2 | 4, false}, {1 | 4, false},      {1 | 2 | 8, true},
                 {2, false},    {1, false},         {1 | 2 | 0x20, true}};
    for (const auto& c : cases)
    {
        CSprite a;
        CSprite b;
        a.SetSequence(sequence.get());
        b.SetSequence(sequence.get());
        a.m_Flags = c.flags;
        EXPECT_EQ(a.IsNear(&b), c.passes) << c.flags;
        EXPECT_EQ(b.IsNear(&a), c.passes) << c.flags;
        EXPECT_EQ(a.Collides(&b), c.passes) << c.flags;
        EXPECT_EQ(b.Collides(&a), c.passes) << c.flags;
    }
}

// The box reaches 16 plus the radius sideways and 9 plus the radius up and down, edges included.
// Radius 8 gives 24 and 17, radius 3 gives 19 and 12. Since 24.01 already fails, the test uses the
// exact position, not the rounded drawn one.
TEST(Sprite, IsNearLooksInABrickSizedBoxWidenedByTheBallRadius)
{
    const struct
    {
        float radius;
        float x;
        float y;
        bool near;
    } cases[] = {
        {8.0f, 24.0f, 0.0f, true},   {8.0f, 24.01f, 0.0f, false},  {8.0f, -24.0f, 0.0f, true},
        {8.0f, 0.0f, 17.0f, true},   {8.0f, 0.0f, -17.01f, false}, {3.0f, 19.0f, 12.0f, true},
        {3.0f, 19.01f, 0.0f, false}, {3.0f, 0.0f, 12.01f, false},
    };
    for (const auto& c : cases)
    {
        SetSpriteBallRadius(c.radius);
        CSprite ball;
        CSprite brick;
        ball.m_Position = Vector2{c.x, c.y};
        EXPECT_EQ(ball.IsNear(&brick), c.near) << c.radius << " " << c.x << " " << c.y;
    }
    // The radius is shared by all sprites. The loop uses EXPECT only, so a failed case still gets
    // here.
    SetSpriteBallRadius(8.0f);
}

TEST(Sprite, FrameAnimationRunsOnceAndKillsTheSpriteOffEitherEnd)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(4, 2, 2, 1));
    const struct
    {
        float speed;
        std::vector<int32_t> frames;
    } cases[] = {
        {0.5f, {0, 1, 1, 2, 2, 3, 3}},
        {1.0f, {1, 2, 3}},
        {2.0f, {2}},
        {-1.0f, {}},
    };
    for (const auto& c : cases)
    {
        CSprite sprite;
        sprite.SetSequence(sequence.get());
        sprite.AddAI(new CAnimateSpriteAI(c.speed));
        for (size_t i = 0; i < c.frames.size(); i++)
        {
            sprite.Update();
            EXPECT_EQ(sprite.m_FrameIndex, c.frames[i]) << c.speed << " update " << i + 1;
            EXPECT_FALSE(sprite.IsDead()) << c.speed << " update " << i + 1;
        }
        sprite.Update();
        EXPECT_TRUE(sprite.IsDead()) << c.speed;
        EXPECT_EQ(sprite.m_FrameIndex, 0) << c.speed;
        EXPECT_EQ(sprite.m_FramePosition, 0.0f) << c.speed;
    }
}

// 2.0 is not the unit speed: it moves the fractional position, which the
// whole-frame path never does.
TEST(Sprite, OnlyExactlyOneFramePerStepTakesTheWholeFramePath)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(8, 2, 2, 1));
    CSprite unit;
    CSprite twice;
    unit.SetSequence(sequence.get());
    twice.SetSequence(sequence.get());
    // The quarter tells the two paths apart: speed 1 ends at exactly 1.0 and loses it, while speed
    // 2 keeps it, 0.25 + 2.0 = 2.25, and shows frame 2.
    unit.m_FramePosition = 0.25f;
    twice.m_FramePosition = 0.25f;
    unit.AddAI(new CAnimateSpriteAI(1.0f));
    twice.AddAI(new CAnimateSpriteAI(2.0f));
    unit.Update();
    twice.Update();
    EXPECT_EQ(unit.m_FramePosition, 1.0f);
    EXPECT_EQ(twice.m_FramePosition, 2.25f);
    EXPECT_EQ(twice.m_FrameIndex, 2);
}

TEST(Sprite, FrameAnimationLeavesASpriteWithoutFramesAndPassesTheUpdateOn)
{
    std::vector<std::string> log;
    std::unique_ptr<CSequence> empty(MakeSolidSequence(0, 2, 2, 1));
    // The cast gives both list entries one type, which the loop's braced list needs.
    for (CSequence* sequence : {empty.get(), static_cast<CSequence*>(nullptr)})
    {
        log.clear();
        CSprite sprite;
        sprite.SetSequence(sequence);
        sprite.AddAI(new CAnimateSpriteAI(0.5f));
        sprite.AddAI(new CLoggingAI(&log, "next"));
        sprite.Update();
        EXPECT_FALSE(sprite.IsDead());
        EXPECT_EQ(sprite.m_FramePosition, 0.0f);
        // The animation comes first in the chain, so the second behaviour sees the update only
        // because the animation passes it on.
        EXPECT_EQ(log, (std::vector<std::string>{"next:attach", "next:update0"}));
    }
}

TEST(Sprite, BehaviourChainAttachesInOrderAndALentOneLeavesFromTheMiddle)
{
    std::vector<std::string> log;
    CSprite sprite;
    CLoggingAI* first = new CLoggingAI(&log, "first");
    std::unique_ptr<CAnimateSpriteAI> middle(new CAnimateSpriteAI(1.0f));
    CPolygonAI* last = new CPolygonAI;
    sprite.AddAI(first);
    sprite.LendAI(middle.get());
    sprite.AddAI(last);
    // Three behaviours were attached, but only the first is of the logging kind.
    EXPECT_EQ(log, std::vector<std::string>{"first:attach"});
    EXPECT_EQ(sprite.FindAI(CAnimateSpriteAI::SGetClassInfo()), middle.get());
    // Asking for the base class matches derived behaviours too, so the first in the chain is the
    // answer.
    EXPECT_EQ(sprite.FindAI(CSpriteAI::SGetClassInfo()), first);

    // Releasing joins the neighbours to each other and clears the released behaviour's own link,
    // so it no longer points into a chain it has left.
    sprite.ReleaseAI(middle.get());
    EXPECT_EQ(middle->GetNext(), nullptr);
    EXPECT_EQ(sprite.GetAI(), first);
    EXPECT_EQ(first->GetNext(), last);
    EXPECT_EQ(sprite.FindAI(CAnimateSpriteAI::SGetClassInfo()), nullptr);
    EXPECT_EQ(sprite.FindAI(CPolygonAI::SGetClassInfo()), last);
}

namespace {

// Logs its deletion too.
class CDeletionLoggingAI : public CLoggingAI
{
public:
    using CLoggingAI::CLoggingAI;
    // The base part still exists while this body runs, so its log pointer and name can be used.
    // The log must outlive the behaviour.
    ~CDeletionLoggingAI() override { m_pLog->push_back(m_Name + ":delete"); }
};

} // namespace

// A behaviour lent to a sprite is its owner's: the sprite going lets go of
// it and deletes only its own, and the owner deleting it takes it out of
// the chain, leaving the sprite's own behaviours behind it in place.
TEST(Sprite, ALentBehaviourOutlivesItsSpriteAndLeavesTheChainWhenItsOwnerDeletesIt)
{
    // Declared first and so destroyed last: the sprites' own behaviours still write to it when
    // they are deleted.
    std::vector<std::string> log;
    std::unique_ptr<CDeletionLoggingAI> lent(new CDeletionLoggingAI(&log, "lent"));
    CDeletionLoggingAI* own = new CDeletionLoggingAI(&log, "own");
    {
        // This sprite ends with the block, while the lent behaviour is still held by its owner
        // outside.
        CSprite sprite;
        sprite.LendAI(lent.get());
        sprite.AddAI(own);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"lent:attach", "own:attach", "own:delete"}));
    EXPECT_EQ(lent->GetNext(), nullptr);

    CSprite sprite;
    CDeletionLoggingAI* behind = new CDeletionLoggingAI(&log, "behind");
    sprite.LendAI(lent.get());
    sprite.AddAI(behind);
    // Deleted while still at the head of the chain, so its destructor has to unlink it and make
    // the next behaviour the head.
    lent.reset();
    EXPECT_EQ(log.back(), "lent:delete");
    EXPECT_EQ(sprite.GetAI(), behind);
    EXPECT_EQ(behind->GetNext(), nullptr);
}

// The logging behaviour does not pass the update on, so "second" stays silent. The polygon and
// pass-through queries still get past both loggers to the third behaviour, which answers them.
TEST(Sprite, CollisionQueriesWalkTheChainWhileTheUpdateReachesTheHeadOnly)
{
    std::vector<std::string> log;
    Polygon2D box = MakeBox(4.0f, 4.0f);
    CSprite sprite;
    CSprite other;
    CollisionMotion motion;
    EXPECT_EQ(sprite.GetCollisionPolygon(), nullptr);
    EXPECT_FALSE(sprite.PassesThrough(&other, motion));

    sprite.AddAI(new CLoggingAI(&log, "head"));
    sprite.AddAI(new CLoggingAI(&log, "second"));
    sprite.AddAI(new CPolygonAI(&box, true));
    log.clear();
    EXPECT_EQ(sprite.GetCollisionPolygon(), &box);
    EXPECT_TRUE(sprite.PassesThrough(&other, motion));
    sprite.Update();
    EXPECT_EQ(log, std::vector<std::string>{"head:update0"});

    CSprite ghost;
    // Without the collidable flag everything passes through, even with no behaviour to ask.
    ghost.m_Flags = SPRITE_ACTIVE;
    EXPECT_TRUE(ghost.PassesThrough(&other, motion));
}

TEST(Sprite, MotionIsTheMoveSincePreviousPositionWithTheSharedBounce)
{
    CSprite sprite;
    sprite.m_Velocity = Vector2{3.0f, 4.0f};
    CollisionMotion motion;
    sprite.GetMotion(motion);
    // No update has run, so there is no move to measure, yet the velocity is still reported.
    EXPECT_EQ(motion.m_Length, 0.0f);
    EXPECT_EQ(motion.m_Velocity.x, 3.0f);
    EXPECT_EQ(motion.m_BounceFactor, 1.0f);
    EXPECT_FLOAT_EQ(motion.m_MinimumBounceSpeed, 0.1f);
    EXPECT_EQ(motion.m_Friction, 0.0f);
    EXPECT_FLOAT_EQ(motion.m_StopSpeed, 0.1f);
}

TEST(Sprite, AccelerationFromAngleUsesTheTables)
{
    CSprite sprite;
    sprite.SetAccelerationFromAngle(0.0f, 2.0f);
    EXPECT_NEAR(sprite.m_Acceleration.x, 2.0f, 1e-3f);
    EXPECT_NEAR(sprite.m_Acceleration.y, 0.0f, 1e-3f);
    sprite.SetAccelerationFromAngle(1.5707964f, 2.0f);
    // Near a quarter turn the cosine changes fastest with the angle, so a table's step shows more
    // in x than in y, and x gets the wider tolerance.
    EXPECT_NEAR(sprite.m_Acceleration.x, 0.0f, 5e-3f);
    EXPECT_NEAR(sprite.m_Acceleration.y, 2.0f, 1e-3f);
    CSprite other;
    other.m_Position = Vector2{3.0f, 4.0f};
    // The first sprite is still at the origin: 3 * 3 + 4 * 4 = 25, without a square root.
    EXPECT_EQ(sprite.DistanceSquared(&other), 25.0f);
}

TEST(Sprite, OverlapsRectStrictlyAndHitTestsOpaquePixels)
{
    std::unique_ptr<CSequence> sequence(MakeSolidSequence(1, 4, 4, 7));
    CSprite sprite;
    sprite.SetSequence(sequence.get());
    sprite.SetPosition(Vector2{10.0f, 10.0f});
    // The image covers 8..12 on both axes.
    EXPECT_TRUE(sprite.OverlapsRect(CRect{11, 11, 20, 20}));
    // A rectangle that only touches an edge, at 12 here or at 8 below, does not overlap.
    EXPECT_FALSE(sprite.OverlapsRect(CRect{12, 0, 20, 20}));
    EXPECT_FALSE(sprite.OverlapsRect(CRect{0, 0, 8, 8}));
    // Pixel 8 is the first inside and 12 the first outside, since four pixels from 8 end at 11.
    EXPECT_TRUE(sprite.HitTestPoint(8, 11));
    EXPECT_FALSE(sprite.HitTestPoint(12, 11));
    // Still active and in the same place, but no longer collidable, so both queries that passed
    // above must now fail.
    sprite.m_Flags &= ~SPRITE_COLLIDABLE;
    EXPECT_FALSE(sprite.OverlapsRect(CRect{11, 11, 20, 20}));
    EXPECT_FALSE(sprite.HitTestPoint(8, 11));
}

} // namespace
