#include "content/content_items.h"
#include "content/music/bands.h"
#include "content/music/composition.h"
#include "content/music/music_tracks.h"

// The track start-up queues: a rising arpeggio over a held chord, four
// seconds, ending in silence so that the track after it starts cleanly.
// It is a WAVE file, so the music folder holds both kinds the engine
// reads, and like every song it is 44.1 kHz stereo, played by the band.
static void MakeIntro(CContentTree& tree, const char* item)
{
    constexpr double kStep = 0.1875;
    // C major, then F and G, climbing: semitones from A4.
    static const int kArpeggio[] = {-9, -5, -2, 3, -4, 0, 3, 8, -2, 2, 5, 10, 3, 7, 10, 15};
    CComposition intro;
    intro.seconds = 4.0;
    intro.beatSeconds = 0.25;
    for (int i = 0; i < 16; ++i)
        intro.arpeggio.push_back({i * kStep, 2.0 * kStep, kArpeggio[i], 0.8f});
    for (int root : {-21, -16, -14, -9})
        intro.chords.push_back({0.0, 3.2, root, 0.7f});
    AddMusicTracks(tree, intro, kGlassBand, 0x1A7E0u, {{item, {0.0f, 0.0f, 1.0f, 1.0f, 0.0f}}}, item);
}

static CContentItemRegistration s_Intro("Music/Intro.wav", MakeIntro);
