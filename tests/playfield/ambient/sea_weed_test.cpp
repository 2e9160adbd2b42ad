/*
 * Checks a seaweed built as a chain of points joined by constraints: how it stands or hangs, which
 * pictures its links show, and how the tide pushes it. Most weeds are loaded from object text,
 * then stepped with Update or drawn into a frame that records the calls. Pictures come from the
 * sequence list that the fixture fills, and their choice depends on the angle of a link within the
 * weed's angle span. The tide test also needs a running game object, because the tide reads the
 * game's simulated time and not the step passed to Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/game_base.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/platform/system/tick_counter.h"
#include "game/playfield/ambient/constraint_system.h"
#include "game/playfield/ambient/point_mass_forces.h"
#include "game/playfield/ambient/sea_weed.h"
#include "game/playfield/ambient/sea_weed_ai.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

// A seaweed read from object text with the lines given, as a background
// file gives it.
std::unique_ptr<CSeaWeed> LoadSeaWeed(const std::string& lines)
{
    // The cast holds because the text names the class, and release passes ownership to the caller.
    // Lines given must each end with a line break.
    std::unique_ptr<CObject> object = ObjectFromText("CSeaWeed\r\n{\r\n" + lines + "}\r\n");
    EXPECT_NE(object, nullptr);
    return std::unique_ptr<CSeaWeed>(static_cast<CSeaWeed*>(object.release()));
}

// Puts a sequence of eight pictures at entry 0 before any weed is loaded, so that weeds without a
// sequence line have something to draw.
class SeaWeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CosmeticRandom().SeedFromTick(43);
        // Entry 0 of the list, which every index 0 reads: eight pictures.
        m_pWeed = m_Sequences.Add("Weed", MakeSolidSequence(8, 2, 2, 1));
    }

    // The frame index of each blit, in order.
    std::vector<int32_t> DrawnFrames(const CRecordingFrame& frame) const
    {
        // Pictures are recognised by comparing frame pointers with those of the fixture's
        // sequence. A blit of any other picture adds nothing here, so a test that must rule those
        // out also checks the number of calls.
        std::vector<int32_t> frames;
        for (const auto& call : frame.calls)
        {
            if (call.kind != CRecordingFrame::BLIT)
                continue;
            for (uint32_t i = 0; i < m_pWeed->GetFrameCount(); i++)
                if (call.source == m_pWeed->GetFrame(i))
                    frames.push_back(static_cast<int32_t>(i));
        }
        return frames;
    }

    // The list must be filled before a weed is drawn. The pointer is borrowed from Add, and the
    // fixture does not delete it.
    ListedSequences m_Sequences;
    CSequence* m_pWeed = nullptr;
};

TEST_F(SeaWeedTest, LoadedDefaultsStandSixPointsTenPixelsApartStraightUp)
{
    std::unique_ptr<CSeaWeed> weed = LoadSeaWeed("\tPosition=100,400\r\n");
    const CPointMassArray& points = weed->GetSystem().GetPoints();
    // Stops here on a wrong count, since the loop and the expected positions depend on it. Six
    // points in a chain need five links.
    ASSERT_EQ(points.GetCount(), 6u);
    EXPECT_EQ(weed->GetSystem().GetConstraintCount(), 5u);
    for (uint32_t i = 0; i < points.GetCount(); i++)
    {
        EXPECT_EQ(points[i].x, 100.0f) << i;
        EXPECT_EQ(points[i].y, 400.0f - 10.0f * static_cast<float>(i)) << i;
        // The inverse mass of 0 makes the first point immovable, so it serves as the anchor; the
        // others weigh the same. Upward means smaller y, so the heights run from 400 to 350.
        EXPECT_EQ(points[i].inverseMass, i == 0 ? 0.0f : 1.0f) << i;
    }
}

TEST_F(SeaWeedTest, WithoutTideOrCurrentItStaysUprightForSixHundredSteps)
{
    // Both side forces are switched off, so only forces along the vertical remain and any drift in
    // x would come from the solver itself.
    std::unique_ptr<CSeaWeed> weed =
        LoadSeaWeed("\tPosition=100,400\r\n\tTide Strength=0\r\n\tRandom Current Strength=0\r\n");
    for (int32_t step = 0; step < 600; step++)
        weed->Update(CBackgroundSimulationAI::kSimulationStep);
    const CPointMassArray& points = weed->GetSystem().GetPoints();
    for (uint32_t i = 0; i < points.GetCount(); i++)
    {
        EXPECT_NEAR(points[i].x, 100.0f, 0.001f) << i;
        // The anchor may sit within half a pixel below its place, while each other point must stay
        // above it. The check after the loop makes sure the tip has not folded down past its
        // neighbour.
        EXPECT_LT(points[i].y, i == 0 ? 400.5f : 400.0f) << i;
    }
    EXPECT_LT(points[5].y, points[4].y);
}

// Sinking weed is built downward and hangs, but its pictures keep their
// fixed heights above the anchor: only their choice follows the angle.
TEST_F(SeaWeedTest, WithoutBuoyancyTheChainHangsWhileItsPicturesStandUpward)
{
    std::unique_ptr<CSeaWeed> weed = LoadSeaWeed("\tPosition=50,100\r\n\tBuoyancy=0\r\n\tNum Pieces=3\r\n");
    const CPointMassArray& points = weed->GetSystem().GetPoints();
    ASSERT_EQ(points.GetCount(), 3u);
    // Without buoyancy the two links of 10 px go down from the anchor: 100 + 2 * 10 = 120.
    EXPECT_EQ(points[2].y, 120.0f);
    CRecordingFrame frame;
    weed->Draw(&frame, false);
    // Straight down is a quarter turn: picture 2 of 8.
    EXPECT_EQ(DrawnFrames(frame), (std::vector<int32_t>{2, 2}));
    // Three points make two links, and each link has one picture. The count also shows that
    // nothing else was drawn.
    ASSERT_EQ(frame.calls.size(), 2u);
    // The 2 x 2 pictures are centred on their hot spots.
    EXPECT_EQ(frame.calls[0].y0, 99.0f);
    // The second picture stands 10 px above the first, although the point it belongs to hangs 10
    // px below the anchor.
    EXPECT_EQ(frame.calls[1].y0, 89.0f);
}

TEST_F(SeaWeedTest, PictureIndicesFollowTheAngleSpanAndEqualAnglesShowTheFirst)
{
    // Within the span the index is the share of the span times 8, so half a turn gives 4. An angle
    // past the end takes the last picture and one before the start the first, but the end of a
    // full circle is its start again and gives 0. The last two rows use tiny spans: 6 / 1e-38 is
    // beyond the float range and must still give a valid index, here the first, while the span at
    // 1.0 is one float step and gives the last.
    const struct
    {
        float start;
        float end;
        float angle;
        int32_t index;
    } cases[] = {
        {0.0f, kTwoPi, 0.0f, 0},           {0.0f, kTwoPi, kPi, 4},
        {0.0f, kTwoPi, kTwoPi, 0},         {kPi, kPi, 1.0f, 0},
        {1.0f, 2.0f, 6.0f, 7},             {2.0f, 3.0f, 0.5f, 0},
        {0.0f, 1e-38f, 6.0f, 0},           {1.0f, 1.0f + 1e-7f, 6.0f, 7},
    };
    // The angle fields are set directly, in radians, so no text has to be loaded and no points are
    // needed.
    CSeaWeed weed;
    for (const auto& c : cases)
    {
        weed.m_SequenceStartingAngle = c.start;
        weed.m_SequenceEndingAngle = c.end;
        EXPECT_EQ(weed.GetFrameIndexForAngle(c.angle, 8), c.index) << c.start << " " << c.end << " " << c.angle;
    }
}

TEST_F(SeaWeedTest, EqualAnglesDrawTheFirstPictureOnEveryPiece)
{
    // The span is zero, so a share of it cannot be computed. The default six points give five
    // pictures, all of them the first.
    std::unique_ptr<CSeaWeed> weed = LoadSeaWeed(
        "\tPosition=10,300\r\n\tSequence Starting Angle=90\r\n\tSequence Ending Angle=90\r\n");
    CRecordingFrame frame;
    weed->Draw(&frame, false);
    EXPECT_EQ(DrawnFrames(frame), (std::vector<int32_t>(5, 0)));
}

TEST_F(SeaWeedTest, OnePieceOrNoPictureDrawsNothing)
{
    CRecordingFrame frame;
    // One point has no link to show, and zero points must not make the link count wrap below zero.
    // The three weeds share one frame, which is checked once at the end.
    LoadSeaWeed("\tNum Pieces=1\r\n")->Draw(&frame, false);
    LoadSeaWeed("\tNum Pieces=0\r\n")->Draw(&frame, false);
    m_Sequences.Add("Empty", MakeSolidSequence(0, 2, 2, 1));
    // Makes sure that the empty sequence was found and is not entry 0; otherwise the last weed
    // might be reading another entry.
    const int32_t empty = GetSequenceList().Find("Empty", -1);
    LoadSeaWeed("\tSequence=Empty\r\n")->Draw(&frame, false);
    EXPECT_GT(empty, 0);
    EXPECT_TRUE(frame.calls.empty());
}

// A count from a file or the editor is held to what spans the screen.
TEST_F(SeaWeedTest, HugePieceCountsAreHeldToSixHundred)
{
    // The piece count is cut in the property as well as in the points built from it, so both agree
    // after loading.
    std::unique_ptr<CSeaWeed> weed = LoadSeaWeed("\tNum Pieces=4000000000\r\n\tLength=1\r\n");
    EXPECT_EQ(weed->m_NumPieces, CSeaWeed::kMaxPieces);
    EXPECT_EQ(weed->GetSystem().GetPoints().GetCount(), CSeaWeed::kMaxPieces);
}

TEST_F(SeaWeedTest, AngleGuidesOnlyForARestrictedSpan)
{
    // The full circle is the default and needs no guides. Changing either end alone restricts the
    // span and draws both guide lines, one for each end.
    const struct
    {
        const char* lines;
        size_t lines_drawn;
    } cases[] = {{"", 0}, {"\tSequence Starting Angle=10\r\n", 2}, {"\tSequence Ending Angle=3\r\n", 2}};
    for (const auto& c : cases)
    {
        // A single piece draws no pictures, so each recorded call is a guide line.
        std::unique_ptr<CSeaWeed> weed = LoadSeaWeed(std::string("\tNum Pieces=1\r\n") + c.lines);
        CRecordingFrame frame;
        weed->Draw(&frame, true);
        EXPECT_EQ(frame.calls.size(), c.lines_drawn) << c.lines;
        for (const auto& call : frame.calls)
            EXPECT_NEAR(std::hypot(call.x1 - call.x0, call.y1 - call.y0), 30.0f, 0.5f);
    }
}

// The game object's clock without the engine start-up.
class CTideClockGame : public CGameBase
{
};

// The tide is a cosine of the game's simulated time over its period; a
// frequency of 0 gives a constant push of its full strength.
TEST_F(SeaWeedTest, TheTideFollowsSimulatedTimeAndFrequencyZeroPushesConstantly)
{
    // The fake clock has to be in place before the game runs its first frame, so that simulated
    // time moves only when the test moves it.
    StartFakeClock();
    CTideClockGame game;
    game.RunFrame();
    // The tide frequency is in fact a period in seconds. The random current is off, which leaves
    // the tide as the only source of the push.
    std::unique_ptr<CSeaWeed> tidal =
        LoadSeaWeed("\tTide Frequency=10\r\n\tTide Strength=0.5\r\n\tRandom Current Strength=0\r\n");
    std::unique_ptr<CSeaWeed> constant =
        LoadSeaWeed("\tTide Frequency=0\r\n\tTide Strength=0.5\r\n\tRandom Current Strength=0\r\n");
    // A quarter period (2.5 s), then half a period.
    const struct
    {
        // The frames add up over the cases: 150 are 2.5 s, where the cosine is 0, and 300 are 5 s,
        // where it is -1 and gives -0.5 at strength 0.5.
        int32_t frames;
        float push;
    } cases[] = {{150, 0.0f}, {150, -0.5f}};
    for (const auto& c : cases)
    {
        for (int32_t i = 0; i < c.frames; i++)
        {
            AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
            game.RunFrame();
        }
        // One update is enough after all those frames, because the push follows from the time
        // reached and is not summed over the steps.
        tidal->Update(CBackgroundSimulationAI::kSimulationStep);
        constant->Update(CBackgroundSimulationAI::kSimulationStep);
        // At its steepest this tide changes by about 0.31 a second, so the tolerance allows for
        // some nine frames of offset.
        EXPECT_NEAR(tidal->GetCurrent().GetPushX(), c.push, 0.05f) << game.GetSimulatedTime();
        EXPECT_EQ(constant->GetCurrent().GetPushX(), 0.5f);
        EXPECT_EQ(constant->GetCurrent().GetPushY(), 0.0f);
    }
}

} // namespace
