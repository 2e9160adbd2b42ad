/*
 * Exercises sounds and their manager against an audio output that moves on when a test mixes
 * frames, so playing positions and the ends of sounds are exact. The fixture opens the device and
 * writes a short wave file; tests load it, play it and look at the sound, its chain of copies and
 * the manager's playing list. The manager is shared by all tests, so its limit, scale, offset and
 * stereo flag are set again before each one and it is shut down after. The last two tests manage
 * without the fixture, because they need an unwilling device or none at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/sound/direct_sound_manager.h"
#include "engine/platform/audio/audio_device.h"
#include "engine/platform/audio/sound_buffer.h"
#include "tests/support/files/manual_audio_output.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/sound_fixtures.h"

namespace {

class SoundTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CSoundManager& manager = GetSoundManager();
        manager.SetSoundLimit(16);
        manager.SetEffectsScale(1.0f);
        manager.SetMasterOffset(0);
        manager.StoreStereo(true);
        ASSERT_TRUE(manager.Init());
        // 100 frames of a constant at the device's own rate.
        m_Folder.WriteFile("Beep.wav", PcmWave(1, 44100, 16, Samples16(std::vector<int16_t>(100, 1000))));
    }

    void TearDown() override
    {
        // The sounds go back to the manager before it shuts down. Tests therefore never delete
        // what NewSound returns; a sound made by hand has to be added to m_Sounds.
        for (CSound* sound : m_Sounds)
            GetSoundManager().DeleteSound(sound);
        GetSoundManager().Shutdown();
    }

    // With deferred set, the load is only noted and the samples are read at the first play;
    // LoadFromName still answers true.
    CSound* NewSound(bool deferred = false, bool looping = false)
    {
        CSound* sound = GetSoundManager().CreateSound();
        m_Sounds.push_back(sound);
        EXPECT_TRUE(sound->LoadFromName((m_Folder.Path() + "Beep.wav").c_str(), looping, deferred));
        return sound;
    }

    static void Mix(uint32_t frames)
    {
        // Two samples per frame, for left and right. The mixed samples are thrown away: what
        // counts is that every playing buffer moves on by this many frames.
        std::vector<int16_t> out(frames * 2);
        GetDirectSoundManager().GetDevice()->Mix(out.data(), frames);
    }

    // Voices of the sound and its chain of copies that are playing.
    static int Voices(CSound* sound)
    {
        int voices = 0;
        for (; sound; sound = sound->GetCopy())
            voices += sound->IsPlaying() ? 1 : 0;
        return voices;
    }

    static int PlayingListLength()
    {
        // Walks the manager's own list, which may still hold a sound that has finished, since
        // finished ones are dropped at a later play.
        int length = 0;
        for (CSound* sound = GetSoundManager().GetFirstPlaying(); sound; sound = sound->GetNextPlaying())
            length++;
        return length;
    }

    ScopedManualAudio m_Audio;
    ScopedTempFolder m_Folder;
    std::vector<CSound*> m_Sounds;
};

TEST_F(SoundTest, EffectiveVolumeOfMasterAndScale)
{
    // The scale works on the distance from -3333, not on the offset itself: -3333 + (master +
    // 3333) x scale. For -1000 and 0.5 that is -3333 + 1166.5, cut to -2166. For -10000 and 0.5 it
    // is -3333 - 3333.5, cut to -6666, so below -3333 a smaller scale raises the result.
    struct Case
    {
        int32_t master;
        float scale;
        int32_t volume;
    } cases[] = {
        {0, 1.0f, 0},          {-1000, 1.0f, -1000}, {-3333, 1.0f, -3333}, {-10000, 1.0f, -10000},
        {0, 0.5f, -1666},      {-1000, 0.5f, -2166}, {-3333, 0.5f, -3333}, {-10000, 0.5f, -6666},
        {0, 0.0f, -3333},      {-1000, 0.0f, -3333}, {-3333, 0.0f, -3333}, {-10000, 0.0f, -3333},
    };
    CSoundManager& manager = GetSoundManager();
    for (const Case& c : cases)
    {
        manager.SetMasterOffset(c.master);
        manager.SetEffectsScale(c.scale);
        EXPECT_EQ(manager.EffectiveVolume(0), c.volume) << c.master << " " << c.scale;
        // The device gets full silence, -10000, for anything at or below -3333.
        EXPECT_EQ(DeviceVolume(manager.EffectiveVolume(0)), c.volume <= -3333 ? -10000 : c.volume);
    }
}

TEST_F(SoundTest, LoadsAtFirstUseAndCountsItsData)
{
    CSoundManager& manager = GetSoundManager();
    // Compared as a difference, so the test doesn't depend on what the shared manager has counted
    // before.
    const uint32_t before = manager.GetLoadedBytes();
    CSound* sound = NewSound(true);
    EXPECT_FALSE(sound->IsLoaded());
    EXPECT_TRUE(sound->IsPending());
    sound->PlayBuffer(1);
    EXPECT_TRUE(sound->IsLoaded());
    // 100 frames of one 16-bit channel are 200 bytes.
    EXPECT_EQ(sound->GetDataBytes(), 200u);
    EXPECT_EQ(sound->GetBaseFrequency(), 44100u);
    EXPECT_EQ(sound->GetFlags() & CSound::kSixteenBit, CSound::kSixteenBit);
    EXPECT_EQ(manager.GetLoadedBytes(), before + 200);
    EXPECT_TRUE(sound->IsPlaying());
    Mix(100);
    EXPECT_FALSE(sound->IsPlaying());
    sound->Unload();
    EXPECT_EQ(manager.GetLoadedBytes(), before);
}

TEST_F(SoundTest, ThreePlaysInOneUpdateStartAtMostTwoVoices)
{
    CSound* sound = NewSound();
    // None of these plays is separated by a Tick, so the third counts to the same update and is
    // dropped. After the Tick a further play may start, and as nothing was mixed in between, the
    // first two voices are still going and the count reaches 3.
    for (int i = 0; i < 3; i++)
        sound->PlayBuffer(1);
    EXPECT_EQ(Voices(sound), 2);
    GetSoundManager().Tick();
    sound->PlayBuffer(1);
    EXPECT_EQ(Voices(sound), 3);
}

TEST_F(SoundTest, PlaysAtTheLimitAreDroppedUntilVoicesFinish)
{
    GetSoundManager().SetSoundLimit(2);
    CSound* first = NewSound();
    CSound* second = NewSound();
    CSound* third = NewSound();
    first->PlayBuffer(0);
    // Half of the first sound's 100 frames. The second starts here, so the next 50 frames end the
    // first and leave the second halfway.
    Mix(50);
    second->PlayBuffer(0);
    third->PlayBuffer(0);
    EXPECT_FALSE(third->IsPlaying());
    EXPECT_EQ(PlayingListLength(), 2);
    // The first finishes; the next play drops it from the list and starts.
    Mix(50);
    EXPECT_FALSE(first->IsPlaying());
    third->PlayBuffer(0);
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_EQ(PlayingListLength(), 2);
}

TEST_F(SoundTest, LoopingSoundPlayedAgainKeepsItsPosition)
{
    CSound* sound = NewSound(false, true);
    sound->PlayBuffer(1);
    // The position is counted in bytes: 30 frames of 2 bytes are the 60 expected below. A restart
    // would give 0.
    Mix(30);
    sound->PlayBuffer(0);
    auto* buffer = static_cast<CDirectSoundSound*>(sound)->GetBuffer();
    uint32_t play = 0;
    uint32_t write = 0;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 60u);
    // Twice the length of the sound, so it is still playing only because it loops.
    Mix(200);
    EXPECT_TRUE(sound->IsPlaying());

    // A sound that is not looping restarts from its beginning.
    CSound* once = NewSound();
    once->PlayBuffer(0);
    Mix(30);
    once->PlayBuffer(0);
    static_cast<CDirectSoundSound*>(once)->GetBuffer()->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);
}

TEST_F(SoundTest, DuplicateAskedBeforeItsSourceLoadedIsMadeAtFirstUse)
{
    CSound* source = NewSound(true);
    CSound* copy = GetSoundManager().CreateSound();
    m_Sounds.push_back(copy);
    // False because the source has no samples to share yet; the copy remembers the request and
    // stays pending.
    EXPECT_FALSE(copy->DuplicateFrom(source));
    EXPECT_TRUE(copy->IsPending());
    EXPECT_FALSE(source->IsLoaded());
    // Set while the copy is still pending: the late duplication must not lose the flag.
    copy->SetLooping(true);
    copy->PlayBuffer(0);
    EXPECT_TRUE(source->IsLoaded());
    EXPECT_FALSE(copy->IsPending());
    EXPECT_TRUE(copy->IsLooping());
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
    // The samples are counted with the source alone, so shared data isn't added to the total
    // twice.
    EXPECT_EQ(copy->GetDataBytes(), 0u);
}

// Every voice started is on the playing list, so stopping everything stops
// the sound that kept playing while its copy started too.
TEST_F(SoundTest, StopAllSoundsReachesAnEffectPlayedTwice)
{
    CSound* sound = NewSound();
    sound->PlayBuffer(1);
    sound->PlayBuffer(1);
    ASSERT_EQ(Voices(sound), 2);
    EXPECT_EQ(PlayingListLength(), 2);
    GetSoundManager().StopAllSounds();
    EXPECT_EQ(Voices(sound), 0);
    EXPECT_EQ(GetSoundManager().GetFirstPlaying(), nullptr);
}

TEST_F(SoundTest, MutedMasterSilencesEveryBuffer)
{
    GetSoundManager().SetMasterOffset(kMutedVolume);
    CSound* sound = NewSound();
    sound->PlayBuffer(1);
    // The second play starts a copy, whose buffer must take the muted volume as well.
    sound->PlayBuffer(1);
    for (CSound* voice = sound; voice; voice = voice->GetCopy())
        EXPECT_EQ(static_cast<CDirectSoundSound*>(voice)->GetBuffer()->GetVolume(), -10000);
}

TEST(SoundDeviceTest, RefusedRateIsRetriedAt22100AndNoDeviceIsSilent)
{
    {
        // This output refuses 44100, so Init must fall back to the lower rate. The inner scope
        // removes it before the next output is put in place.
        ScopedManualAudio refusing(44100);
        ASSERT_TRUE(GetSoundManager().Init());
        EXPECT_EQ(GetDirectSoundManager().GetDevice()->GetRate(), 22100u);
        GetSoundManager().Shutdown();
    }
    ScopedManualAudio none(0, true);
    EXPECT_FALSE(GetSoundManager().Init());
    ScopedTempFolder folder;
    folder.WriteFile("Beep.wav", PcmWave(1, 8000, 16, Samples16({1, 2})));
    CSound* sound = GetSoundManager().CreateSound();
    // Without a device the load fails, and a play of the unloaded sound must pass quietly.
    EXPECT_FALSE(sound->LoadFromName((folder.Path() + "Beep.wav").c_str(), false, false));
    sound->PlayBuffer(1);
    EXPECT_FALSE(sound->IsPlaying());
    GetSoundManager().DeleteSound(sound);
}

TEST(SoundShutdownTest, CallbacksRunOnceInOrder)
{
    // Static, because lambdas without captures can still name it.
    static std::string calls;
    calls.clear();
    GetSoundManager().AddShutdownCallback([] { calls += "a"; });
    GetSoundManager().AddShutdownCallback([] { calls += "b"; });
    GetSoundManager().Shutdown();
    // The second call must find no callbacks left; otherwise the string would read "abab".
    GetSoundManager().Shutdown();
    EXPECT_EQ(calls, "ab");
}

} // namespace
