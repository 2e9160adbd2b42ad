#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/app/program_entry.h"
#include "engine/app/sound/music_player.h"
#include "engine/platform/audio/sound_buffer.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/music_mixer.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/files/name_bytes.h"

namespace {

// What the music mixer plays at one moment: its song's name in "Music/",
// the stream's format and the loudest sample in the stream's ring.
struct CHeardMusic
{
    std::string song;
    bool playing = false;
    uint32_t rate = 0;
    uint16_t channels = 0;
    int peak = 0;
};

CHeardMusic Listen()
{
    CHeardMusic heard;
    CMusicMixer& mixer = GetMusicMixer();
    const CMusicMixerData& songs = mixer.GetMixerData();
    const uint32_t level = mixer.GetCurrentLevel();
    const int32_t song = level == CMusicMixer::kFullMix     ? songs.m_FullMixSong
                         : level == CMusicMixer::kMediumMix ? songs.m_MedMixSong
                                                            : songs.m_AmbientSong;
    if (song >= 0 && static_cast<uint32_t>(song) < GetMusicList().GetCount())
        heard.song = BytesOf(GetMusicList().GetName(static_cast<uint32_t>(song)));
    CMusicPlayer& stream = mixer.GetFirstStream();
    heard.playing = stream.IsPlaying();
    CSoundBuffer* ring = stream.GetStreamBuffer();
    if (ring == nullptr)
        return heard;
    heard.rate = ring->GetFormat().samplesPerSec;
    heard.channels = ring->GetFormat().channels;
    uint8_t* first = nullptr;
    uint8_t* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (ring->Lock(0, ring->GetSize(), first, firstBytes, second, secondBytes))
    {
        const auto* samples = reinterpret_cast<const int16_t*>(first);
        for (uint32_t i = 0; i < firstBytes / 2; i++)
            heard.peak = std::max(heard.peak, std::abs(static_cast<int>(samples[i])));
        ring->Unlock();
    }
    return heard;
}

} // namespace

// The real program, started as a guest starts it, streams the menu's theme
// behind the main menu and the rounds' music once the first round plays:
// stereo 44.1 kHz songs that sound, at whichever of the three levels the
// game asks for, with no other song under them.
TEST(RoundMusic, TheMenuPlaysItsThemeAndTheFirstRoundPlaysTheRoundMusic)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("cold_round_session.txt", ReadFixtureFile("autopilot/cold_round_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "cold_round_session.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    CHeardMusic menu;
    CHeardMusic round;
    std::set<std::string> roundSongs;
    std::set<std::string> playerTracks;
    const int exitCode = session.RunToEnd(5000, [&] {
        if (GetMusicPlayer().IsPlaying())
            playerTracks.insert(GetMusicList().GetLastName());
        const CPlayfield* playfield = controller->GetPlayfield();
        if (controller->IsInMainMenuState())
            menu = Listen();
        else if (controller->IsPlaying() && playfield != nullptr && playfield->m_StandAloneRound == -1)
        {
            round = Listen();
            roundSongs.insert(round.song);
        }
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    EXPECT_EQ(menu.song, "Theme.ogg");
    EXPECT_TRUE(menu.playing);
    EXPECT_EQ(menu.rate, 44100u);
    EXPECT_EQ(menu.channels, 2);
    EXPECT_GT(menu.peak, 1000);

    for (const std::string& song : roundSongs)
        EXPECT_TRUE(song == "Arena Full Mix.ogg" || song == "Arena Medium Mix.ogg" || song == "Arena Ambient.ogg")
            << song;
    EXPECT_TRUE(round.playing);
    EXPECT_EQ(round.rate, 44100u);
    EXPECT_EQ(round.channels, 2);
    EXPECT_GT(round.peak, 1000);
    // The music player plays the intro and nothing after it, which would
    // sound under the mixer's songs.
    for (const std::string& track : playerTracks)
        EXPECT_EQ(track, "Intro.wav");
}
