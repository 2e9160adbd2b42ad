#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/synth.h"
#include "engine/app/sound/sound_reader.h"
#include "engine/core/settings/paths.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"

namespace {

class ContentSounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousDataFolder = GetDataFolder();
        CopyGeneratedContent(m_Folder.Path());
        SetDataFolder((m_Folder.Path() + "Data").c_str());
    }
    void TearDown() override { SetDataFolder(m_PreviousDataFolder.c_str()); }

    ScopedTempFolder m_Folder;
    std::string m_PreviousDataFolder;
};

struct SoundCase
{
    const char* name;
    double minimumSeconds;
    double maximumSeconds;
    bool silent;
};

// Every sound the engine looks up by name, read back through the engine's
// own sound reader (the intro and the mixer's songs are stereo; their own
// tests read them).
TEST_F(ContentSounds, EverySoundReadsAsMono16BitPcmOfItsLength)
{
    const SoundCase cases[] = {
        {"Sounds/!Silence.wav", 0.01, 0.2, true},
        {"Sounds/Bounce.wav", 0.05, 0.5, false},
        {"Sounds/UI/Button Action.wav", 0.02, 0.3, false},
        {"Sounds/Default Spark.wav", 0.05, 0.2, false},
        {"Sounds/Thrust.wav", 0.1, 0.5, false},
        {"Sounds/Electric/Can Catch.wav", 0.4, 0.6, false},
        {"Sounds/Electric/Hold.wav", 0.4, 0.6, false},
        {"Sounds/Electric/Catch.wav", 0.1, 0.5, false},
        {"Sounds/Weapons/Laser.wav", 0.1, 0.3, false},
        {"Sounds/Weapons/Missile.wav", 0.3, 0.5, false},
        {"Sounds/Weapons/Ball Laser.wav", 0.05, 0.2, false},
        {"Sounds/Player Error.wav", 0.1, 0.3, false},
    };
    for (const SoundCase& sound : cases)
    {
        SCOPED_TRACE(sound.name);
        std::unique_ptr<CSoundReader> reader(OpenSoundReader(sound.name, 0));
        ASSERT_TRUE(reader);
        const auto& format = reader->GetOutputFormat();
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.bitsPerSample, 16);
        EXPECT_EQ(format.samplesPerSec, kContentSampleRate);

        std::vector<int16_t> samples(static_cast<size_t>(sound.maximumSeconds * kContentSampleRate) + 16);
        const uint32_t bytes = reader->Read(samples.data(), static_cast<uint32_t>(samples.size() * 2));
        samples.resize(bytes / 2);
        const double seconds = static_cast<double>(samples.size()) / kContentSampleRate;
        EXPECT_GE(seconds, sound.minimumSeconds);
        EXPECT_LE(seconds, sound.maximumSeconds);
        int peak = 0;
        for (int16_t sample : samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        if (sound.silent)
            EXPECT_EQ(peak, 0);
        else
            EXPECT_GT(peak, 3000);
    }
}

// Refused input sounds a low buzz: its pitch, from the crossings of the
// middle line, lies in the low range, far below the game's other cues.
TEST_F(ContentSounds, TheRefusalIsALowBuzz)
{
    std::unique_ptr<CSoundReader> reader(OpenSoundReader("Sounds/Player Error.wav", 0));
    ASSERT_TRUE(reader);
    std::vector<int16_t> samples(kContentSampleRate);
    samples.resize(reader->Read(samples.data(), static_cast<uint32_t>(samples.size() * 2)) / 2);
    ASSERT_GT(samples.size(), 1000u);
    int32_t crossings = 0;
    for (size_t i = 1; i < samples.size(); i++)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    const double seconds = static_cast<double>(samples.size()) / kContentSampleRate;
    const double hertz = crossings / 2.0 / seconds;
    EXPECT_GT(hertz, 60.0);
    EXPECT_LT(hertz, 200.0);
}

// The mixer starts a song again when it ends: the song must meet its own
// start without a click, ending near silence as it starts. The lossy coding
// rings a little around the edges, a few hundredths of a note's level.
TEST_F(ContentSounds, TheThemeStartsAgainWithoutAClick)
{
    std::unique_ptr<CSoundReader> reader(OpenSoundReader("Music/Theme.ogg", 0));
    ASSERT_TRUE(reader);
    std::vector<int16_t> samples(reader->GetTotalBytes() / 2);
    samples.resize(reader->Read(samples.data(), static_cast<uint32_t>(samples.size() * 2)) / 2);
    ASSERT_GT(samples.size(), 4u);
    for (size_t i : {size_t{0}, size_t{1}, samples.size() - 2, samples.size() - 1})
        EXPECT_LT(std::abs(samples[i]), 600) << i;
}

TEST(ContentSynth, TheSineApproximationStaysClose)
{
    const struct
    {
        double cycles;
        double sine;
    } cases[] = {{0.0, 0.0}, {0.25, 1.0}, {0.5, 0.0}, {0.75, -1.0}, {1.25, 1.0}, {0.125, 0.70710678}};
    for (const auto& c : cases)
        EXPECT_NEAR(ApproximateSine(c.cycles), c.sine, 0.002) << c.cycles;
}

TEST(ContentSynth, NotesFollowEqualTemperament)
{
    EXPECT_DOUBLE_EQ(NoteHz(0), 440.0);
    EXPECT_DOUBLE_EQ(NoteHz(12), 880.0);
    EXPECT_DOUBLE_EQ(NoteHz(-24), 110.0);
    EXPECT_NEAR(NoteHz(3), 523.2511, 0.001);
    EXPECT_NEAR(NoteHz(-9), 261.6256, 0.001);
}

} // namespace
