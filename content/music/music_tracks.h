#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/music/bands.h"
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
    // The file's path below "Data/"; a name ending ".wav" is a WAVE file,
    // any other an Ogg Vorbis one.
    std::string name;
    CMixLevels levels;
};

// Plays the piece on the band once per instrument and writes each mix as a
// 44.1 kHz stereo 16-bit file. The mixes of one piece share its length and one
// scale (the loudest mix tops out just below full scale, through a soft
// limiter), so they line up sample for sample and a quieter mix stays as
// much quieter as its levels say: the music mixer cross-fades between them
// in step.
void AddMusicTracks(CContentTree& tree, const CComposition& piece, const CBand& band, uint32_t seed,
                    const std::vector<CTrackMix>& mixes, const char* item);
