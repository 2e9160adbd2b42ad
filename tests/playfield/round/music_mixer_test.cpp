/*
 * Tests the mixer that moves the music between an ambient, a medium and a full song as the game
 * asks for levels. A request for another level starts a blend on the stream, Update carries it on,
 * and a request made during a blend waits for its end. The tests write tracks of one constant
 * sample value, so reading the start of the stream's ring buffer tells which song was started. The
 * fade time, the mix weight and the presence of a second stream tell whether a blend is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/sound/direct_sound_manager.h"
#include "engine/app/sound/music_player.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/audio/audio_device.h"
#include "engine/platform/audio/sound_buffer.h"
#include "engine/platform/system/periodic_timers.h"
#include "game/playfield/round/music_mixer.h"
#include "tests/support/files/manual_audio_output.h"
#include "tests/support/files/music_test_folder.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/files/sound_fixtures.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Every track holds one sample value throughout, so the first sample of the
// ring tells which track the stream started.
std::string ConstantTrack(int16_t value, uint32_t frames, uint16_t channels = 2, uint32_t rate = 44100)
{
    // A frame holds one sample for each channel, hence frames times channels values; 200000 frames
    // at 44100 Hz last about 4.5 seconds.
    return PcmWave(channels, rate, 16, Samples16(std::vector<int16_t>(frames * channels, value)));
}

class MusicMixerTest : public MusicTestFolder
{
protected:
    void TearDown() override
    {
        // The mixer has to go while the base fixture still stands; left to the member's own
        // destructor, it would go only after the base TearDown.
        m_Mixer.reset();
        MusicTestFolder::TearDown();
    }

    // Ambient 1000, full 2000, medium 3000, and a mono track of another
    // format; then the mixer with the first three as its songs.
    void WriteTracksAndMakeMixer(float switchSeconds = 5.0f, uint32_t ambientFrames = 200000)
    {
        m_Folder.WriteFile("Data/Music/Ambient.wav", ConstantTrack(1000, ambientFrames));
        m_Folder.WriteFile("Data/Music/Full.wav", ConstantTrack(2000, 200000));
        m_Folder.WriteFile("Data/Music/Medium.wav", ConstantTrack(3000, 200000));
        m_Folder.WriteFile("Data/Music/Other.wav", ConstantTrack(4000, 100000, 1, 22050));
        m_Mixer = std::make_unique<CMusicMixer>();
        CMusicMixerData data;
        // The defaults come first, since they would overwrite the values set below.
        data.SetDefaults();
        data.m_NumSecondsToSwitch = switchSeconds;
        data.m_AmbientSong = Song("Ambient.wav");
        data.m_FullMixSong = Song("Full.wav");
        data.m_MedMixSong = Song("Medium.wav");
        m_Mixer->SetSongs(data);
    }

    // As start-up does: the request, then an update of no time, which starts
    // the song of a mixer that plays nothing yet.
    void StartAmbient()
    {
        m_Mixer->RequestLevel(CMusicMixer::kAmbient);
        m_Mixer->Update(0.0f);
    }

    // Gives -1 for a name that is not in the list.
    static int32_t Song(const char* name) { return GetMusicList().Find(name, -1); }

    CMusicPlayer& Stream() const { return m_Mixer->GetFirstStream(); }

    int16_t FirstSampleOfTheRing() const
    {
        CSoundBuffer* ring = Stream().GetStreamBuffer();
        uint8_t* region1;
        uint8_t* region2;
        uint32_t bytes1;
        uint32_t bytes2;
        // Four bytes are one 16-bit stereo frame, or two mono samples. Only the first sample is
        // read, low byte first: 1000 is stored as E8 03. At offset 0 the four bytes lie in the
        // first region, as nothing wraps round.
        ring->Lock(0, 4, region1, bytes1, region2, bytes2);
        const int16_t sample = static_cast<int16_t>(region1[0] | (region1[1] << 8));
        ring->Unlock();
        return sample;
    }

    std::unique_ptr<CMusicMixer> m_Mixer;
};

TEST_F(MusicMixerTest, ALevelChangeFadesOverTheSwitchTimeAndARequestMeanwhileWaits)
{
    WriteTracksAndMakeMixer();
    StartAmbient();
    ASSERT_TRUE(Stream().IsPlaying());
    EXPECT_EQ(FirstSampleOfTheRing(), 1000);
    EXPECT_EQ(Stream().GetVolume(), GetMusicPlayer().GetMusicVolume());

    m_Mixer->RequestLevel(CMusicMixer::kFullMix);
    // The current level names the new song as soon as its blend starts, not when it ends.
    EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kFullMix);
    EXPECT_TRUE(Stream().HasSecondStream());
    // Five seconds are 300 updates; the one after them shows that the waiting request gets its
    // turn.
    for (int update = 1; update <= 301; update++)
    {
        SCOPED_TRACE(update);
        if (update == 120)
        {
            m_Mixer->RequestLevel(CMusicMixer::kMediumMix);
            EXPECT_EQ(m_Mixer->GetQueuedLevel(), CMusicMixer::kMediumMix);
            EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kFullMix);
        }
        m_Mixer->Update(kStep);
        if (update == 1)
        {
            // The weight is that of the time before the step, so the first update still gives the
            // old song all of it.
            EXPECT_EQ(Stream().GetMixWeight(), 1.0f);
        }
        if (update == 150)
        {
            // By now 149 steps count: 1 - 149 / 300 = 0.503.
            EXPECT_NEAR(Stream().GetMixWeight(), 0.503f, 0.001f);
        }
        if (update < 300)
        {
            EXPECT_TRUE(Stream().HasSecondStream());
        }
        if (update == 300)
        {
            EXPECT_FALSE(Stream().HasSecondStream());
            // The update that ends the blend does not start the queued level; the next one does,
            // with the weight back at 1.
            EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kFullMix);
        }
    }
    EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kMediumMix);
    EXPECT_TRUE(Stream().HasSecondStream());
    EXPECT_EQ(Stream().GetMixWeight(), 1.0f);
}

TEST_F(MusicMixerTest, ThePlayingLevelOrABackgroundWithTheSameSongsChangesNothing)
{
    WriteTracksAndMakeMixer();
    StartAmbient();
    CSoundBuffer* ring = Stream().GetStreamBuffer();
    m_Mixer->Update(kStep);
    m_Mixer->RequestLevel(CMusicMixer::kAmbient);

    CMusicMixerData same;
    same.CopyFrom(m_Mixer->GetMixerData());
    m_Mixer->SetSongs(same);
    m_Mixer->RequestLevel(CMusicMixer::kAmbient);
    m_Mixer->Update(kStep);
    EXPECT_TRUE(Stream().IsPlaying());
    EXPECT_FALSE(Stream().HasSecondStream());
    // The same buffer as before means the stream was not set up again.
    EXPECT_EQ(Stream().GetStreamBuffer(), ring);
    // A fade time at or above the switch time means that no blend is running.
    EXPECT_GE(m_Mixer->GetFadeTime(), 5.0f);
}

TEST_F(MusicMixerTest, ASongThatEndsStartsAgainAtOnce)
{
    // 3000 frames last about 0.07 seconds, so the song ends after a few periods.
    WriteTracksAndMakeMixer(5.0f, 3000);
    StartAmbient();
    std::vector<int16_t> out(kManualPeriodFrames * 2);
    // The limit of 200 periods keeps a song that never stops from hanging the test; the assertion
    // after the loop then fails.
    for (int period = 0; period < 200 && Stream().IsPlaying(); period++)
    {
        GetDirectSoundManager().GetDevice()->Mix(out.data(), kManualPeriodFrames);
        RunPeriodicTimersOnce();
    }
    ASSERT_FALSE(Stream().IsPlaying());
    m_Mixer->Update(kStep);
    EXPECT_TRUE(Stream().IsPlaying());
    EXPECT_EQ(FirstSampleOfTheRing(), 1000);
    EXPECT_FALSE(Stream().HasSecondStream());
    EXPECT_EQ(m_Mixer->GetFadeTime(), 5.0f);
}

TEST_F(MusicMixerTest, ASongOfAnotherFormatStartsHard)
{
    WriteTracksAndMakeMixer();
    StartAmbient();
    // This track is mono at 22050 Hz while the playing one is stereo at 44100 Hz, so the two can't
    // share a blend. The request itself starts it, with no Update in between, and the fade time
    // goes straight to the full 5 seconds.
    m_Mixer->SetSong(CMusicMixer::kFullMix, Song("Other.wav"));
    m_Mixer->RequestLevel(CMusicMixer::kFullMix);
    EXPECT_TRUE(Stream().IsPlaying());
    EXPECT_FALSE(Stream().HasSecondStream());
    EXPECT_EQ(FirstSampleOfTheRing(), 4000);
    EXPECT_EQ(m_Mixer->GetFadeTime(), 5.0f);
    EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kFullMix);
}

// A blend without switch time would never end: the new song plays at once,
// as for a switch time no fade ever reaches.
TEST_F(MusicMixerTest, WithoutSwitchTimeTheNewSongPlaysAtOnce)
{
    for (const float switchSeconds : {0.0f, -2.0f, INFINITY})
    {
        SCOPED_TRACE(switchSeconds);
        // The mixer of the case before goes first, because the same track files are written again
        // next.
        m_Mixer.reset();
        WriteTracksAndMakeMixer(switchSeconds);
        StartAmbient();
        m_Mixer->RequestLevel(CMusicMixer::kFullMix);
        m_Mixer->Update(kStep);
        EXPECT_TRUE(Stream().IsPlaying());
        EXPECT_FALSE(Stream().HasSecondStream());
        EXPECT_EQ(FirstSampleOfTheRing(), 2000);
        EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kFullMix);
    }
}

TEST_F(MusicMixerTest, AnEmptyMusicFolderMakesEveryCallDoNothing)
{
    m_Mixer = std::make_unique<CMusicMixer>();
    ASSERT_EQ(GetMusicList().GetCount(), 0u);
    // No song has index 3 in an empty list. The request must leave the level at ambient, since
    // naming a level whose song never started would make a later request for it look already met.
    m_Mixer->SetSong(CMusicMixer::kFullMix, 3);
    m_Mixer->RequestLevel(CMusicMixer::kFullMix);
    m_Mixer->Update(kStep);
    EXPECT_FALSE(Stream().IsPlaying());
    EXPECT_EQ(m_Mixer->GetCurrentLevel(), CMusicMixer::kAmbient);
    EXPECT_EQ(m_Mixer->GetFadeTime(), 0.0f);
}

// Backgrounds written before the level was spelt right still name their
// ambient song.
TEST_F(MusicMixerTest, MixerDataReadsTheLegacyAmbientName)
{
    // A second track, so that the list holds more than the song looked for.
    m_Folder.WriteFile("Data/Music/Ambient.wav", ConstantTrack(1000, 100));
    m_Folder.WriteFile("Data/Music/Theme.wav", ConstantTrack(1000, 100));
    // No mixer is made in this test, so the player is fetched just for what the call sets up,
    // before a song name is looked up.
    GetMusicPlayer();
    CMusicMixerData data;
    ASSERT_TRUE(ReadObjectText(&data, "CMusicMixerData\r\n{\r\n\tAmbiant Song=Theme.wav\r\n}\r\n"));
    EXPECT_EQ(data.m_AmbientSong, GetMusicList().Find("Theme.wav", -1));
    // Index 0 would also be what a field left at zero holds, so the match above must not rest on
    // it.
    EXPECT_NE(data.m_AmbientSong, 0);
    // The text names no switch time, so the default of 5 seconds stays.
    EXPECT_EQ(data.m_NumSecondsToSwitch, 5.0f);
}

} // namespace
