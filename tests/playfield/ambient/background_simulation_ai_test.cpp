/*
 * Tests the activity switch that flocks and seaweed share. A probability from the text decides
 * whether a simulation is active in the game, while the editor's preview ignores the outcome.
 * Drawing goes to a recording frame, so the tests count draw calls instead of comparing pictures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/maths/random_r250.h"
#include "game/playfield/ambient/flocking_simulation_ai.h"
#include "game/playfield/ambient/sea_weed_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/recording_frame.h"

namespace {

// Makes a flock of three boids with no picture, which keeps the number of drawn lines predictable.
// The probability is pasted into the text as it stands, and the caller owns the result.
std::unique_ptr<CFlockingSimulationAI> Flock(const char* probability)
{
    std::unique_ptr<CObject> object = ObjectFromText(
        std::string("CFlockingSimulationAI\r\n{\r\n\tFlacking Simulation Generator=CFlockingSimulation\r\n\t{\r\n"
                    "\t\tNum Boids=3\r\n\t}\r\n\tIs Active Probability=") +
        probability + "\r\n}\r\n");
    EXPECT_NE(object, nullptr);
    return std::unique_ptr<CFlockingSimulationAI>(static_cast<CFlockingSimulationAI*>(object.release()));
}

TEST(BackgroundSimulationAI, TheActivityRollFollowsTheProbability)
{
    const struct
    {
        const char* probability;
        int32_t active;
    } cases[] = {{"0", 0}, {"1", 40}};
    // Only the two ends are tested, as they hold for any seed: 0 must never activate and 1 must do
    // so all 40 times.
    for (const auto& c : cases)
    {
        int32_t active = 0;
        for (uint32_t seed = 0; seed < 40; seed++)
        {
            CosmeticRandom().SeedFromTick(seed);
            CGameSprite sprite;
            CFlockingSimulationAI* flock = Flock(c.probability).release();
            sprite.AddAI(flock);
            EXPECT_EQ(sprite.m_Damping, 1.0f);
            active += flock->IsActive() ? 1 : 0;
        }
        EXPECT_EQ(active, c.active) << c.probability;
    }
}

// Active: a ninetieth of a second a step and drawn after the sprite;
// inactive: neither; the editor's preview steps and draws either way.
TEST(BackgroundSimulationAI, OnlyActiveOnesStepAndDrawButThePreviewAlwaysDoes)
{
    for (const char* probability : {"0", "1"})
    {
        const bool active = probability[0] == '1';
        CGameSprite sprite;
        CFlockingSimulationAI* flock = Flock(probability).release();
        sprite.AddAI(flock);
        // Copied by value, so the update below cannot change the earlier state.
        const CFlockingSimulation::Boid before = flock->m_FlockingSimulation.GetBoids()[0];
        sprite.Update();
        const CFlockingSimulation::Boid after = flock->m_FlockingSimulation.GetBoids()[0];
        const float moved = std::hypot(after.x - before.x, after.y - before.y);
        // The distance is speed times the step: a boid at speed 45 moves 0.5 in a ninetieth of a
        // second.
        EXPECT_NEAR(moved, active ? before.speed * CBackgroundSimulationAI::kSimulationStep : 0.0f, 1e-3f)
            << probability;
        CRecordingFrame frame;
        sprite.Draw(&frame);
        // Three boids without a picture: two lines each.
        EXPECT_EQ(frame.calls.size(), active ? 6u : 0u) << probability;

        CRecordingFrame preview;
        // Called once, without a sprite. The changed x below shows that this call also steps the
        // flock, even an inactive one.
        flock->AfterDrawOverlay(nullptr, &preview);
        EXPECT_EQ(preview.calls.size(), 6u) << probability;
        EXPECT_NE(flock->m_FlockingSimulation.GetBoids()[0].x, after.x) << probability;
    }
}

TEST(BackgroundSimulationAI, ThePreviewShowsTheSeaweedsAngleGuides)
{
    std::unique_ptr<CObject> object =
        ObjectFromText("CSeaWeedAI\r\n{\r\n\tSea Weed=CSeaWeed\r\n\t{\r\n\t\tNum Pieces=1\r\n"
                       "\t\tSequence Starting Angle=1\r\n\t}\r\n\tIs Active Probability=0\r\n}\r\n");
    ASSERT_NE(object, nullptr);
    auto* weed = static_cast<CSeaWeedAI*>(object.get());
    CRecordingFrame game;
    // The weed hangs on no sprite and both calls pass null for it, so drawing must manage with the
    // weed's own state.
    weed->AfterDraw(nullptr, &game);
    CRecordingFrame preview;
    weed->AfterDrawOverlay(nullptr, &preview);
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(preview.calls.size(), 2u);
}

} // namespace
