#include "content/content_items.h"
#include "content/music/bands.h"
#include "content/music/composition.h"
#include "content/music/music_tracks.h"

// The main menu's music: a bright, unhurried piece in C major with the
// whole band, over a minute before it starts again.
static void MakeTheme(CContentTree& tree, const char* item)
{
    constexpr uint32_t kSeed = 0x7E3A11u;
    const CComposition piece = Compose({kSeed, 3, false, 120.0, kSongForm});
    AddMusicTracks(tree, piece, kClubBand, kSeed, {{item, {0.7f, 1.0f, 1.0f, 0.9f, 1.0f}}}, item);
}

static CContentItemRegistration s_Theme("Music/Theme.ogg", MakeTheme);
