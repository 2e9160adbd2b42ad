// The music of the rounds: pieces of their own keys, tempi, forms and
// bands, each in the three mixes the music mixer switches between as play
// heats up and calms down. The full mix has the whole band, the medium mix
// leaves out the tune and softens the drums, the ambient mix keeps only
// chords, arpeggio and a quiet bass. A piece's mixes are as long as each
// other, so the mixer cross-fades between them in step; the themes of
// neighbouring standard rounds name different pieces, so the tune changes
// from one round to the next.

#include "content/music/round_music.h"

#include <string>

#include "content/content_items.h"
#include "content/music/bands.h"
#include "content/music/composition.h"
#include "content/music/music_tracks.h"

namespace {

constexpr CMixLevels kFullMix = {1.0f, 1.0f, 0.8f, 0.7f, 1.0f};
constexpr CMixLevels kMediumMix = {0.7f, 0.9f, 1.0f, 0.9f, 0.0f};
constexpr CMixLevels kAmbient = {0.0f, 0.8f, 1.4f, 1.2f, 0.0f};

struct CRoundPiece
{
    const char* name;
    CMusicStyle style;
    const CBand& band;
};

std::string SongName(const char* piece, const char* mix)
{
    return std::string(piece) + " " + mix + ".ogg";
}

const std::string kFolder = "Music/";

// The piece whose full mix is the item.
const CRoundPiece& PieceOfItem(const char* item)
{
    static const CRoundPiece kPieces[] = {
        // A minor, driving: 32 bars at 126 beats a minute.
        {kArenaPiece, {0xA7E4Au, 0, true, 126.0, kSongForm}, kClubBand},
        // C minor, slow and soft: a long intro, the verse, a break before
        // the one chorus; 26 bars at 100 beats a minute.
        {kNightPiece,
         {0x416E7u,
          -9,
          true,
          100.0,
          {{ESection::Intro, 4}, {ESection::Verse, 8}, {ESection::Break, 4}, {ESection::Chorus, 8}, {ESection::Ending, 2}}},
         kGlassBand},
        // E major, quick and bright: it opens on its chorus and comes back
        // to it twice; 40 bars at 150 beats a minute.
        {kShallowsPiece,
         {0x5A110u,
          -5,
          false,
          150.0,
          {{ESection::Intro, 2},
           {ESection::Chorus, 8},
           {ESection::Verse, 8},
           {ESection::Break, 4},
           {ESection::Chorus, 8},
           {ESection::VerseAgain, 8},
           {ESection::Ending, 2}}},
         kBrassBand},
    };
    for (const CRoundPiece& piece : kPieces)
    {
        if (kFolder + SongName(piece.name, "Full Mix") == item)
            return piece;
    }
    return kPieces[0];
}

void MakeRoundPiece(CContentTree& tree, const char* item)
{
    const CRoundPiece& piece = PieceOfItem(item);
    AddMusicTracks(tree, Compose(piece.style), piece.band, piece.style.seed,
                   {{kFolder + SongName(piece.name, "Full Mix"), kFullMix},
                    {kFolder + SongName(piece.name, "Medium Mix"), kMediumMix},
                    {kFolder + SongName(piece.name, "Ambient"), kAmbient}},
                   item);
}

CContentItemRegistration s_ArenaMusic("Music/Arena Full Mix.ogg", MakeRoundPiece);
CContentItemRegistration s_NightMusic("Music/Night Full Mix.ogg", MakeRoundPiece);
CContentItemRegistration s_ShallowsMusic("Music/Shallows Full Mix.ogg", MakeRoundPiece);

} // namespace

std::string MusicTracksText(const std::string& full, const std::string& medium, const std::string& ambient)
{
    return "\tMusic Tracks=CMusicMixerData\n\t{\n\t\tFull Mix Song=" + full + "\n\t\tMed Mix Song=" + medium +
           "\n\t\tAmbient Song=" + ambient + "\n\t}\n";
}

std::string RoundMusicTracksText(const char* piece)
{
    return MusicTracksText(SongName(piece, "Full Mix"), SongName(piece, "Medium Mix"), SongName(piece, "Ambient"));
}
