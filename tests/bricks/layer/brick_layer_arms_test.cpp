/*
 * Runs the arm machine, and at the end the plotter too, over level bricks that stay hidden until
 * they are laid. A machine is started on a level and updated until IsLaying turns false; bricks
 * still hidden then appear together and play begins. The tests tell the two ways apart by counting
 * bricks placed one by one and bricks merely shown. The last test sends both kinds of machine
 * through the shared CBrickLayer interface and checks that each ending starts play a single time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/graphics/sequences/sequence_list.h"
#include "game/bricks/layer/brick_layer_arm.h"
#include "game/bricks/layer/brick_layer_arms.h"
#include "game/bricks/layer/brick_layer_plotter.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/brick_layer_field.h"

namespace {

// Turns a machine that never finishes into a failed expectation instead of a test that hangs.
constexpr int32_t kEnoughSteps = 20000;

class BrickLayerArmsTest : public BrickLayerField
{
protected:
    // An arm over the fixture's arm sequence serving x from left to right.
    CBrickLayerArm* NewArm(int32_t left, int32_t right, float initialPercent = 0.0f)
    {
        CBrickLayerArm* arm = new CBrickLayerArm;
        // Arms name their pictures by index in the sequence list, so the fixture's sequences must
        // be in that list before an arm is made.
        arm->m_Gear = GetSequenceList().IndexOfObject(m_pGear);
        arm->m_Arm = GetSequenceList().IndexOfObject(m_pArm);
        arm->m_LeftBounds = left;
        arm->m_RightBounds = right;
        arm->m_InitialPosition = initialPercent;
        return arm;
    }

    // Updates until the machine has begun play; false when it never does.
    static bool LayToTheEnd(CBrickLayer& layer)
    {
        for (int32_t step = 0; step < kEnoughSteps; step++)
        {
            layer.Update();
            if (!layer.IsLaying())
                return true;
        }
        return false;
    }
};

TEST_F(BrickLayerArmsTest, AMachineWithoutArmsBeginsPlayAtItsFirstUpdate)
{
    AddLevelBrick(*m_pLevel, {200.0f, 200.0f});
    CBrickLayerArms arms;
    arms.Start(m_pLevel.get());
    // Start alone neither shows a brick nor begins play; the first update finds no arm at work and
    // does both.
    EXPECT_EQ(ShownBricks(), 0);
    arms.Update();
    EXPECT_EQ(BeginPlays(), 1);
    EXPECT_EQ(ShownBricks(), 1);
    arms.Update();
    EXPECT_EQ(BeginPlays(), 1);
}

TEST_F(BrickLayerArmsTest, PosesFollowTheHoldingPointsOfTheHalfThatSuitsTheHeight)
{
    CBrickLayerArm* arm = NewArm(0, 640);
    // The points are relative to the arm's height, which starts at its
    // off-screen height.
    arm->m_OffScreenY = 0;
    CBrickLayerArms arms;
    arms.AppendArm(arm);
    arms.Start(m_pLevel.get());
    // The points below are measured from height 0, so with another starting height the expected
    // poses would mean nothing.
    ASSERT_FLOAT_EQ(arm->GetHeight(), 0.0f);
    // Above 150 only the upper poses reach, below 450 only the lower ones;
    // between, the half holding nearer in height wins.
    const struct
    {
        Vector2 point;
        int32_t pose;
    } cases[] = {{{290.0f, 100.0f}, 1}, {{110.0f, 400.0f}, 2}, {{110.0f, 500.0f}, 2}, {{110.0f, 140.0f}, 0}};
    // Poses 0 and 1 belong to the upper half and 2 to the lower. The point at height 100 allows
    // only the upper half, and x 290 picks pose 1 there; height 500 allows only the lower, and x
    // 110 picks pose 2. Height 400 leaves both open and the lower one is nearer, so it is 2 again.
    for (const auto& c : cases)
        EXPECT_EQ(arm->FrameForPoint(c.point), c.pose) << c.point.x << ", " << c.point.y;
}

TEST_F(BrickLayerArmsTest, AnArmLaysTheBricksOfItsBandWithOneBurstAndOneSoundEach)
{
    AddLevelBrick(*m_pLevel, {110.0f, 300.0f});
    AddLevelBrick(*m_pLevel, {290.0f, 500.0f});
    AddLevelBrick(*m_pLevel, {500.0f, 300.0f});
    // A gear that does not turn shows its first frame.
    m_pGear->SetFramesPerSecond(0.0f);
    CBrickLayerArms arms;
    // The band from 0 to 400 takes in the bricks at 110 and 290 but not the one at 500.
    arms.AppendArm(NewArm(0, 400));
    arms.Start(m_pLevel.get());
    const int32_t effectsBefore = m_pPlayfield->m_pFrontEffects->Count();
    // Noted only while the arm is at work. The end shows the leftover brick too, so a count taken
    // afterwards would be 3 and say nothing about what the arm laid.
    int32_t shownBeforeTheEnd = 0;
    for (int32_t step = 0; step < kEnoughSteps && arms.IsLaying(); step++)
    {
        arms.Update();
        CRecordingFrame frame;
        arms.Draw(&frame);
        // The update may just have ended the laying, and the two expected pictures are promised
        // only while it lasts.
        if (!arms.IsLaying())
            break;
        shownBeforeTheEnd = ShownBricks();
        ASSERT_EQ(frame.calls.size(), 2u);
        ASSERT_EQ(frame.calls[0].source, m_pGear->GetFrame(0));
    }
    EXPECT_FALSE(arms.IsLaying());
    EXPECT_EQ(shownBeforeTheEnd, 2);
    EXPECT_EQ(BricksPlaced(), 2);
    // Three effects for each of the two bricks laid; the third brick, shown at the end, adds none.
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count() - effectsBefore, 2 * 3);
    // One update more than needed, to see that it doesn't begin play again.
    arms.Update();
    EXPECT_EQ(ShownBricks(), 3);
    EXPECT_EQ(BeginPlays(), 1);
}

TEST_F(BrickLayerArmsTest, AnArmWithNoBandLaysNothingAndItsBricksShowAtTheEnd)
{
    AddLevelBrick(*m_pLevel, {110.0f, 300.0f});
    CBrickLayerArms arms;
    // Left and right bounds are equal, so no brick falls to this arm.
    arms.AppendArm(NewArm(0, 0));
    arms.Start(m_pLevel.get());
    ASSERT_TRUE(LayToTheEnd(arms));
    EXPECT_EQ(BricksPlaced(), 0);
    EXPECT_EQ(ShownBricks(), 1);
    EXPECT_EQ(BeginPlays(), 1);
}

TEST_F(BrickLayerArmsTest, AnArmRetractsToTheEndOfItsPosesItIsNearer)
{
    const struct
    {
        float initialPercent;
        float endPose;
    } cases[] = {{100.0f, 3.0f}, {60.0f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // With an empty band the arm has nothing to lay, so all that moves it is the retracting.
        // The 60 percent case shows that a start past the half can still go back to pose 0.
        CBrickLayerArm* arm = NewArm(0, 0, c.initialPercent);
        CBrickLayerArms arms;
        arms.AppendArm(arm);
        arms.Start(m_pLevel.get());
        ASSERT_TRUE(LayToTheEnd(arms));
        // It stops within a tenth of a pose of the end.
        EXPECT_NEAR(arm->GetPose(), c.endPose, 0.1f) << c.initialPercent;
    }
}

TEST_F(BrickLayerArmsTest, AnArmWithoutPosesIsIdle)
{
    AddLevelBrick(*m_pLevel, {110.0f, 300.0f});
    // Emptied before Start, which then has to cope with a starting percentage of no poses at all.
    m_pArm->ClearFrames();
    CBrickLayerArm* arm = NewArm(0, 640, 50.0f);
    CBrickLayerArms arms;
    arms.AppendArm(arm);
    arms.Start(m_pLevel.get());
    EXPECT_FALSE(arm->IsLaying());
    arms.Update();
    EXPECT_EQ(ShownBricks(), 1);
    EXPECT_EQ(BeginPlays(), 1);
}

// However the laying ends, play begins once for the round.
TEST_F(BrickLayerArmsTest, PlayBeginsExactlyOncePerRound)
{
    AddLevelBrick(*m_pLevel, {110.0f, 300.0f});
    AddLevelBrick(*m_pLevel, {290.0f, 500.0f});
    // The cases hold makers, not machines, because each needs a fresh one after the fixture is set
    // up for it.
    const auto plotter = [] { return std::make_unique<CBrickLayerVorpanPloter>(); };
    const auto armsMachine = [this](bool withArm) {
        auto arms = std::make_unique<CBrickLayerArms>();
        if (withArm)
            arms->AppendArm(NewArm(0, 640));
        return arms;
    };
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CBrickLayer>()> make;
        std::function<void(CBrickLayer&)> run;
    } cases[] =
        {
            {"full plotter run", plotter, [](CBrickLayer& layer) { LayToTheEnd(layer); }},
            {"finish while placing", plotter,
             [](CBrickLayer& layer) {
        // GetState belongs to the plotter, and the cast holds because this case's maker builds
        // one.
        auto& machine = static_cast<CBrickLayerVorpanPloter&>(layer);
        // Stops the plotter in the middle of its work, so FinishNow has a brick in hand to deal
        // with.
        while (machine.GetState() != LAYING_PLACING)
            machine.Update();
        machine.FinishNow();
             }},
            {"finish after done", plotter,
             [](CBrickLayer& layer) {
        LayToTheEnd(layer);
        // Finishing a machine that is already done must change nothing.
        layer.FinishNow();
             }},
      {"arms without arms", [&] { return armsMachine(false); }, [](CBrickLayer& layer) { LayToTheEnd(layer); }},
      {"arms laying", [&] { return armsMachine(true); }, [](CBrickLayer& layer) { LayToTheEnd(layer); }},
      {"Space while laying", plotter,
       [this](CBrickLayer& layer) {
        // One update gets the machine under way before the key, which reaches it through the
        // playfield.
        layer.Update();
        EXPECT_TRUE(m_pPlayfield->HandleKey(' '));
        EXPECT_EQ(ShownBricks(), 2);
       }},
        {"background without score board", plotter,
         [this](CBrickLayer&) {
        // The playfield's own step has to end the laying here; nothing calls the layer directly.
        m_pPlayfield->SetBackground(&m_NoScoreBoard);
        Step();
         }},
        };
    for (const auto& c : cases)
    {
        // The counter runs on over the cases, so each one compares with its own start.
        const int32_t served = BeginPlays();
        m_pBox->Clear();
        std::unique_ptr<CBrickLayer> layer = c.make();
        // The playfield must know the layer before it runs, since the key and background cases
        // work through the playfield.
        UseLayer(layer.get());
        layer->Start(m_pLevel.get());
        c.run(*layer);
        EXPECT_FALSE(layer->IsLaying()) << c.name;
        EXPECT_EQ(ShownBricks(), 2) << c.name;
        // Beginning play names the round in the text box, and in a round
        // with a score board serves a ball.
        EXPECT_FALSE(BoxLines().empty()) << c.name;
        // Only a game round serves a ball, so the case without a score board expects 0 and the
        // others 1. That is why the text box is checked as well.
        EXPECT_EQ(BeginPlays() - served, m_pPlayfield->IsNonGameRound() ? 0 : 1) << c.name;
        // Emptied again, so that a line written by the three updates or the extra FinishNow shows
        // up as a second beginning.
        m_pBox->Clear();
        for (int32_t step = 0; step < 3; step++)
            layer->Update();
        layer->FinishNow();
        EXPECT_TRUE(BoxLines().empty()) << c.name;
        m_pPlayfield->SetBackground(nullptr);
        // The layer is deleted at the end of this turn, so the playfield has to let go of it
        // first.
        UseLayer(nullptr);
    }
}

} // namespace
