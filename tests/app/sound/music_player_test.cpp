/*
 * Drives the music player against a hand-cranked audio output, so that playback moves only when a
 * test mixes frames and runs the periodic timers itself. Tracks are generated as counting samples,
 * which makes a sample's value tell its position in the track. The tests compare what the device
 * mixed, what the ring buffer holds and what the player reports. Most depend on order: tracks are
 * written first, the folder's list is built from them where names are queued, and a queued track
 * or a new volume is followed by UpdatePlayback before its effect is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/sound/direct_sound_manager.h"
#include "engine/app/sound/music_player.h"
#include "engine/core/files/file_search.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/audio/audio_device.h"
#include "engine/platform/audio/sound_buffer.h"
#include "engine/platform/system/periodic_timers.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/manual_audio_output.h"
#include "tests/support/files/music_test_folder.h"
#include "tests/support/files/sound_fixtures.h"

namespace {

// Stereo 16-bit 44100 Hz: four bytes a frame.
constexpr uint32_t kFrameBytes = 4;

// A track whose left samples count its frames from base and whose right
// samples are constant.
std::vector<int16_t> CountingSamples(uint32_t frames, int16_t base, int16_t right)
{
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; i++)
    {
        // The count wraps at 20000 to stay within 16 bits: from base 5000 the highest value is
        // 24999. Frame 25000 of a track with base 1 therefore holds 5001.
        samples.push_back(static_cast<int16_t>(base + static_cast<int16_t>(i % 20000)));
        samples.push_back(right);
    }
    return samples;
}

class MusicPlayerTest : public MusicTestFolder
{
protected:
    void TearDown() override
    {
        // Left to its member destructor, the player would outlive the base's TearDown; resetting
        // it here destroys it while the fixture's set-up still stands.
        m_Player.reset();
        MusicTestFolder::TearDown();
    }

    // Writes Data/Music/<name> with the samples.
    void WriteTrack(const std::string& name, const std::vector<int16_t>& samples, uint16_t channels = 2,
                    uint32_t rate = 44100)
    {
        // The channel count goes into the header and does not reshape the samples, so a stereo
        // track needs two values per frame: 30000 values make 15000 stereo frames, but 1000 values
        // make 1000 mono ones.
        m_Folder.WriteFile("Data/Music/" + name, PcmWave(channels, rate, 16, Samples16(samples)));
    }

    CMusicPlayer& Player()
    {
        // The player is made on first use, so a test can write tracks or change settings before it
        // exists.
        if (!m_Player)
            m_Player = std::make_unique<CMusicPlayer>();
        return *m_Player;
    }

    void BuildMusicList()
    {
        // Run this after the tracks are written, since the list comes from a search of the folder.
        // Sorting by name makes the order predictable: A.wav comes before B.wav.
        CSearchSpec search;
        search.SetFolderAndExtension("Music/", "wav");
        search.AddExtension("ogg");
        GetMusicList().Build(search, CFileList::kByName, nullptr, 0);
    }

    // Mixes frames in periods, refilling after each as the timer would, and
    // answers the left samples heard.
    std::vector<int16_t> Hear(uint32_t frames)
    {
        std::vector<int16_t> left;
        while (frames > 0)
        {
            // The last period is cut to the frames still wanted, and the timers run once after it
            // too.
            const uint32_t now = std::min(frames, kManualPeriodFrames);
            std::vector<int16_t> out(now * 2);
            GetDirectSoundManager().GetDevice()->Mix(out.data(), now);
            for (uint32_t i = 0; i < now; i++)
                left.push_back(out[2 * i]);
            RunPeriodicTimersOnce();
            frames -= now;
        }
        return left;
    }

    std::string Ring()
    {
        // A stream must have been started, as the buffer is used unchecked. Locking from offset 0
        // for the full size does not wrap, so the first region holds the whole ring and the second
        // can be ignored.
        CSoundBuffer* ring = Player().GetStreamBuffer();
        uint8_t* region1;
        uint8_t* region2;
        uint32_t bytes1;
        uint32_t bytes2;
        ring->Lock(0, ring->GetSize(), region1, bytes1, region2, bytes2);
        std::string bytes(reinterpret_cast<char*>(region1), bytes1);
        ring->Unlock();
        return bytes;
    }

    // Paths given to the player are relative to the data folder, so the "Data/" that WriteTrack
    // puts in front is left out here.
    std::string Path(const std::string& name) const { return "Music/" + name; }

    std::unique_ptr<CMusicPlayer> m_Player;
};

TEST_F(MusicPlayerTest, TrackShorterThanTheRingStopsAfterItsLastByteIsHeard)
{
    WriteTrack("Short.wav", CountingSamples(12500, 1, 7));
    ASSERT_TRUE(Player().StartStream(Path("Short.wav").c_str(), 0, false));
    EXPECT_TRUE(Player().IsThreaded());
    EXPECT_EQ(CountPeriodicTimers(), 1u);
    const std::vector<int16_t> heard = Hear(12000);
    EXPECT_EQ(heard.front(), 1);
    EXPECT_EQ(heard.back(), 12000);
    EXPECT_TRUE(Player().IsPlaying());
    // 12000 of the 12500 frames have been heard, so index 499 is the last one, with value 12500,
    // and index 500 is the first silent frame.
    const std::vector<int16_t> end = Hear(600);
    EXPECT_EQ(end[499], 12500);
    EXPECT_EQ(end[500], 0);
    EXPECT_FALSE(Player().IsPlaying());
    // Playback has already ended by itself; the timer count is checked only after this main-thread
    // call, by which time the timer must be gone.
    Player().RefillFromMainThread();
    EXPECT_EQ(CountPeriodicTimers(), 0u);
}

// Everything heard is the track in order, written in pieces of at least
// 40000 bytes behind the play cursor.
TEST_F(MusicPlayerTest, LongTrackRefillsInLargePiecesAndIsHeardWhole)
{
    // 62500 frames are 250000 bytes. The ring takes 100000 at the start, which leaves 150000 to
    // arrive through refills.
    const uint32_t frames = 62500;
    WriteTrack("Long.wav", CountingSamples(frames, 1, 7));
    ASSERT_TRUE(Player().StartStream(Path("Long.wav").c_str(), 0, false));
    std::vector<int16_t> heard;
    std::string before = Ring();
    int refills = 0;
    // The limit on heard samples ends the loop if the player never stops.
    while (Player().IsPlaying() && heard.size() < 200000)
    {
        std::vector<int16_t> out(kManualPeriodFrames * 2);
        GetDirectSoundManager().GetDevice()->Mix(out.data(), kManualPeriodFrames);
        for (uint32_t i = 0; i < kManualPeriodFrames; i++)
            heard.push_back(out[2 * i]);
        // The player may have stopped by now, so its state is asked again before the ring is
        // compared.
        RunPeriodicTimersOnce();
        if (!Player().IsPlaying())
            break;
        const std::string after = Ring();
        uint32_t changed = 0;
        for (size_t i = 0; i < after.size(); i++)
            changed += after[i] != before[i] ? 1 : 0;
        if (changed > 0)
        {
            refills++;
            // Samples that change are two of every four bytes at most.
            EXPECT_GE(changed, kMusicRefillBytes / 4) << refills;
        }
        before = after;
    }
    EXPECT_GE(refills, 3);
    ASSERT_GE(heard.size(), frames);
    for (uint32_t i = 0; i < frames; i++)
        ASSERT_EQ(heard[i], static_cast<int16_t>(1 + i % 20000)) << i;
    EXPECT_EQ(heard[frames], 0);
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(MusicPlayerTest, LoopingTrackRestartsAndTakesItsSecondStreamAlong)
{
    // Both tracks are 15000 frames long, which is why they restart together. The 25000-frame ring
    // is primed with the first pass and 10000 frames of the second.
    WriteTrack("Loop.wav", CountingSamples(15000, 1000, 0));
    WriteTrack("Blend.wav", std::vector<int16_t>(30000, 3000));
    ASSERT_TRUE(Player().StartStream(Path("Loop.wav").c_str(), 0, true));
    ASSERT_TRUE(Player().OpenSecondStream(Path("Blend.wav").c_str(), 0.5f, false));
    const std::vector<int16_t> heard = Hear(45000);
    // The ring was primed before the second stream came: the track alone,
    // and again from its first byte.
    EXPECT_EQ(heard[14999], 1000 + 14999);
    EXPECT_EQ(heard[15000], 1000);
    // From the first refill on both are blended, and both restart together.
    EXPECT_EQ(heard[25000], 1000 + (3000 - 1000 - 10000) / 2 + 10000);
    // At a blend of 0.5 the first frame is halfway between 1000 and 3000. The next is halfway
    // between 1001 and 3000, and the half is dropped, giving 2000 again.
    EXPECT_EQ(heard[30000], 2000);
    EXPECT_EQ(heard[30001], 2000);
    EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(MusicPlayerTest, SecondStreamOfAnotherFormatIsRefused)
{
    WriteTrack("Main.wav", CountingSamples(30000, 1, 0));
    WriteTrack("Half.wav", CountingSamples(1000, 1, 0), 2, 22050);
    WriteTrack("Mono.wav", std::vector<int16_t>(1000, 5), 1, 44100);
    WriteTrack("Same.wav", CountingSamples(1000, 1, 0));
    ASSERT_TRUE(Player().StartStream(Path("Main.wav").c_str(), 0, false));
    // Each refusal has its own cause: another sample rate, another channel count, then a file that
    // does not exist. The main stream keeps running, so a matching track can still be opened
    // afterwards.
    EXPECT_FALSE(Player().OpenSecondStream(Path("Half.wav").c_str(), 1.0f, false));
    EXPECT_FALSE(Player().OpenSecondStream(Path("Mono.wav").c_str(), 1.0f, false));
    EXPECT_FALSE(Player().OpenSecondStream(Path("Missing.wav").c_str(), 1.0f, false));
    EXPECT_TRUE(Player().OpenSecondStream(Path("Same.wav").c_str(), 1.0f, true));
    EXPECT_TRUE(Player().PromoteSecondStream());
    EXPECT_TRUE(Player().IsPlaying());
    // Both tracks count from 1, so the hundredth sample is 100 whichever of them it comes from;
    // the check is that sound goes on unbroken from the start.
    EXPECT_EQ(Hear(100)[99], 100);
}

TEST_F(MusicPlayerTest, UnthreadedStreamRefillsOncePerUpdate)
{
    // Written before the first call to Player(), so the setting is in place when the player is
    // made.
    WriteSettingInt(GetGeneralSettings().GetFileName(), "Options", "Use Threaded Stream", 0);
    WriteTrack("Long.wav", CountingSamples(60000, 1, 7));
    ASSERT_TRUE(Player().StartStream(Path("Long.wav").c_str(), 0, false));
    EXPECT_FALSE(Player().IsThreaded());
    EXPECT_EQ(CountPeriodicTimers(), 0u);
    std::vector<int16_t> out(11000 * 2);
    // Mixing directly instead of through Hear runs no timers, so the call to RefillFromMainThread
    // is the only thing that can change the ring between the two snapshots.
    GetDirectSoundManager().GetDevice()->Mix(out.data(), 11000);
    const std::string before = Ring();
    Player().RefillFromMainThread();
    const std::string after = Ring();
    // 11000 frames played are 44000 bytes. Exactly that stretch is rewritten, while the 56000
    // bytes not yet heard must stay as they were.
    EXPECT_NE(before.substr(0, 44000), after.substr(0, 44000));
    EXPECT_EQ(before.substr(44000), after.substr(44000));
    // The ring now starts with the frames after the first 100000 bytes.
    EXPECT_EQ(static_cast<uint8_t>(after[0]) | (static_cast<uint8_t>(after[1]) << 8), 1 + 25000 % 20000);
}

TEST_F(MusicPlayerTest, PlayingTheCurrentTrackByNameChangesNothing)
{
    WriteTrack("A.wav", CountingSamples(30000, 1, 0));
    WriteTrack("B.wav", CountingSamples(30000, 5000, 0));
    BuildMusicList();
    Player().SetMusicVolume(0);
    Player().QueueTrack("B.wav");
    Player().UpdatePlayback();
    ASSERT_TRUE(Player().IsPlaying());
    Hear(2000);
    // The name matches the playing B.wav despite its other case and extension. A restart would put
    // the play cursor back at 0 instead of leaving it at 8000 bytes.
    EXPECT_TRUE(Player().PlayTrack("b.ogg"));
    uint32_t play = 0;
    uint32_t write = 0;
    Player().GetStreamBuffer()->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 2000 * kFrameBytes);
    EXPECT_EQ(Hear(1)[0], 5000 + 2000);
    // Another name switches at once.
    EXPECT_TRUE(Player().PlayTrack("A.wav"));
    EXPECT_EQ(Hear(1)[0], 1);
}

TEST_F(MusicPlayerTest, QuietestVolumeStopsAndAHigherOneStartsTheNextTrack)
{
    WriteTrack("A.wav", CountingSamples(30000, 1, 0));
    WriteTrack("B.wav", CountingSamples(30000, 5000, 0));
    BuildMusicList();
    // The master offset is added to the music volume for the buffer: -1000 and -500 give -1500,
    // and later -1000 and -2000 give -3000. The player's own GetVolume leaves the offset out.
    GetSoundManager().SetMasterOffset(-1000);
    Player().SetMusicVolume(-500);
    Player().QueueTrack(nullptr);
    Player().UpdatePlayback();
    ASSERT_TRUE(Player().IsPlaying());
    EXPECT_STREQ(GetMusicList().GetLastName(), "A.wav");
    EXPECT_EQ(Player().GetStreamBuffer()->GetVolume(), -1500);

    Player().SetMusicVolume(-3333);
    Player().UpdatePlayback();
    EXPECT_FALSE(Player().IsPlaying());

    // Raising the volume does not resume A.wav; the list moves on, so B.wav is the last name
    // handed out.
    Player().SetMusicVolume(-2000);
    Player().UpdatePlayback();
    ASSERT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().GetVolume(), -2000);
    EXPECT_EQ(Player().GetStreamBuffer()->GetVolume(), -3000);
    EXPECT_STREQ(GetMusicList().GetLastName(), "B.wav");
}

// The intro is queued by name and plays once: after it the game's music
// mixer plays, and a second song under that would clash. Queueing no name
// plays the folder on, one track after another.
TEST_F(MusicPlayerTest, ANamedTrackPlaysOnceWhereNoNamePlaysTheFolderOn)
{
    WriteTrack("A.wav", CountingSamples(12500, 1, 0));
    WriteTrack("B.wav", CountingSamples(12500, 5000, 0));
    BuildMusicList();
    Player().SetMusicVolume(0);
    Player().QueueTrack("A.wav");
    Player().UpdatePlayback();
    ASSERT_TRUE(Player().IsPlaying());
    // 500 frames more than the track holds, so it has run out before UpdatePlayback decides
    // whether anything follows.
    Hear(13000);
    Player().UpdatePlayback();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_STREQ(GetMusicList().GetLastName(), "A.wav");
    // The volume is still 0, so the silence comes from the named track having ended and not from
    // the volume stopping the music.
    EXPECT_EQ(Player().GetMusicVolume(), 0);

    Player().QueueTrack(nullptr);
    Player().UpdatePlayback();
    ASSERT_TRUE(Player().IsPlaying());
    EXPECT_STREQ(GetMusicList().GetLastName(), "B.wav");
    // B.wav is the last of the two names, so playing past its end shows the list starting over at
    // A.wav.
    Hear(13000);
    Player().UpdatePlayback();
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_STREQ(GetMusicList().GetLastName(), "A.wav");
}

TEST_F(MusicPlayerTest, WithoutADeviceNothingStreams)
{
    // The device goes before the player is made, and a local player is used so that the fixture's
    // own is never created. The track does exist, so a missing file cannot be why StartStream
    // fails.
    GetSoundManager().Shutdown();
    CMusicPlayer player;
    EXPECT_FALSE(player.HasStream());
    WriteTrack("A.wav", CountingSamples(100, 1, 0));
    EXPECT_FALSE(player.StartStream(Path("A.wav").c_str(), 0, false));
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
