#pragma once

#include <cstdint>
#include <vector>

// A piece of music written out as notes, from a seed and a few choices of
// style. The same seed writes the same piece on every machine: the choices
// come from a fixed xorshift generator and every time is plain arithmetic.
//
// The piece has a form rather than a loop: an intro, a verse, a chorus, a
// break, the verse again with its tune varied, and an ending chord. Each
// part takes a chord progression of its own; the tune of a part is built
// from a two-bar motif that is repeated over the changing chords (shifted
// to each chord's root), answered by a varied copy and closed by a
// cadence, so it sounds composed without being one repeated bar.

// A pitched note: pitch in semitones from A4, times in seconds.
struct CNote
{
    double start;
    double length;
    int pitch;
    float velocity;
};

enum class EDrum
{
    Kick,
    Snare,
    ClosedHat,
    OpenHat
};

struct CDrumHit
{
    double start;
    EDrum drum;
    float velocity;
};

struct CMusicStyle
{
    uint32_t seed;
    // The key's root, in semitones from A4, in the tune's octave.
    int tonic;
    bool minor;
    double beatsPerMinute;
};

// The parts of a piece, each for its own instrument.
struct CComposition
{
    double seconds = 0.0;
    double beatSeconds = 0.0;
    std::vector<CNote> lead;
    std::vector<CNote> bass;
    std::vector<CNote> chords;
    std::vector<CNote> arpeggio;
    std::vector<CDrumHit> drums;
};

CComposition Compose(const CMusicStyle& style);
