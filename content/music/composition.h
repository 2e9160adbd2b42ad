#pragma once

#include <cstdint>
#include <vector>

// A piece of music written out as notes, from a seed and a few choices of
// style. The same seed writes the same piece on every machine: the choices
// come from a fixed xorshift generator and every time is plain arithmetic.
//
// The piece has a form rather than a loop, its parts chosen by the style:
// intros, verses, choruses, breaks, the verse again with its tune varied,
// and an ending chord. The verse and the chorus each take a chord
// progression of their own; the tune of a part is built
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

enum class ESection
{
    Intro,
    Verse,
    Chorus,
    Break,
    VerseAgain,
    Ending
};

// One part of a form and its length in bars of four beats. A part with a
// tune (a verse, a chorus) lasts eight bars.
struct CSectionPlan
{
    ESection kind;
    int bars;
};

struct CMusicStyle
{
    uint32_t seed;
    // The key's root, in semitones from A4, in the tune's octave.
    int tonic;
    bool minor;
    double beatsPerMinute;
    std::vector<CSectionPlan> form;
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

// The song form: a two-bar intro, a verse, a chorus, a four-bar break, the
// verse again and a two-bar ending: 32 bars.
extern const std::vector<CSectionPlan> kSongForm;

CComposition Compose(const CMusicStyle& style);
