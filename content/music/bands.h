#pragma once

#include "content/music/instruments.h"

// The instruments one piece is played on: a voice for each pitched part,
// a drum kit, and how loud the tune's echo comes back. Pieces on other
// bands sound like other pieces even where their notes are alike.
struct CBand
{
    CToneVoice lead;
    CToneVoice bass;
    CToneVoice chords;
    CToneVoice arpeggio;
    CDrumKit drums;
    float echo;
};

// Saw lead, walking saw bass, a wide pad and a square arpeggio over a
// punchy kit: the menu's theme and the arena's rounds.
extern const CBand kClubBand;
// Soft and round: a flute-like lead, a deep triangle bass, slow strings,
// bells for the arpeggio, a light kit with a rim for a snare.
extern const CBand kGlassBand;
// Bright and quick: a brassy lead, a plucked bass, an organ, a marimba
// and a tight, high kit.
extern const CBand kBrassBand;
