// The music of the rounds: one piece in the three mixes the music mixer
// switches between as play heats up and calms down. The full mix has the
// whole band, the medium mix leaves out the tune and softens the drums, the
// ambient mix keeps only chords, arpeggio and a quiet bass. The mixes are
// as long as each other, so the mixer cross-fades between them in step.
//
// Every round theme plays it: a round that follows another on another
// theme keeps the music going instead of restarting it. Each further piece
// would cost the generator about two seconds, most of it encoding.

#include "content/music/round_music.h"

#include "content/content_items.h"
#include "content/music/composition.h"
#include "content/music/music_tracks.h"

namespace {

const char kFullMixSong[] = "Arena Full Mix.ogg";
const char kMediumMixSong[] = "Arena Medium Mix.ogg";
const char kAmbientSong[] = "Arena Ambient.ogg";

constexpr CMixLevels kFullMix = {1.0f, 1.0f, 0.8f, 0.7f, 1.0f};
constexpr CMixLevels kMediumMix = {0.7f, 0.9f, 1.0f, 0.9f, 0.0f};
constexpr CMixLevels kAmbient = {0.0f, 0.8f, 1.4f, 1.2f, 0.0f};

// A minor, driving: 32 bars at 126 beats a minute, just over a minute.
void MakeRoundMusic(CContentTree& tree, const char* item)
{
    const CMusicStyle style = {0xA7E4Au, 0, true, 126.0};
    const std::string folder = "Music/";
    AddMusicTracks(tree, Compose(style), style.seed,
                   {{folder + kFullMixSong, kFullMix}, {folder + kMediumMixSong, kMediumMix},
                    {folder + kAmbientSong, kAmbient}},
                   item);
}

CContentItemRegistration s_RoundMusic("Music/Arena Full Mix.ogg", MakeRoundMusic);

} // namespace

std::string MusicTracksText(const std::string& full, const std::string& medium, const std::string& ambient)
{
    return "\tMusic Tracks=CMusicMixerData\n\t{\n\t\tFull Mix Song=" + full + "\n\t\tMed Mix Song=" + medium +
           "\n\t\tAmbient Song=" + ambient + "\n\t}\n";
}

std::string RoundMusicTracksText()
{
    return MusicTracksText(kFullMixSong, kMediumMixSong, kAmbientSong);
}
