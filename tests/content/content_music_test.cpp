#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_reader.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/music_mixer.h"
#include "tests/content/generated_content_fixture.h"
#include "tests/support/files/name_bytes.h"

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

const char* const kSongs[] = {"Music/Theme.ogg",           "Music/Arena Full Mix.ogg",    "Music/Arena Medium Mix.ogg",
                              "Music/Arena Ambient.ogg",   "Music/Night Full Mix.ogg",    "Music/Night Medium Mix.ogg",
                              "Music/Night Ambient.ogg",   "Music/Shallows Full Mix.ogg", "Music/Shallows Medium Mix.ogg",
                              "Music/Shallows Ambient.ogg"};

// The song's loudness every tenth of a second, as differences from its
// mean in units of its spread: the shape of its form (parts that swell and
// drop, bars and beats), whatever its level.
std::vector<double> LoudnessShape(const CDecodedSong& song)
{
    const size_t step = kRate / 10 * 2;
    std::vector<double> shape;
    for (size_t first = 0; first + step <= song.samples.size(); first += step)
        shape.push_back(Rms(song.samples, first, step));
    double mean = 0.0;
    for (double level : shape)
        mean += level;
    mean /= static_cast<double>(shape.size());
    double spread = 0.0;
    for (double& level : shape)
    {
        level -= mean;
        spread += level * level;
    }
    spread = std::sqrt(spread / static_cast<double>(shape.size()));
    for (double& level : shape)
        level /= spread;
    return shape;
}

// How alike two loudness shapes are over the length they share: 1 for
// the same swells at the same times, near 0 for unrelated ones.
double Likeness(const std::vector<double>& a, const std::vector<double>& b)
{
    const size_t length = std::min(a.size(), b.size());
    double sum = 0.0;
    for (size_t i = 0; i < length; i++)
        sum += a[i] * b[i];
    return sum / static_cast<double>(length);
}

// The song's pitch content: how strongly each of the twelve pitch classes
// sounds from A3 to G#5, measured a fifth of a second at a time, as a
// vector of length 1.
std::vector<double> PitchClasses(const CDecodedSong& song)
{
    // Both channels, four samples at a time: 11025 a second, enough for
    // the octaves measured.
    constexpr size_t kDecimation = 4;
    constexpr double kRateAfter = static_cast<double>(kRate) / kDecimation;
    std::vector<double> mono;
    for (size_t i = 0; i + 2 * kDecimation <= song.samples.size(); i += 2 * kDecimation)
    {
        double sum = 0.0;
        for (size_t j = 0; j < 2 * kDecimation; j++)
            sum += song.samples[i + j];
        mono.push_back(sum / (2 * kDecimation * 32768.0));
    }
    const size_t block = static_cast<size_t>(kRateAfter / 5);
    std::vector<double> classes(12, 0.0);
    for (int semitone = -12; semitone < 12; semitone++)
    {
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * 440.0 * std::pow(2.0, semitone / 12.0) / kRateAfter);
        for (size_t first = 0; first + block <= mono.size(); first += block)
        {
            // Goertzel's recurrence: the power at one frequency.
            double previous = 0.0;
            double beforeThat = 0.0;
            for (size_t i = first; i < first + block; i++)
            {
                const double next = mono[i] + coefficient * previous - beforeThat;
                beforeThat = previous;
                previous = next;
            }
            classes[static_cast<size_t>(semitone + 12) % 12] +=
                previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
        }
    }
    double length = 0.0;
    for (double strength : classes)
        length += strength * strength;
    for (double& strength : classes)
        strength /= std::sqrt(length);
    return classes;
}

// How far apart two pitch contents are: 0 for the same, up to 1.
double PitchDistance(const std::vector<double>& a, const std::vector<double>& b)
{
    double alike = 0.0;
    for (size_t i = 0; i < a.size(); i++)
        alike += a[i] * b[i];
    return 1.0 - alike;
}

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

// The three mixes of each round piece are one piece: as long as each
// other to the sample, so the mixer's cross-fades keep them in step, and
// each calmer mix quieter than the one before.
TEST_F(ContentMusic, TheRoundMixesLineUpAndCalmDownInTurn)
{
    for (const std::string piece : {"Arena", "Night", "Shallows"})
    {
        SCOPED_TRACE(piece);
        const CDecodedSong full = Decode(("Music/" + piece + " Full Mix.ogg").c_str());
        const CDecodedSong medium = Decode(("Music/" + piece + " Medium Mix.ogg").c_str());
        const CDecodedSong ambient = Decode(("Music/" + piece + " Ambient.ogg").c_str());
        ASSERT_FALSE(full.samples.empty());
        EXPECT_EQ(medium.samples.size(), full.samples.size());
        EXPECT_EQ(ambient.samples.size(), full.samples.size());
        const double fullRms = Rms(full.samples, 0, full.samples.size());
        const double mediumRms = Rms(medium.samples, 0, medium.samples.size());
        const double ambientRms = Rms(ambient.samples, 0, ambient.samples.size());
        EXPECT_GT(fullRms, mediumRms * 1.1);
        EXPECT_GT(mediumRms, ambientRms * 1.1);
    }
}

// The intro plays in the music player's stream like any song: 44.1 kHz
// stereo 16-bit, four seconds that sound, unclipped.
TEST_F(ContentMusic, TheIntroIsStereoAt44100LikeTheSongs)
{
    const CDecodedSong intro = Decode("Music/Intro.wav");
    ASSERT_FALSE(intro.samples.empty());
    EXPECT_EQ(intro.format.samplesPerSec, kRate);
    EXPECT_EQ(intro.format.channels, 2);
    EXPECT_EQ(intro.format.bitsPerSample, 16);
    EXPECT_NEAR(intro.Seconds(), 4.0, 0.01);
    int peak = 0;
    for (int16_t sample : intro.samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767);
}

// The songs of the mixer's three levels, as a round's background names
// them.
struct CRoundSongs
{
    std::string full;
    std::string medium;
    std::string ambient;
};

class ContentRoundMusic : public ContentMusic
{
protected:
    void SetUp() override
    {
        ContentMusic::SetUp();
        InitBrickStyleSheetLibrary();
        InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
        InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
        InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
        GetMusicPlayer();
    }

    // The songs of each round of the standard set, in the set's order.
    static std::vector<CRoundSongs> SongsOfStandardRounds()
    {
        std::vector<CRoundSongs> rounds;
        const int32_t set = GetRoundSetLibrary().Find("Vantrell Pellucine Standard", -1);
        if (set == -1)
            return rounds;
        CRoundSet* standard = GetRoundSetLibrary().GetItemObject(static_cast<uint32_t>(set));
        CMusicFileList& songs = GetMusicList();
        for (uint32_t round = 0; standard != nullptr && round < standard->GetRoundCount(); round++)
        {
            const CBackgroundDefinition* background =
                GetBackgroundLibrary().GetItemObject(static_cast<uint32_t>(standard->GetRound(round)->m_Background));
            if (background == nullptr)
                return {};
            const CMusicMixerData& tracks = background->m_MusicTracks;
            rounds.push_back(
                {std::string("Music/") + BytesOf(songs.GetName(static_cast<uint32_t>(tracks.m_FullMixSong))),
                 std::string("Music/") + BytesOf(songs.GetName(static_cast<uint32_t>(tracks.m_MedMixSong))),
                 std::string("Music/") + BytesOf(songs.GetName(static_cast<uint32_t>(tracks.m_AmbientSong)))});
        }
        return rounds;
    }
};

// The standard rounds play at least three pieces, and they are pieces of
// their own, not mixes of one. A piece's mixes swell and drop together and
// share their harmony (the medium and the ambient mix, both without the
// tune); two pieces' full mixes, of other forms and tempi, swell at other
// times, and their ambient mixes, in other keys, sound other pitches.
TEST_F(ContentRoundMusic, TheStandardRoundsPlayThreePiecesOfTheirOwn)
{
    std::vector<CRoundSongs> pieces;
    for (const CRoundSongs& round : SongsOfStandardRounds())
    {
        if (std::none_of(pieces.begin(), pieces.end(), [&](const CRoundSongs& p) { return p.full == round.full; }))
            pieces.push_back(round);
    }
    ASSERT_GE(pieces.size(), 3u);
    std::vector<std::vector<double>> shapes;
    std::vector<std::vector<double>> harmonies;
    for (const CRoundSongs& piece : pieces)
    {
        SCOPED_TRACE(piece.full);
        const CDecodedSong full = Decode(piece.full.c_str());
        const CDecodedSong medium = Decode(piece.medium.c_str());
        const CDecodedSong ambient = Decode(piece.ambient.c_str());
        ASSERT_GT(full.Seconds(), 60.0);
        ASSERT_GT(medium.Seconds(), 60.0);
        ASSERT_GT(ambient.Seconds(), 60.0);
        shapes.push_back(LoudnessShape(full));
        harmonies.push_back(PitchClasses(ambient));
        EXPECT_GT(Likeness(shapes.back(), LoudnessShape(medium)), 0.8);
        EXPECT_LT(PitchDistance(harmonies.back(), PitchClasses(medium)), 0.1);
    }
    for (size_t a = 0; a < pieces.size(); a++)
    {
        for (size_t b = a + 1; b < pieces.size(); b++)
        {
            SCOPED_TRACE(pieces[a].full + " and " + pieces[b].full);
            EXPECT_LT(Likeness(shapes[a], shapes[b]), 0.5);
            EXPECT_GT(PitchDistance(harmonies[a], harmonies[b]), 0.25);
        }
    }
}

// A player going through the standard set hears the tune change: its first
// three rounds play three pieces, and no piece plays three rounds running.
TEST_F(ContentRoundMusic, ConsecutiveStandardRoundsChangeTune)
{
    const std::vector<CRoundSongs> rounds = SongsOfStandardRounds();
    ASSERT_GE(rounds.size(), 3u);
    EXPECT_NE(rounds[0].full, rounds[1].full);
    EXPECT_NE(rounds[1].full, rounds[2].full);
    EXPECT_NE(rounds[0].full, rounds[2].full);
    for (size_t round = 2; round < rounds.size(); round++)
    {
        SCOPED_TRACE(round + 1);
        EXPECT_FALSE(rounds[round].full == rounds[round - 1].full && rounds[round].full == rounds[round - 2].full);
    }
}

} // namespace
