#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/sound/sound_reader.h"
#include "tests/content/generated_content_fixture.h"

namespace {

constexpr uint32_t kRate = 44100;

// A song decoded whole by the engine's own reader: interleaved left and
// right samples.
struct CDecodedSong
{
    CWaveFormat format;
    std::vector<int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / 2.0 / kRate; }
};

CDecodedSong Decode(const char* name)
{
    CDecodedSong song;
    std::unique_ptr<CSoundReader> reader(OpenSoundReader(name, 0));
    if (!reader)
        return song;
    song.format = reader->GetOutputFormat();
    song.samples.resize(reader->GetTotalBytes() / 2);
    song.samples.resize(reader->Read(song.samples.data(), static_cast<uint32_t>(song.samples.size() * 2)) / 2);
    return song;
}

double Rms(const std::vector<int16_t>& samples, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; i++)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// How far the song is from repeating itself: its loudness, in steps of
// 10 ms, compared with itself shifted by every lag from a quarter second to
// eight seconds (every bar length a piece could loop). The answer is the
// smallest mean difference, as a fraction of the mean loudness: near 0 for
// one bar over and over, whatever the bar's length.
double RepetitionDistance(const std::vector<int16_t>& samples)
{
    const size_t step = kRate / 100 * 2;
    std::vector<double> loudness;
    for (size_t first = 0; first + step <= samples.size(); first += step)
    {
        double sum = 0.0;
        for (size_t i = first; i < first + step; i++)
            sum += std::abs(static_cast<int>(samples[i]));
        loudness.push_back(sum / static_cast<double>(step));
    }
    double closest = 1e9;
    for (size_t lag = 25; lag <= 800 && lag * 2 < loudness.size(); lag++)
    {
        double difference = 0.0;
        double level = 0.0;
        for (size_t i = 0; i + lag < loudness.size(); i++)
        {
            difference += std::fabs(loudness[i] - loudness[i + lag]);
            level += loudness[i];
        }
        closest = std::min(closest, difference / level);
    }
    return closest;
}

const char* const kSongs[] = {"Music/Theme.ogg", "Music/Arena Full Mix.ogg", "Music/Arena Medium Mix.ogg",
                              "Music/Arena Ambient.ogg"};

class ContentMusic : public GeneratedContentTest
{
};

// Every song the music mixer plays is a stereo minute at 44.1 kHz, sounds
// all through (each four seconds but the ending's) and never reaches full
// scale, where it would have been clipped.
TEST_F(ContentMusic, EverySongIsAStereoMinuteThatSoundsThroughoutUnclipped)
{
    for (const char* name : kSongs)
    {
        SCOPED_TRACE(name);
        const CDecodedSong song = Decode(name);
        ASSERT_FALSE(song.samples.empty());
        EXPECT_EQ(song.format.samplesPerSec, kRate);
        EXPECT_EQ(song.format.channels, 2);
        EXPECT_EQ(song.format.bitsPerSample, 16);
        EXPECT_GE(song.Seconds(), 60.0);
        EXPECT_LE(song.Seconds(), 70.0);
        int peak = 0;
        for (int16_t sample : song.samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767);
        const size_t window = 4 * kRate * 2;
        for (size_t first = 0; first + 2 * window <= song.samples.size(); first += window)
            EXPECT_GT(Rms(song.samples, first, window), 800.0) << "from " << first / 2 / kRate << " s";
    }
}

// A song written as one bar over and over comes back to itself after that
// bar; these do not come back at any lag. The first two seconds of the
// theme looped for a minute show what the measure says of a loop.
TEST_F(ContentMusic, NoSongIsOneBarOverAndOver)
{
    const CDecodedSong theme = Decode("Music/Theme.ogg");
    ASSERT_GT(theme.Seconds(), 60.0);
    std::vector<int16_t> loop;
    const std::vector<int16_t> bar(theme.samples.begin() + 4 * kRate * 2, theme.samples.begin() + 6 * kRate * 2);
    while (loop.size() < theme.samples.size())
        loop.insert(loop.end(), bar.begin(), bar.end());
    EXPECT_LT(RepetitionDistance(loop), 0.02);

    for (const char* name : kSongs)
    {
        SCOPED_TRACE(name);
        EXPECT_GT(RepetitionDistance(Decode(name).samples), 0.1);
    }
}

// The three mixes of the rounds' piece are one piece: as long as each
// other to the sample, so the mixer's cross-fades keep them in step, and
// each calmer mix quieter than the one before.
TEST_F(ContentMusic, TheRoundMixesLineUpAndCalmDownInTurn)
{
    const CDecodedSong full = Decode("Music/Arena Full Mix.ogg");
    const CDecodedSong medium = Decode("Music/Arena Medium Mix.ogg");
    const CDecodedSong ambient = Decode("Music/Arena Ambient.ogg");
    ASSERT_FALSE(full.samples.empty());
    EXPECT_EQ(medium.samples.size(), full.samples.size());
    EXPECT_EQ(ambient.samples.size(), full.samples.size());
    const double fullRms = Rms(full.samples, 0, full.samples.size());
    const double mediumRms = Rms(medium.samples, 0, medium.samples.size());
    const double ambientRms = Rms(ambient.samples, 0, ambient.samples.size());
    EXPECT_GT(fullRms, mediumRms * 1.1);
    EXPECT_GT(mediumRms, ambientRms * 1.1);
}

} // namespace
