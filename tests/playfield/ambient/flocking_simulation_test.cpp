/*
 * Checks how a flock of boids sees, turns, moves, loads and draws, with each flock built from
 * object text as a background file would give it. The tests either run whole steps through Update
 * or overwrite a single boid and step it alone, so that one rule can be seen without neighbours.
 * Random headings come from the shared generator, so a test that compares headings seeds it right
 * before the draw it wants to repeat. Headings are radians from 0 up to but not including a full
 * turn, and y grows downward, so straight up is three quarters of a turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/maths/maths_tables.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/playfield/ambient/flocking_simulation.h"
#include "game/playfield/ambient/flocking_simulation_ai.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

using Boid = CFlockingSimulation::Boid;

constexpr float kStep = CBackgroundSimulationAI::kSimulationStep;

// Gives each test the same random sequence and the same screen height, so results do not depend on
// which tests ran before.
class FlockTest : public ::testing::Test
{
protected:
    // The height of 600 is what the bottom rule measures its margin from; the heights in that test
    // are chosen around it.
    void SetUp() override
    {
        GetSharedRandom().SeedFromTick(46);
        SetFlockScreenHeight(600);
    }

    // Each line passed in must end with a line break of its own, because the closing brace follows
    // directly. The cast relies on the class name written in the text, and release hands the one
    // object over to the returned pointer.
    std::unique_ptr<CFlockingSimulation> Flock(const std::string& lines)
    {
        std::unique_ptr<CObject> object = ObjectFromText("CFlockingSimulation\r\n{\r\n" + lines + "}\r\n");
        EXPECT_NE(object, nullptr);
        return std::unique_ptr<CFlockingSimulation>(static_cast<CFlockingSimulation*>(object.release()));
    }

    // A flock of the one boid given.
    std::unique_ptr<CFlockingSimulation> LoneBoid(const Boid& boid, const std::string& lines = "")
    {
        // The boid that loading placed at random is overwritten whole, in the order x, y, heading,
        // speed, desired heading. Loading still draws its random numbers first, so a test that
        // needs a known draw must seed again afterwards or compare two flocks loaded alike.
        std::unique_ptr<CFlockingSimulation> flock = Flock("\tNum Boids=1\r\n" + lines);
        flock->GetBoids()[0] = boid;
        return flock;
    }
};

TEST_F(FlockTest, NeighboursAreNearAndInFrontWithinTheFieldOfView)
{
    const float degree = kPi / 180.0f;
    // The cases sit on both sides of each limit: 49 px is seen and 50 is not, 100 degrees to the
    // side is seen and 110 is not. A boid at the same place has no bearing and is not seen. In the
    // wrap case, heading 6.2 and bearing 0 differ by 0.08 radians, not by 6.2, so the difference
    // must be taken the short way round.
    const struct
    {
        const char* what;
        Boid boid;
        Boid other;
        bool sees;
    } cases[] = {
        {"49 px ahead", {0, 0, 0, 0, 0}, {49, 0, kPi, 0, 0}, true},
        {"50 px ahead", {0, 0, 0, 0, 0}, {50, 0, kPi, 0, 0}, false},
        {"directly behind", {0, 0, 0, 0, 0}, {-10, 0, 0, 0, 0}, false},
        {"100 degrees aside", {0, 0, 0, 0, 0}, {10 * std::cos(100 * degree), 10 * std::sin(100 * degree), 0, 0, 0},
         true},
        {"110 degrees aside", {0, 0, 0, 0, 0}, {10 * std::cos(110 * degree), 10 * std::sin(110 * degree), 0, 0, 0},
         false},
        {"at the same place", {5, 5, 0, 0, 0}, {5, 5, 0, 0, 0}, false},
        {"ahead across the wrap", {0, 0, 6.2f, 0, 0}, {10, 0, 0, 0, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFlockingSimulation::Sees(c.boid, c.other), c.sees) << c.what;
    // Facing each other, each sees the other.
    EXPECT_TRUE(CFlockingSimulation::Sees(cases[0].other, cases[0].boid));
}

TEST_F(FlockTest, TurningIsLimitedToTheRateTimesTheStep)
{
    // Sixty boids held within 60 px of the centre crowd each other, which gives them plenty of
    // reasons to turn.
    std::unique_ptr<CFlockingSimulation> flock = Flock("\tNum Boids=60\r\n\tMax Dist From Center=60\r\n");
    float largest = 0.0f;
    for (int32_t step = 0; step < 200; step++)
    {
        // Update changes the boids in place, so the old headings must be copied before the step.
        std::vector<float> before;
        for (const Boid& boid : flock->GetBoids())
            before.push_back(boid.heading);
        flock->Update(kStep);
        for (uint32_t i = 0; i < flock->GetBoids().GetCount(); i++)
        {
            const float heading = flock->GetBoids()[i].heading;
            EXPECT_GE(heading, 0.0f);
            EXPECT_LT(heading, kTwoPi);
            float turn = std::fabs(heading - before[i]);
            // A turn across zero looks like nearly a full circle: from 6.25 to 0.03 the raw
            // difference is 6.22, and the real turn is 0.06.
            turn = std::min(turn, kTwoPi - turn);
            largest = std::max(largest, turn);
        }
    }
    // Four degrees.
    EXPECT_LE(largest, 0.069814f);
    // The lower bound shows that the limit is really reached; boids that barely turned would pass
    // the upper bound alone.
    EXPECT_GT(largest, 0.0698f);
}

// Below the margin above the screen's bottom a boid turns toward straight
// up; without a margin, or with one beyond the screen, only below the
// screen. The random heading a lone boid would take otherwise is the same
// at any height, so heights where the rule does not apply turn alike.
TEST_F(FlockTest, TheBottomRuleTurnsBoidsUpAtTheLimitedRate)
{
    // No turning rate is given in the text, so this is the default: a full turn a second, cut to
    // one step.
    const float limit = kTwoPi * kStep;
    // With a screen of 600, a margin of 100 puts the line at 500, so 550 turns and 450 does not. A
    // margin of 5000 must act like 0, or a boid at any height would be driven up.
    const struct
    {
        const char* margin;
        float y;
        bool turnsUp;
    } cases[] = {{"100", 550, true},    {"100", 450, false}, {"0", 590, false},
                 {"0", 610, true},      {"5000", 590, false}, {"5000", 610, true}};
    for (const auto& c : cases)
    {
        GetSharedRandom().SeedFromTick(7);
        std::unique_ptr<CFlockingSimulation> low =
            LoneBoid(Boid{400, c.y, 0, 100, 0}, std::string("\tMin Distance From Bottom=") + c.margin + "\r\n");
        low->Update(kStep);
        // The same seed before each load makes both flocks draw the same numbers, so the random
        // heading of the second boid is the one the first would have taken.
        GetSharedRandom().SeedFromTick(7);
        std::unique_ptr<CFlockingSimulation> high = LoneBoid(Boid{400, 300, 0, 100, 0});
        high->Update(kStep);
        // Up is three quarters of a turn, and from heading 0 the short way there is backward. One
        // step goes below zero and wraps to a full turn less the limit.
        const float heading = low->GetBoids()[0].heading;
        if (c.turnsUp)
            EXPECT_FLOAT_EQ(heading, kTwoPi - limit) << c.margin << " " << c.y;
        else
            EXPECT_EQ(heading, high->GetBoids()[0].heading) << c.margin << " " << c.y;
    }
}

TEST_F(FlockTest, ALoneBoidTakesANewRandomHeading)
{
    GetSharedRandom().SeedFromTick(9);
    // At about 31.4 radians a second, a step of one second allows more than the half turn that is
    // the most ever needed, so the new heading is reached at once. Speed 0 keeps the boid in
    // place.
    std::unique_ptr<CFlockingSimulation> flock =
        LoneBoid(Boid{400, 300, 1.0f, 0, 1.0f}, "\tTurning Rate=31.415928\r\n");
    GetSharedRandom().SeedFromTick(9);
    // This takes the draw that StepBoid is expected to make first; seeding again below puts the
    // generator back so that StepBoid gets the same number.
    const float expected = GetSharedRandom().BetweenFloat(0.0f, kTwoPi);
    GetSharedRandom().SeedFromTick(9);
    flock->StepBoid(flock->GetBoids()[0], 1.0f);
    EXPECT_NEAR(flock->GetBoids()[0].heading, expected, 1e-5f);
    EXPECT_EQ(flock->GetBoids()[0].desiredHeading, flock->GetBoids()[0].heading);
}

TEST_F(FlockTest, ABoidFarFromTheCentreHeadsBack)
{
    // The boid starts at the left edge flying left, more than 100 px from the centre, and the rate
    // is high enough to turn it round in a single step.
    std::unique_ptr<CFlockingSimulation> flock =
        LoneBoid(Boid{0, 300, kPi, 10, kPi}, "\tTurning Rate=31.415928\r\n\tMax Dist From Center=100\r\n");
    flock->StepBoid(flock->GetBoids()[0], 1.0f);
    EXPECT_NEAR(flock->GetBoids()[0].heading, 0.0f, 0.01f);
    // The boid turns before it moves: with speed 10 for one second it ends at 10, where moving
    // first would have taken it to -10.
    EXPECT_NEAR(flock->GetBoids()[0].x, 10.0f, 0.1f);
}

TEST_F(FlockTest, AnEmptyFlockDoesNothing)
{
    // With no boids, neither the step nor the drawing may touch an element of the array.
    std::unique_ptr<CFlockingSimulation> flock = Flock("\tNum Boids=0\r\n");
    flock->Update(kStep);
    CRecordingFrame frame;
    flock->Draw(&frame);
    EXPECT_EQ(flock->GetBoids().GetCount(), 0u);
    EXPECT_TRUE(frame.calls.empty());
}

// A count from a file is held to a few hundred: the step is quadratic.
TEST_F(FlockTest, HugeBoidCountsAreHeldToFiveHundred)
{
    // The count is above the signed 32-bit range, so it also shows that it is not read as a
    // negative number. The property itself is cut, not just the array, so the two stay equal.
    std::unique_ptr<CFlockingSimulation> flock = Flock("\tNum Boids=4000000000\r\n");
    EXPECT_EQ(flock->m_NumBoids, CFlockingSimulation::kMaxBoids);
    EXPECT_EQ(flock->GetBoids().GetCount(), CFlockingSimulation::kMaxBoids);
}

TEST_F(FlockTest, ACopiedBehaviourMakesItsOwnBoids)
{
    // The simulation is nested inside the behaviour, so its lines are indented once more and
    // closed by a brace of their own. The key must be spelled exactly as here.
    std::unique_ptr<CObject> object = ObjectFromText(
        "CFlockingSimulationAI\r\n{\r\n\tFlacking Simulation Generator=CFlockingSimulation\r\n\t{\r\n"
        "\t\tNum Boids=12\r\n\t\tCenter Position=100,200\r\n\t\tMax Dist From Center=50\r\n\t}\r\n}\r\n");
    ASSERT_NE(object, nullptr);
    auto* prototype = static_cast<CFlockingSimulationAI*>(object.get());
    std::unique_ptr<CObject> copy(prototype->CreateSameClass());
    const auto& mine = static_cast<CFlockingSimulationAI*>(copy.get())->m_FlockingSimulation.GetBoids();
    const auto& theirs = prototype->m_FlockingSimulation.GetBoids();
    ASSERT_EQ(mine.GetCount(), 12u);
    ASSERT_EQ(theirs.GetCount(), 12u);
    // Equal positions would mean the boids were copied; the copy must scatter its own from the
    // same settings.
    EXPECT_NE(mine[0].x, theirs[0].x);
    for (const Boid& boid : mine)
    {
        // Half a pixel of slack over the distance of 50. The speeds below run from 106.25 to
        // 156.25 around the default of 125.
        EXPECT_LE(std::hypot(boid.x - 100.0f, boid.y - 200.0f), 50.5f);
        EXPECT_GE(boid.speed, 0.85f * 125.0f - 0.01f);
        EXPECT_LT(boid.speed, 1.25f * 125.0f);
    }
}

TEST_F(FlockTest, BoidsDrawThePictureOfTheirHeadingOrACross)
{
    ListedSequences sequences;
    // The first sequence added takes entry 0, which a flock without a sequence line uses. It has
    // no pictures, and that makes the last flock here draw crosses.
    sequences.Add("None", MakeSolidSequence(0, 2, 2, 1));
    CSequence* birds = sequences.Add("Birds", MakeSolidSequence(8, 2, 2, 1));
    // Eight pictures share the circle, 45 degrees each, and the index is cut down, not rounded.
    // Just below a full turn it is 7; rounding would give 8, past the last picture.
    const struct
    {
        float heading;
        uint32_t frame;
    } cases[] = {{0.0f, 0}, {kPi, 4}, {6.2831850f, 7}, {kHalfPi + 0.01f, 2}};
    for (const auto& c : cases)
    {
        std::unique_ptr<CFlockingSimulation> flock = LoneBoid(Boid{20.4f, 30.6f, c.heading, 0, 0}, "\tSequence=Birds\r\n");
        CRecordingFrame frame;
        flock->Draw(&frame);
        ASSERT_EQ(frame.calls.size(), 1u);
        EXPECT_EQ(frame.calls[0].source, birds->GetFrame(c.frame)) << c.heading;
        // The position is rounded and then moved by the hot spot, 1 px in a 2 x 2 picture: 20.4
        // gives 20 and then 19, 30.6 gives 31 and then 30.
        EXPECT_EQ(frame.calls[0].x0, 19.0f);
        EXPECT_EQ(frame.calls[0].y0, 30.0f);
    }
    std::unique_ptr<CFlockingSimulation> crosses = LoneBoid(Boid{100, 100, 0, 0, 0});
    CRecordingFrame frame;
    crosses->Draw(&frame);
    // A cross is two lines: one along the heading from 10 px behind to 5 px ahead, and one across
    // it reaching 2 px to each side.
    ASSERT_EQ(frame.calls.size(), 2u);
    EXPECT_EQ(frame.calls[0].kind, CRecordingFrame::LINE_AA);
    EXPECT_NEAR(frame.calls[0].x0, 90.0f, 1e-3f);
    EXPECT_NEAR(frame.calls[0].x1, 105.0f, 1e-3f);
    EXPECT_NEAR(frame.calls[1].y0, 98.0f, 1e-3f);
    EXPECT_NEAR(frame.calls[1].y1, 102.0f, 1e-3f);
}

} // namespace
