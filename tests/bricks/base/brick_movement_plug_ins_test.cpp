/*
 * Runs the movement plug-ins on scripted bricks and checks where the bricks stand after a counted
 * number of updates, sixty to the second. Most tests place a named brick, configure a plug-in,
 * attach it with Script and call Run. To see whether a movement has finished, Watched wraps it in
 * a one-step sequence and Done looks at the step reached. The last tests check the starting
 * fraction on a path and the colours of the editor overlay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/plug_ins/brick_plug_in_blend_positions.h"
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"
#include "game/bricks/plug_ins/brick_plug_in_move_between_points.h"
#include "game/bricks/plug_ins/brick_plug_in_move_to_point.h"
#include "game/bricks/plug_ins/brick_plug_in_orbit.h"
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/scripts/script_position.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/brick_script_field.h"

namespace {

// Makes a new position on each call, to be handed on to a movement's point; the tests do not
// delete it.
CScriptPosition* AbsolutePoint(float x, float y)
{
    auto* point = new CScriptPositionAbsolutePoint();
    point->m_Position = Vector2{x, y};
    return point;
}

// A position that follows the brick of this name, looked up when the movement runs.
CScriptPosition* Named(const char* name)
{
    auto* point = new CScriptPositionNamedObject();
    point->m_Position.m_Name = name;
    return point;
}

using Colour = std::tuple<int, int, int>;

// Keeps the colour of every anti-aliased line as it was drawn: overlays
// draw with colours of their own stack.
class CColourNotingFrame : public CRecordingFrame
{
public:
    // The colour is copied during the call because the pointer kept by the base may no longer be
    // valid afterwards. The using-declaration below keeps the base's other overloads visible,
    // which this override would hide.
    void DrawLineAA(float x0, float y0, float x1, float y1, const CColor& colour) override
    {
        CRecordingFrame::DrawLineAA(x0, y0, x1, y1, colour);
        lineColours.push_back(Colour{colour.m_Red, colour.m_Green, colour.m_Blue});
    }
    using CRecordingFrame::DrawLineAA;

    std::vector<Colour> lineColours;
};

class BrickMovementPlugInsTest : public BrickScriptFieldTest
{
protected:
    // The plug-in as the only step of a stopping sequence, so that its done
    // shows as the sequence's end.
    CBrickPlugInSequence* Watched(CBrickBase* brick, CBrickPlugIn* plugIn)
    {
        auto* sequence = new CBrickPlugInSequence();
        // Defaults come first, since they would overwrite the setting made after them.
        sequence->SetDefaults();
        sequence->m_WhenDone = CBrickPlugInSequence::STOP;
        sequence->AddStep(plugIn);
        return Script(brick, sequence);
    }

    // Builds a movement between two points. The stop value is a number of legs or one of the STOP
    // constants; a leg is one way between the points. The defaults are set first so that they do
    // not undo the arguments.
    static CBrickPlugInMoveBetweenPoints* Between(CScriptPosition* p1, CScriptPosition* p2, float legSeconds,
                                                  float stop, int32_t startType)
    {
        auto* move = new CBrickPlugInMoveBetweenPoints();
        move->SetDefaults();
        ReplacePosition(move->m_pPoint1, p1);
        ReplacePosition(move->m_pPoint2, p2);
        move->m_TimeToCompleteOneLeg = legSeconds;
        move->m_Stop = stop;
        move->m_StartType = startType;
        return move;
    }

    // The watched plug-in is step 0, so reaching step 1 means it has reported that it is done.
    static bool Done(const CBrickPlugInSequence* sequence) { return sequence->m_CurrentStep >= 1; }
};

TEST_F(BrickMovementPlugInsTest, OneLegFromPoint1EndsAtPoint2AfterItsTimeWithTheLegsEqualToStop)
{
    // Placed away from both points, since starting from point 1 must not depend on where the brick
    // stood.
    CScriptTestBrick* brick = AddNamedBrick("Mover", 300.0f, 300.0f);
    auto* move = Between(AbsolutePoint(100.0f, 100.0f), AbsolutePoint(200.0f, 160.0f), 2.0f, 1.0f,
                         CBrickPlugInMoveBetweenPoints::START_FROM_POINT_1);
    CBrickPlugInSequence* sequence = Watched(brick, move);
    // A leg of 2 seconds takes 120 updates. After 118 it must still be running, and 121 in all
    // leave one to spare for rounding.
    Run(118);
    EXPECT_FALSE(Done(sequence));
    Run(3);
    EXPECT_TRUE(Done(sequence));
    // Exactly 1, so the progress is held at the stop value and does not run past it.
    EXPECT_EQ(move->GetElapsedLegs(), 1.0f);
    EXPECT_EQ(PositionOf(brick).x, 200.0f);
    EXPECT_EQ(PositionOf(brick).y, 160.0f);
}

TEST_F(BrickMovementPlugInsTest, StopAtEndStartedHalfwayMovesToPoint2AndStaysThere)
{
    CScriptTestBrick* brick = AddNamedBrick("Mover", 150.0f, 100.0f);
    auto* move = Between(AbsolutePoint(100.0f, 100.0f), AbsolutePoint(200.0f, 100.0f), 1.0f, STOP_AT_END,
                         CBrickPlugInMoveBetweenPoints::START_FROM_RELATIVE_POSITION);
    CBrickPlugInSequence* sequence = Watched(brick, move);
    // The brick starts at 150, half way from 100 to 200, so half a leg of 30 updates is left and
    // 35 are enough.
    Run(35);
    EXPECT_TRUE(Done(sequence));
    EXPECT_EQ(PositionOf(brick).x, 200.0f);
    // Time for a whole further leg, in which a movement that had not stopped would have turned
    // back.
    Run(60);
    EXPECT_EQ(PositionOf(brick).x, 200.0f);
    EXPECT_EQ(PositionOf(brick).y, 100.0f);
}

TEST_F(BrickMovementPlugInsTest, AMoveToPointLandsExactlyOnItsEndAndAZeroOrNegativeTimeEndsAtOnce)
{
    for (float seconds : {1.0f, 0.0f, -4.0f})
    {
        CScriptTestBrick* brick = AddNamedBrick("Mover", 100.0f, 100.0f);
        auto* move = new CBrickPlugInMoveToPoint();
        move->SetDefaults();
        ReplacePosition(move->m_pEndPoint, AbsolutePoint(257.0f, 131.0f));
        move->m_TimeToComplete = seconds;
        CBrickPlugInSequence* sequence = Watched(brick, move);
        // Sixty float steps of a sixtieth fall just short of 1: movements
        // accumulate their progress, so the last step comes one update later.
        Run(seconds > 0.0f ? 61 : 1);
        EXPECT_TRUE(Done(sequence)) << seconds;
        // An exact comparison: the brick is put on the end point itself, not on the sum of its
        // rounded steps.
        EXPECT_EQ(PositionOf(brick).x, 257.0f) << seconds;
        EXPECT_EQ(PositionOf(brick).y, 131.0f) << seconds;
        // A time of zero or less is raised to 0.0001 seconds in the plug-in itself. One update
        // lasts far longer, so the movement ends in the first.
        EXPECT_EQ(move->m_TimeToComplete, seconds > 0.0f ? seconds : 0.0001f);
        // The next pass makes a brick of the same name, so this one has to go.
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

TEST_F(BrickMovementPlugInsTest, ANegativeRotationTimeTurnsTheOtherWayAndStillCountsUp)
{
    for (float seconds : {1.0f, -1.0f})
    {
        CScriptTestBrick* brick = AddNamedBrick("Mover", 150.0f, 100.0f);
        auto* orbit = new CBrickPlugInOrbit();
        orbit->SetDefaults();
        // The brick stands 50 to the right of the centre, which makes the radius of the orbit 50.
        ReplacePosition(orbit->m_pCenter, AbsolutePoint(100.0f, 100.0f));
        orbit->m_SecondsPerRotation = seconds;
        Script(brick, orbit);
        // A quarter of a second is a quarter turn: from (150, 100) to (100, 150), or to (100, 50)
        // with the negative time.
        Run(15);
        // The sign changes the direction only; the count rises to 0.25 either way.
        EXPECT_NEAR(orbit->GetElapsedRotations(), 0.25f, 1e-4f) << seconds;
        EXPECT_NEAR(PositionOf(brick).x, 100.0f, 0.01f) << seconds;
        EXPECT_NEAR(PositionOf(brick).y, seconds > 0.0f ? 150.0f : 50.0f, 0.01f) << seconds;
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

TEST_F(BrickMovementPlugInsTest, BlendingBetweenOneBrickTwiceFollowsItAtTheStartOffset)
{
    CBrickBase* leader = AddNamedBrick("Leader", 200.0f, 200.0f);
    CScriptTestBrick* follower = AddNamedBrick("Follower", 230.0f, 190.0f);
    auto* blend = new CBrickPlugInBlendPositions();
    blend->SetDefaults();
    ReplacePosition(blend->m_pPoint1, Named("Leader"));
    // The same brick in other letters, since names are matched without regard to case. A blend of
    // a point with itself is that point, whatever the fraction.
    ReplacePosition(blend->m_pPoint2, Named("LEADER"));
    Script(follower, blend);
    // The first update fixes the follower's offset from the blended point, (30, -10), before the
    // leader moves.
    Run();
    leader->MoveTo(Vector2{260.0f, 150.0f}, false, false);
    Run();
    // The leader's new place plus the offset: 260 + 30 = 290 and 150 - 10 = 140.
    EXPECT_EQ(PositionOf(follower).x, 290.0f);
    EXPECT_EQ(PositionOf(follower).y, 140.0f);
}

TEST_F(BrickMovementPlugInsTest, ABrickPlugInsMayNotMoveMakesNoProgressAndResumesWhereItStood)
{
    CScriptTestBrick* brick = AddNamedBrick("Mover", 100.0f, 100.0f);
    // 60 pixels in 60 updates, so one pixel for each update once easing is off.
    auto* move = Between(AbsolutePoint(100.0f, 100.0f), AbsolutePoint(160.0f, 100.0f), 1.0f, STOP_NEVER,
                         CBrickPlugInMoveBetweenPoints::START_FROM_POINT_1);
    Script(brick, move);
    // Easing would make the steps uneven, and the positions expected below would not hold.
    move->m_EaseInOut = 0.0f;
    Run(10);
    EXPECT_EQ(PositionOf(brick).x, 110.0f);
    brick->m_Movable = false;
    Run(20);
    EXPECT_EQ(PositionOf(brick).x, 110.0f);
    brick->m_Movable = true;
    Run(10);
    // Only the 20 updates in which the brick could move count. Had progress gone on during the
    // pause, the brick would stand at 140.
    EXPECT_EQ(PositionOf(brick).x, 120.0f);
}

// A square path 100 on a side: the brick stands a quarter of the way along
// its first edge, which every loop type starts from.
TEST_F(BrickMovementPlugInsTest, APathMoveStartsFromThePathPointNearestTheBrickForEveryLoopType)
{
    auto* path = new CBrickPathPolygon();
    path->SetDefaults();
    // The last point repeats the first, which closes the square and gives it its fourth edge.
    for (const Vector2& point : {Vector2{0.0f, 0.0f}, Vector2{100.0f, 0.0f}, Vector2{100.0f, 100.0f},
                                 Vector2{0.0f, 100.0f}, Vector2{0.0f, 0.0f}})
        path->m_Polygon.InsertPoint(point.x, point.y, -1);
    // The points are relative to this brick, so the first edge runs from (200, 200) to (300, 200).
    AddBrick(path, "Normal", Vector2{200.0f, 200.0f});
    for (int32_t loopType : {CBrickPlugInMoveAlongPath::LOOP_FORWARD, CBrickPlugInMoveAlongPath::LOOP_BACKWARDS,
                             CBrickPlugInMoveAlongPath::BACK_AND_FORTH, CBrickPlugInMoveAlongPath::FORTH_AND_BACK})
    {
        // The nearest point of the path is (225, 200), 25 along the first edge.
        CScriptTestBrick* brick = AddNamedBrick("Mover", 225.0f, 203.0f);
        auto* move = new CBrickPlugInMoveAlongPath();
        move->SetDefaults();
        move->m_Path.m_Name = "";
        move->m_LoopType = loopType;
        brick->GetPlugIns().AddPlugIn(move);
        path->m_Name = "Loop";
        move->m_Path.m_Name = "Loop";
        // Making another brick empties the table of cached names, so that the lookup cannot be
        // answered from before the path was named.
        AddNamedBrick("Cache Breaker", 500.0f, 500.0f);
        // Started by hand rather than by an update, so that the fraction is read before any
        // progress is added.
        move->Start(brick->GetSprite());
        // Three edges of 100 are used back and forth, four round the loop.
        const bool open = loopType >= CBrickPlugInMoveAlongPath::BACK_AND_FORTH;
        // 25 / 300 for the two back-and-forth types and 25 / 400 for the loops. The test for the
        // former relies on their constants following those of the loops.
        EXPECT_NEAR(move->GetFraction(), 25.0f / (open ? 300.0f : 400.0f), 1e-5f) << loopType;
    }
}

TEST_F(BrickMovementPlugInsTest, OverlaysDrawTheirColoursAtTheSelectedIntensityAndBlackOtherwise)
{
    CScriptTestBrick* brick = AddNamedBrick("Mover", 100.0f, 100.0f);
    auto* move = new CBrickPlugInMoveToPoint();
    move->SetDefaults();
    Script(brick, move);
    for (int32_t intensity : {255, 0})
    {
        CColourNotingFrame frame;
        EditorDrawContext context{&frame, brick->GetSprite(), 0, intensity == 255, 1, intensity};
        move->DrawEditorOverlay(context);
        // A set, because it matters which colours occur and not how many lines use them.
        const std::set<Colour> colours(frame.lineColours.begin(), frame.lineColours.end());
        const std::set<Colour> expected =
            intensity == 255 ? std::set<Colour>{{255, 100, 100}, {100, 100, 255}, {100, 255, 100}}
                             : std::set<Colour>{{0, 0, 0}};
        EXPECT_EQ(colours, expected) << intensity;
        ASSERT_FALSE(frame.calls.empty());
        // The last line goes from the brick at x 100 to the end point at x 200, which comes from
        // the defaults, as the test sets none. Only coordinates are read here, not the colour
        // pointer.
        const CRecordingFrame::Call& line = frame.calls.back();
        EXPECT_EQ(line.x0, 100.0f);
        EXPECT_EQ(line.x1, 200.0f);
    }
}

} // namespace
