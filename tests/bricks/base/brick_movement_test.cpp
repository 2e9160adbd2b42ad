/*
 * Checks how bricks move, push each other, leave the play area and are damaged with a delay. A
 * soft move gives way to what is ahead and passes on part of its motion, while a hard move always
 * goes the full distance and drives other bricks along, destroying those that would leave the play
 * area. Further tests cover decaying motion, the merging of pushes, countdowns and long or
 * circular push chains. Positions are read straight from the sprites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class BrickMovementTest : public BrickTestField
{
protected:
    CBrickBase* Normal(float x, float y) { return AddBrick("CBrickNormal", "Quiet", {x, y}); }
    static float X(const CBrickBase* brick) { return brick->GetSprite()->m_Position.x; }
};

// The mover at 200 runs 3 pixels right into the brick at 241 (their
// polygons are 39.5 wide, so they touch only after the move).
TEST_F(BrickMovementTest, SoftMoveSharesItsMotionWithTheBrickAhead)
{
    for (float otherMotion : {0.0f, 2.5f})
    {
        SCOPED_TRACE(otherMotion);
        CBrickBase* mover = Normal(200.0f, 300.0f);
        CBrickBase* other = Normal(241.0f, 300.0f);
        other->m_Motion = {otherMotion, 0.0f};
        // Preset to the opposite of the expected answer, so that Move has to write it.
        bool inFull = true;
        mover->Move({3.0f, 0.0f}, false, true, &inFull);
        // Blocked, the mover goes 0.6 of the way: 3 * 0.6 = 1.8, to 201.8.
        EXPECT_EQ(X(mover), 200.0f + 3.0f * 0.6f);
        EXPECT_FALSE(inFull);
        EXPECT_EQ(X(other), 241.0f);
        // The brick ahead does not move at once but receives the 1.8 as motion. One already moving
        // faster in that direction, at 2.5, keeps its own.
        EXPECT_EQ(other->m_Motion.x, otherMotion == 0.0f ? 3.0f * 0.6f : 2.5f);
        EXPECT_EQ(other->m_Motion.y, 0.0f);
        mover->GetSprite()->Kill();
        other->GetSprite()->Kill();
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

TEST_F(BrickMovementTest, HardMoveDrivesTheBrickAheadAndDestroysItAtTheEdge)
{
    CBrickBase* mover = Normal(200.0f, 300.0f);
    CBrickBase* other = Normal(241.0f, 300.0f);
    bool inFull = false;
    mover->Move({3.0f, 0.0f}, true, true, &inFull);
    EXPECT_TRUE(inFull);
    EXPECT_EQ(X(mover), 203.0f);
    // The full 3 pixels are passed on, although the gap between the polygons was 1.5 and they
    // would overlap by only 1.5.
    EXPECT_EQ(X(other), 244.0f);

    CBrickBase* edgeMover = Normal(564.0f, 100.0f);
    // There is no room for 3 more pixels here, so the brick is destroyed and the mover still goes
    // the full distance.
    CBrickBase* atEdge = Normal(605.0f, 100.0f);
    edgeMover->Move({3.0f, 0.0f}, true, true);
    EXPECT_EQ(X(edgeMover), 567.0f);
    EXPECT_TRUE(atEdge->IsDestroyed());
}

TEST_F(BrickMovementTest, BrickBehindTheMoveIsNeverPushed)
{
    CBrickBase* mover = Normal(200.0f, 300.0f);
    // It overlaps the mover from the start, but the move leads away from it.
    auto* behind = static_cast<CScriptedBrick*>(AddBrick(new CScriptedBrick, "Quiet", {190.0f, 300.0f}));
    mover->Move({3.0f, 0.0f}, true, true);
    EXPECT_EQ(X(mover), 203.0f);
    EXPECT_EQ(X(behind), 190.0f);
    EXPECT_EQ(behind->m_PushesTaken, 0);
}

// The polygon's left edge lies 20 pixels left of the rounded position.
TEST_F(BrickMovementTest, SoftMoveStopsAtTheLeftEdgeOfThePlayArea)
{
    struct Case
    {
        float dx;
        float x;
    };
    for (const Case& c : {Case{-2.0f, 32.0f}, Case{-1.0f, 31.0f}})
    {
        SCOPED_TRACE(c.dx);
        CBrickBase* brick = Normal(32.0f, 300.0f);
        brick->Move({c.dx, 0.0f}, false, true);
        // From 32 the left side is at 12. A step of 2 would take it to 10, outside, and is refused
        // whole rather than shortened; a step of 1 to 11 is allowed.
        EXPECT_EQ(X(brick), c.x);
        EXPECT_FALSE(brick->IsDestroyed());
        brick->GetSprite()->Kill();
    }
}

// A level's stray position lies outside the play area like any other.
TEST_F(BrickMovementTest, BrickFarOutsideThePlayAreaIsOutsideIt)
{
    for (bool hard : {false, true})
    {
        SCOPED_TRACE(hard);
        // 3.0e9 is beyond the range of a signed 32-bit integer, so the edge test must not depend
        // on such a conversion.
        CBrickBase* brick = Normal(3.0e9f, -2.0e9f);
        brick->Move({1.0f, 0.0f}, hard, true);
        // Floats of this size lie 256 apart, so adding 1 changes nothing, even for the hard move.
        EXPECT_EQ(X(brick), 3.0e9f);
        EXPECT_EQ(brick->IsDestroyed(), hard);
        brick->GetSprite()->Kill();
    }
}

TEST_F(BrickMovementTest, MotionDecaysAndStopsWhenNegligible)
{
    struct Case
    {
        float motion;
        float after;
        float x;
    };
    // Motion shrinks to 0.7 of itself before it is used: 0.02 becomes 0.014 and moves the brick by
    // that much, while 0.012 would become 0.0084 and is dropped to zero without a move.
    for (const Case& c : {Case{0.012f, 0.0f, 200.0f}, Case{0.02f, 0.02f * 0.7f, 200.0f + 0.02f * 0.7f}})
    {
        SCOPED_TRACE(c.motion);
        CBrickBase* brick = Normal(200.0f, 300.0f);
        brick->m_Motion = {c.motion, 0.0f};
        brick->ApplyMotion(brick->m_Motion);
        EXPECT_EQ(brick->m_Motion.x, c.after);
        EXPECT_EQ(X(brick), c.x);
        brick->GetSprite()->Kill();
    }
}

TEST_F(BrickMovementTest, PushMergesIntoTheMotionComponentByComponent)
{
    CScriptedBrick brick;
    brick.m_Motion = {2.0f, -1.0f};
    // In x both point the same way and the larger, 2, stays; in y they are opposed and add up, -1
    // + 3 = 2.
    CombineMotion(&brick, {1.0f, 3.0f});
    EXPECT_EQ(brick.m_Motion.x, 2.0f);
    EXPECT_EQ(brick.m_Motion.y, 2.0f);
    // Now x is opposed, 2 - 3 = -1, and a zero component leaves y alone.
    CombineMotion(&brick, {-3.0f, 0.0f});
    EXPECT_EQ(brick.m_Motion.x, -1.0f);
    EXPECT_EQ(brick.m_Motion.y, 2.0f);
}

TEST_F(BrickMovementTest, CountdownFramesAreOneToNinetyNine)
{
    struct Case
    {
        float seconds;
        uint32_t frames;
    };
    // Sixty frames to the second: 0.5 gives 30, 0.001 is raised to 1 and 5 seconds are cut to 99.
    // A negative time of a whole frame or more gives 99 like the values that are no usable number,
    // but -0.005 is only -0.3 of a frame and gives 1.
    for (const Case& c : {Case{0.5f, 30}, Case{0.001f, 1}, Case{5.0f, 99}, Case{-1.0f, 99},
                          Case{std::numeric_limits<float>::quiet_NaN(), 99}, Case{1e30f, 99}, Case{-0.005f, 1}})
    {
        SCOPED_TRACE(c.seconds);
        CScriptedBrick brick;
        brick.ArmCountdown(c.seconds);
        EXPECT_EQ(brick.m_DestructionCountdown, c.frames);
    }
    CScriptedBrick indestructible;
    indestructible.m_Indestructible = true;
    // An indestructible brick ignores the call, and its countdown stays at 0.
    indestructible.ArmCountdown(0.5f);
    EXPECT_EQ(indestructible.m_DestructionCountdown, 0u);
}

TEST_F(BrickMovementTest, DelayedAreaDamageArmsCountdownsAndNoRadiusReachesNothing)
{
    CBrickBase* centre = Normal(300.0f, 300.0f);
    CBrickBase* near = Normal(330.0f, 300.0f);
    DamageArea(centre->GetSprite(), 40.0f, 24.0f, 0.5f);
    EXPECT_EQ(near->m_DestructionCountdown, 30u);
    // The brick at the centre is within its own area and is armed like its neighbour.
    EXPECT_EQ(centre->m_DestructionCountdown, 30u);

    // Either radius being zero or negative must reach nothing, both with immediate damage and with
    // a delay; hence the two calls and the two checks.
    for (float radiusY : {0.0f, -24.0f})
    {
        // Clears the countdown armed above, which would hide whether a new one was set.
        near->m_DestructionCountdown = 0;
        DamageArea(centre->GetSprite(), 40.0f, radiusY, 0.0f);
        DamageArea(centre->GetSprite(), radiusY, 40.0f, 0.25f);
        EXPECT_FALSE(near->IsDestroyed());
        EXPECT_EQ(near->m_DestructionCountdown, 0u);
    }
}

TEST_F(BrickMovementTest, PushChainThatComesBackToTheMoverEnds)
{
    CBrickBase* mover = Normal(200.0f, 300.0f);
    auto* pushing = static_cast<CScriptedBrick*>(AddBrick(new CScriptedBrick, "Quiet", {241.0f, 300.0f}));
    pushing->m_PushesBack = true;
    mover->Move({3.0f, 0.0f}, true, true);
    // The push comes back to the mover, which is still moving and does not pass it on again, so
    // the chain ends after one push.
    EXPECT_EQ(pushing->m_PushesTaken, 1);
    EXPECT_EQ(X(mover), 203.0f);
    EXPECT_EQ(X(pushing), 244.0f);
    // The guard must be released at the end, or the brick would count as still moving.
    EXPECT_FALSE(mover->m_MoveGuard);
}

// Narrow bricks 6 pixels apart: each one pushes only the next.
TEST_F(BrickMovementTest, HardPushAlongARowOfAHundredBricksCompletes)
{
    Polygon2D narrow = TestSquare(2.5f);
    // The polygon belongs to the style sheet that Normal uses, so it is changed before the row is
    // built.
    GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Quiet")))->m_CollisionPoly = narrow;
    std::vector<CBrickBase*> row;
    for (int32_t i = 0; i < 100; i++)
        row.push_back(Normal(15.0f + 6.0f * static_cast<float>(i), 300.0f));
    // One call travels through the whole row, each brick pushing the next. The last goes from 609
    // to 612 and still has room.
    row[0]->Move({3.0f, 0.0f}, true, true);
    for (int32_t i = 0; i < 100; i++)
        EXPECT_EQ(X(row[static_cast<size_t>(i)]), 18.0f + 6.0f * static_cast<float>(i)) << i;
}

} // namespace
