#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/effects/particle_generator.h"
#include "tests/content/generated_content_fixture.h"

namespace {

// The looks, bursts and sounds the balls, the ship and its weapons find by
// name, in the generated content as the game's libraries list it.
using ContentShipAndBall = GeneratedContentTest;

TEST_F(ContentShipAndBall, EveryLookIsListedAndAsWideAsWhatItDraws)
{
    // Widths the game measures against: the balls' collision circles and
    // the shields' bouncing half widths; 0 leaves the width to the artist.
    const struct
    {
        const char* name;
        int32_t width;
    } cases[] = {{"Ball", 16},
                 {"Small Ball", 6},
                 {"RS Small Shield", 26},
                 {"RS Small Shield 2", 40},
                 {"RS Normal Shield", 32},
                 {"RS Long Shield", 42},
                 {"RS Biggest Shield", 66},
                 {"Player Parts/Thrust Left", 0},
                 {"Player Parts/Thrust Right", 0},
                 {"RS Small Guns Recoil Left", 0},
                 {"RS Small Guns", 0},
                 {"Player Ships/Selectable Player Ships/Manta", 0},
                 {"Default Player Ship", 0},
                 {"Shots/Laser Shot", 0},
                 {"Shots/Big Gun Missile", 0},
                 {"Shots/Splitter Shot", 0},
                 {"Shots/Stinger Missile", 0},
                 {"Shots/Ball Laser Shot", 0}};
    CSequenceList& sequences = GetSequenceList();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t index = sequences.Find(c.name, -1);
        ASSERT_GT(index, 0);
        CSequence* sequence = sequences.GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(sequence, nullptr);
        ASSERT_GT(sequence->GetFrameCount(), 0u);
        if (c.width != 0)
        {
            EXPECT_EQ(sequence->GetFrame(0)->GetWidth(), c.width);
        }
    }
    // Missiles and the laser ball's shots show one picture per heading.
    for (const char* name : {"Shots/Stinger Missile", "Shots/Ball Laser Shot"})
    {
        const int32_t index = sequences.Find(name, -1);
        ASSERT_GT(index, 0) << name;
        EXPECT_EQ(sequences.GetItemObject(static_cast<uint32_t>(index))->GetFrameCount(), 16u) << name;
    }
}

TEST_F(ContentShipAndBall, EveryBurstHasSparksAndEverySoundIsListed)
{
    ParticleGeneratorList& generators = GetParticleGeneratorList();
    for (const char* name : {"Ball Hit Wall", "Ball Hit Wall Small", "Ball Hit Ship", "Ball Hit Ship Small",
                             "Ball Hit Brick", "Ball Hit Brick Small", "Ship Thruster", "Missile Exhaust"})
    {
        SCOPED_TRACE(name);
        const int32_t index = generators.FindOrFail(name, -1);
        ASSERT_GT(index, 0);
        const CParticleGeneratorInfo* generator = generators.Get(static_cast<uint32_t>(index));
        ASSERT_NE(generator, nullptr);
        EXPECT_GT(generator->m_Particles, 0u);
        ASSERT_EQ(generator->GetTypeCount(), 1u);
        EXPECT_EQ(generator->GetType(0).m_ParticleType, GetSequenceList().Find("Spark", -1));
    }
    for (const char* name :
         {"Bounce.wav", "Thrust.wav", "Electric/Can Catch.wav", "Electric/Hold.wav", "Electric/Catch.wav",
          "Weapons/Laser.wav", "Weapons/Missile.wav", "Weapons/Ball Laser.wav"})
    {
        EXPECT_GT(GetSoundList().FindSound(name, -1), 0) << name;
    }
}

// The pixels a frame's picture covers, placed by the frame's offsets, so
// pictures trimmed to their content compare around one hot spot.
std::set<std::pair<int32_t, int32_t>> CoveredPixels(const CFrame& frame)
{
    const bool runLength = IsRunLengthFormat(frame.GetFormat());
    const int32_t left = frame.GetUpperLeftXOffset();
    const int32_t top = frame.GetUpperLeftYOffset();
    std::set<std::pair<int32_t, int32_t>> covered;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        for (int32_t x = 0; x < frame.GetWidth(); x++)
            if (runLength ? frame.HitTestPixel(x + left, y + top) : frame.HitTestPixel(x, y))
                covered.insert({x + left, y + top});
    return covered;
}

const CSequence& Listed(const char* name)
{
    const int32_t index = GetSequenceList().Find(name, -1);
    EXPECT_GT(index, 0) << name;
    const CSequence* sequence = GetSequenceList().GetItemObject(static_cast<uint32_t>(std::max(index, 0)));
    EXPECT_NE(sequence, nullptr) << name;
    return *sequence;
}

// Every new player's ship is drawn, banks through five frames like the
// selectable ones, and has a hull of its own: its outline is not the
// Manta's.
TEST_F(ContentShipAndBall, TheDefaultShipIsAHullOfItsOwn)
{
    const CSequence& ship = Listed("Default Player Ship");
    const CSequence& manta = Listed("Player Ships/Selectable Player Ships/Manta");
    ASSERT_EQ(ship.GetFrameCount(), 5u);
    ASSERT_EQ(manta.GetFrameCount(), 5u);
    const auto hull = CoveredPixels(*ship.GetFrame(2));
    const auto mantaHull = CoveredPixels(*manta.GetFrame(2));
    EXPECT_GT(hull.size(), 64u * 20u / 2u) << "a hull fills most of its 64 x 20 frame";
    std::vector<std::pair<int32_t, int32_t>> differing;
    std::set_symmetric_difference(hull.begin(), hull.end(), mantaHull.begin(), mantaHull.end(),
                                  std::back_inserter(differing));
    EXPECT_GT(differing.size(), 40u) << "the outline is the Manta's";
    // It banks: the hard-left and hard-right frames differ from level.
    EXPECT_NE(CoveredPixels(*ship.GetFrame(0)), hull);
    EXPECT_NE(CoveredPixels(*ship.GetFrame(4)), hull);
}

} // namespace
