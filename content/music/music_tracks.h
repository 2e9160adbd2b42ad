#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/music/composition.h"

class CContentTree;

// How loud each instrument plays in one mix of a piece (0 silent).
struct CMixLevels
{
    float drums;
    float bass;
    float chords;
    float arpeggio;
    float lead;
};

struct CTrackMix
{
    // The file's path below "Data/".
    std::string name;
    CMixLevels levels;
};

// Plays the piece once per instrument and writes each mix as a 44.1 kHz
// stereo Ogg Vorbis file. The mixes of one piece share its length and one
// scale (the loudest mix tops out just below full scale, through a soft
// limiter), so they line up sample for sample and a quieter mix stays as
// much quieter as its levels say: the music mixer cross-fades between them
// in step.
void AddMusicTracks(CContentTree& tree, const CComposition& piece, uint32_t seed, const std::vector<CTrackMix>& mixes,
                    const char* item);
