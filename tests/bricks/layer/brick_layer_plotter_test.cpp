/*
 * Steps the plotter, a carriage that travels to hidden bricks and places them one by one, and
 * compares its position, speed and pictures with exact numbers. The carriage starts at (34, 620),
 * rises at most 2.5 pixels a step and leaves through (34, 500), where play begins. Some tests
 * watch single steps, others a whole laying, and one empties the brick list on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/bricks/layer/brick_layer_plotter.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/brick_layer_field.h"

namespace {

constexpr int32_t kEnoughPlotterSteps = 20000;

class BrickLayerPlotterTest : public BrickLayerField
{
protected:
    // Updates until play begins; the number of updates, or -1.
    int32_t LayToTheEnd(CBrickLayerVorpanPloter& plotter)
    {
        // Counts from 1, so the result is the number of updates made and can't be mistaken for the
        // -1 of a machine that never ends.
        for (int32_t step = 1; step <= kEnoughPlotterSteps; step++)
        {
            plotter.Update();
            if (!plotter.IsLaying())
                return step;
        }
        return -1;
    }

    // A grid of bricks, rows of ten.
    void AddGrid(int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
        {
            // Brick 13, for example, is column 3 of row 1 and lies at (210, 90).
            const Vector2 at{60.0f + 50.0f * static_cast<float>(i % 10), 60.0f + 30.0f * static_cast<float>(i / 10)};
            AddLevelBrick(*m_pLevel, at);
        }
    }
};

TEST_F(BrickLayerPlotterTest, BricksThatNeedNoMachineSendItStraightOutAndPlayBeginsOnArrival)
{
    AddLevelBrick(*m_pLevel, {200.0f, 200.0f}, false);
    CBrickLayerVorpanPloter plotter;
    plotter.Start(m_pLevel.get());
    EXPECT_FLOAT_EQ(plotter.GetSpeed(), 2.0f);
    // 120 pixels up at 2.5 a step, then the step that finds it there.
    for (int32_t step = 0; step < 48; step++)
        plotter.Update();
    // 48 steps of 2.5 make 120, from 620 to 500. The carriage is at the exit now, but play waits
    // for the next update, which notices the arrival.
    EXPECT_FLOAT_EQ(plotter.GetCarriagePosition().x, 34.0f);
    EXPECT_FLOAT_EQ(plotter.GetCarriagePosition().y, 500.0f);
    EXPECT_EQ(BeginPlays(), 0);
    plotter.Update();
    EXPECT_FALSE(plotter.IsLaying());
    EXPECT_EQ(BeginPlays(), 1);
    EXPECT_EQ(BricksPlaced(), 0);
}

TEST_F(BrickLayerPlotterTest, TheFirstTargetIsNearestTheMiddleCountingHeightMore)
{
    AddLevelBrick(*m_pLevel, {100.0f, 100.0f});
    AddLevelBrick(*m_pLevel, {500.0f, 390.0f});
    CBrickLayerVorpanPloter plotter;
    plotter.Start(m_pLevel.get());
    // From (318, 400) the first brick is 218 across and 300 up, the second 182 across and 10 up.
    // The second is nearer both ways, so it is the list's next sprite that must be found.
    EXPECT_EQ(CBrickLayerVorpanPloter::FindNearestHiddenBrick({318.0f, 400.0f}),
              m_pPlayfield->m_pBricks->GetHead()->GetNext());
    plotter.Update();
    // One step towards the brick at (500, 390): x rises from 34 by a third more than 3, and y from
    // 620 by the full 2.5.
    EXPECT_FLOAT_EQ(plotter.GetCarriagePosition().x, 37.333333f);
    EXPECT_FLOAT_EQ(plotter.GetCarriagePosition().y, 617.5f);
    EXPECT_EQ(ShownBricks(), 0);
}

TEST_F(BrickLayerPlotterTest, AFullLayingRampsItsSpeedClimbsSlowlyAndPlacesEachBrickOnce)
{
    AddGrid(30);
    CBrickLayerVorpanPloter plotter;
    plotter.Start(m_pLevel.get());
    float speed = plotter.GetSpeed();
    float highest = speed;
    while (plotter.IsLaying())
    {
        // Read before the update, because the speed of a step depends on how many bricks were
        // placed before it.
        const uint32_t placed = plotter.GetPlacedCount();
        const float y = plotter.GetCarriagePosition().y;
        plotter.Update();
        // The climb keeps its limit however fast the ramps make the carriage.
        ASSERT_LE(std::fabs(plotter.GetCarriagePosition().y - y), 2.5f);
        float expected = speed;
        // Two bricks placed start the first ramp: from 2.0 it takes about 100 updates to reach 7.
        // From 20 bricks on the second ramp adds its 0.01 as well, so 6.5 becomes 6.56 in one
        // update, while above 7 only the 0.01 is left.
        if (placed >= 2 && expected < 7.0f)
            expected += 0.05f;
        if (placed >= 20 && expected < 11.0f)
            expected += 0.01f;
        // The last brick placed, the machine leaves at a speed of its own.
        if (plotter.GetPlacedCount() < 30)
        {
            ASSERT_FLOAT_EQ(plotter.GetSpeed(), expected) << "after brick " << placed;
        }
        // Follows the machine's own speed, so rounding doesn't pile up in the expected one.
        speed = plotter.GetSpeed();
        highest = std::max(highest, speed);
    }
    // Past 7 only by the second ramp.
    EXPECT_GT(highest, 7.05f);
    EXPECT_EQ(BricksPlaced(), 30);
    EXPECT_EQ(ShownBricks(), 30);
    EXPECT_EQ(BeginPlays(), 1);
}

TEST_F(BrickLayerPlotterTest, GearsBarAndCarriageAreDrawnInThatOrder)
{
    AddLevelBrick(*m_pLevel, {500.0f, 390.0f});
    CBrickLayerVorpanPloter plotter;
    CRecordingFrame idle;
    // Before Start there is nothing to draw.
    plotter.Draw(&idle);
    EXPECT_TRUE(idle.calls.empty());
    plotter.Start(m_pLevel.get());
    plotter.Update();
    CRecordingFrame frame;
    plotter.Draw(&frame);
    ASSERT_EQ(frame.calls.size(), 4u);
    // At height 617.5 the gears at 8 a second show 1 - 1.5 / 8 of their turn.
    const CFrameInterface* expected[] = {m_pLeftGears->GetFrame(3), m_pRightGears->GetFrame(3), m_pBar->GetFrame(0),
                                         m_pCarriage->GetFrame(0)};
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(frame.calls[i].source, expected[i]) << i;
        EXPECT_EQ(frame.calls[i].blitType, &GetBlitTransparentMask());
        EXPECT_EQ(frame.calls[i].y0, frame.calls[0].y0);
    }
    // The carriage at 37.33 is drawn at whole pixel 37, while the gears hang on the middle of the
    // field at 320.
    EXPECT_EQ(frame.calls[3].x0 - frame.calls[0].x0, 37.0f - 320.0f);
}

TEST_F(BrickLayerPlotterTest, ACarriageWithoutFramesAndStillGearsLayAndDraw)
{
    m_pCarriage->ClearFrames();
    // Only the left gears are stopped, yet the check below wants frame 0 of the right ones too:
    // both turn at one rate.
    m_pLeftGears->SetFramesPerSecond(0.0f);
    AddGrid(3);
    CBrickLayerVorpanPloter plotter;
    plotter.Start(m_pLevel.get());
    CRecordingFrame frame;
    int32_t steps = 0;
    while (plotter.IsLaying() && steps++ < kEnoughPlotterSteps)
    {
        plotter.Update();
        plotter.Draw(&frame);
    }
    EXPECT_FALSE(plotter.IsLaying());
    EXPECT_EQ(BricksPlaced(), 3);
    // The frame has collected the pictures of all steps. With no carriage to draw, gears and bar
    // are all that may appear.
    for (const CRecordingFrame::Call& call : frame.calls)
    {
        if (call.source == m_pLeftGears->GetFrame(0) || call.source == m_pRightGears->GetFrame(0))
            continue;
        EXPECT_EQ(call.source, m_pBar->GetFrame(0));
    }
}

TEST_F(BrickLayerPlotterTest, ABrickListEmptiedWhileLayingSendsTheMachineOut)
{
    // Added to the level once. DeleteAll below empties the playfield's list only, so the second
    // machine's Start fills it from the level again.
    AddGrid(3);
    for (ELayingState emptiedWhile : {LAYING_MOVING, LAYING_PLACING})
    {
        const int32_t begun = BeginPlays();
        CBrickLayerVorpanPloter plotter;
        plotter.Start(m_pLevel.get());
        plotter.Update();
        for (int32_t step = 0; step < kEnoughPlotterSteps && plotter.GetState() != emptiedWhile; step++)
            plotter.Update();
        // The loop also ends at its step limit, and emptying the list in another state would test
        // the wrong thing.
        ASSERT_EQ(plotter.GetState(), emptiedWhile);
        m_pPlayfield->m_pBricks->DeleteAll();
        EXPECT_GT(LayToTheEnd(plotter), 0);
        EXPECT_FLOAT_EQ(plotter.GetCarriagePosition().x, 34.0f);
        EXPECT_FLOAT_EQ(plotter.GetCarriagePosition().y, 500.0f);
        // Even when emptied while placing, the list goes before the first brick is down, so none
        // counts as placed.
        EXPECT_EQ(BricksPlaced(), 0);
        EXPECT_EQ(BeginPlays(), begun + 1);
    }
}

} // namespace
