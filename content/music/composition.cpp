#include "content/music/composition.h"

#include <algorithm>
#include <utility>

#include "content/audio/seeded_random.h"

namespace {

// The composer's choices, drawn from the seed.
class CChoices
{
public:
    explicit CChoices(uint32_t seed)
        : m_Source(seed)
    {
    }

    int Below(int count) { return static_cast<int>(m_Source.Next() % static_cast<uint32_t>(count)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // A player's touch: the velocity a little above or below the written one.
    float Touch(float velocity) { return velocity * (0.88f + 0.24f * static_cast<float>(Below(1000)) / 1000.0f); }

private:
    CSeededRandom m_Source;
};

const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// Four bars of chords, as the scale degrees of their roots.
const int kProgressions[][4] = {{0, 5, 3, 4}, {0, 3, 4, 3}, {5, 3, 0, 4}, {0, 4, 5, 3},
                                {3, 4, 2, 5}, {0, 2, 3, 4}, {5, 4, 3, 4}, {3, 0, 4, 4}};
constexpr int kProgressionCount = sizeof(kProgressions) / sizeof(kProgressions[0]);

// Rhythms of a two-bar motif in sixteen eighths: 'x' starts a note, '-'
// holds it, '.' rests.
const char* const kMotifRhythms[] = {"x-x-x.x-x---x-..", "x.xxx-x-x-x-----", "x--xx-x-x--xx---",
                                     "xxx-x-x-xxx-x---", "x-.xx-x-x-.xx-x-", "x---x-xxx---x-.."};
constexpr int kMotifRhythmCount = sizeof(kMotifRhythms) / sizeof(kMotifRhythms[0]);

// How the tune moves from note to note, in scale steps; small steps are
// the likelier.
const int kMelodicSteps[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, -3, 3};
constexpr int kMelodicStepCount = sizeof(kMelodicSteps) / sizeof(kMelodicSteps[0]);

// Arpeggio figures over one chord, in scale steps above its root.
const int kArpeggioFigures[][8] = {
    {0, 2, 4, 7, 4, 2, 0, 2}, {0, 4, 2, 4, 7, 4, 2, 4}, {0, 2, 4, 2, 7, 4, 2, 4}, {7, 4, 2, 0, 2, 4, 7, 9}};
constexpr int kArpeggioFigureCount = sizeof(kArpeggioFigures) / sizeof(kArpeggioFigures[0]);

// One note of a motif: start and length in eighths, pitch in scale steps
// above the root of the chord the motif begins on.
struct CMotifNote
{
    int slot;
    int length;
    int step;
};

using CMotif = std::vector<CMotifNote>;

// Sixteen-step drum patterns of one bar: 'x' a hit, '.' none.
struct CDrumPattern
{
    const char* kick;
    const char* snare;
    const char* hat;
    const char* openHat;
};

CDrumPattern PatternOf(ESection section)
{
    switch (section)
    {
    case ESection::Intro:
        return {"................", "................", "x.x.x.x.x.x.x.x.", "................"};
    case ESection::Verse:
        return {"x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................"};
    case ESection::Chorus:
        return {"x...x...x...x...", "....x.......x...", "xx.xxx.xxx.xxx.x", "..x...x...x...x."};
    case ESection::Break:
        return {"x.........x.....", "................", "....x.......x...", "................"};
    case ESection::VerseAgain:
        return {"x.....x.x.x.....", "....x.......x..x", "x.x.x.x.x.x.x.x.", "..............x."};
    case ESection::Ending:
        break;
    }
    return {"x...............", "................", "................", "x..............."};
}

class CComposer
{
public:
    explicit CComposer(const CMusicStyle& style)
        : m_Style(style)
        , m_Choices(style.seed)
        , m_BarSeconds(4.0 * 60.0 / style.beatsPerMinute)
    {
        m_Scale = style.minor ? kMinorScale : kMajorScale;
    }

    CComposition Compose()
    {
        // The verse and the chorus each get a progression and a motif of
        // their own; the break borrows the chorus's chords, the verse's
        // return varies its own tune.
        const int verseProgression = m_Choices.Below(kProgressionCount);
        int chorusProgression = m_Choices.Below(kProgressionCount - 1);
        if (chorusProgression >= verseProgression)
            chorusProgression++;
        const CMotif verseMotif = MakeMotif(0);
        const CMotif chorusMotif = MakeMotif(2);
        const CMotif verseVariation = Vary(verseMotif);

        int bar = 0;
        for (const CSectionPlan& section : m_Style.form)
        {
            const int* progression = kProgressions[section.kind == ESection::Verse ||
                                                           section.kind == ESection::VerseAgain ||
                                                           section.kind == ESection::Intro
                                                       ? verseProgression
                                                       : chorusProgression];
            const int arpeggioFigure = m_Choices.Below(kArpeggioFigureCount);
            for (int i = 0; i < section.bars; i++)
            {
                const int root = section.kind == ESection::Ending ? 0 : progression[i % 4];
                const bool last = i == section.bars - 1;
                WriteChord(bar, section.kind, root);
                WriteBass(bar, section.kind, root, last);
                WriteArpeggio(bar, section.kind, root, arpeggioFigure);
                WriteDrums(bar, section.kind, i == 0, last);
                bar++;
            }
            WriteTune(bar - section.bars, section.kind, progression, verseMotif, chorusMotif, verseVariation);
        }
        m_Piece.seconds = bar * m_BarSeconds;
        m_Piece.beatSeconds = m_BarSeconds / 4.0;
        return std::move(m_Piece);
    }

private:
    int Pitch(int degree) const
    {
        const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        return m_Style.tonic + octave * 12 + m_Scale[degree - octave * 7];
    }

    static bool IsChordTone(int degree, int root)
    {
        const int above = ((degree - root) % 7 + 7) % 7;
        return above == 0 || above == 2 || above == 4;
    }

    // The nearest chord tone: the note itself, else a step down, else up.
    static int ToChordTone(int degree, int root)
    {
        if (IsChordTone(degree, root))
            return degree;
        return IsChordTone(degree - 1, root) ? degree - 1 : degree + 1;
    }

    CMotif MakeMotif(int lift)
    {
        const char* rhythm = kMotifRhythms[m_Choices.Below(kMotifRhythmCount)];
        CMotif motif;
        int step = lift + 2 * m_Choices.Below(3);
        for (int slot = 0; slot < 16; slot++)
        {
            if (rhythm[slot] != 'x')
                continue;
            int length = 1;
            while (slot + length < 16 && rhythm[slot + length] == '-')
                length++;
            if (!motif.empty())
                step = std::clamp(step + kMelodicSteps[m_Choices.Below(kMelodicStepCount)], -2, 9);
            motif.push_back({slot, length, step});
        }
        return motif;
    }

    // The same rhythm with some notes moved a step, the first kept so the
    // motif is still heard as itself.
    CMotif Vary(const CMotif& motif)
    {
        CMotif varied = motif;
        for (size_t i = 1; i < varied.size(); i++)
        {
            if (m_Choices.Chance(35))
                varied[i].step += m_Choices.Chance(50) ? 1 : -1;
        }
        return varied;
    }

    double SlotTime(int bar, int slot, int slotsPerBar) const
    {
        return (bar + static_cast<double>(slot) / slotsPerBar) * m_BarSeconds;
    }

    // The motif from the given bar, over the chords that follow: its notes
    // sit on the root it starts on, and a note on a strong beat moves to a
    // tone of the chord sounding under it. Only the notes before endSlot.
    void PlaceMotif(const CMotif& motif, int bar, int startRoot, int secondRoot, int endSlot)
    {
        const int base = startRoot >= 4 ? startRoot - 7 : startRoot;
        for (const CMotifNote& note : motif)
        {
            if (note.slot >= endSlot)
                break;
            const int chordRoot = note.slot < 8 ? startRoot : secondRoot;
            int degree = base + note.step;
            if (note.slot % 4 == 0)
                degree = ToChordTone(degree, chordRoot);
            const int length = std::min(note.length, endSlot - note.slot);
            m_Piece.lead.push_back({SlotTime(bar, note.slot, 8), length * m_BarSeconds / 8.0 * 0.92, Pitch(degree),
                                    m_Choices.Touch(note.slot % 4 == 0 ? 0.9f : 0.75f)});
        }
    }

    // Eight bars of tune: the motif, the motif over the next chords, a
    // variation, and half of the motif closed by a held chord tone.
    void WriteTune(int bar, ESection section, const int* progression, const CMotif& verse, const CMotif& chorus,
                   const CMotif& verseVariation)
    {
        if (section == ESection::Ending)
        {
            m_Piece.lead.push_back({SlotTime(bar, 0, 8), m_BarSeconds * 1.5, Pitch(7), 0.8f});
            return;
        }
        if (section != ESection::Verse && section != ESection::Chorus && section != ESection::VerseAgain)
            return;
        const CMotif& motif = section == ESection::Chorus ? chorus : verse;
        const CMotif& answer = section == ESection::Verse ? verseVariation : motif;
        const CMotif& opening = section == ESection::VerseAgain ? verseVariation : motif;
        PlaceMotif(opening, bar, progression[0], progression[1], 16);
        PlaceMotif(motif, bar + 2, progression[2], progression[3], 16);
        PlaceMotif(answer, bar + 4, progression[0], progression[1], 16);
        PlaceMotif(motif, bar + 6, progression[2], progression[3], 8);
        const int close = (progression[3] >= 4 ? progression[3] - 7 : progression[3]) + 2;
        m_Piece.lead.push_back({SlotTime(bar + 7, 0, 8), m_BarSeconds * 0.9, Pitch(close), 0.85f});
    }

    void WriteChord(int bar, ESection section, int root)
    {
        const double length = section == ESection::Ending ? m_BarSeconds * 1.6 : m_BarSeconds;
        const int base = (root >= 4 ? root - 7 : root) - 7;
        for (int step : {0, 2, 4})
            m_Piece.chords.push_back({bar * m_BarSeconds, length, Pitch(base + step), 0.7f});
        // The break colours its chords with the seventh.
        if (section == ESection::Break)
            m_Piece.chords.push_back({bar * m_BarSeconds, length, Pitch(base + 6), 0.5f});
    }

    void WriteBass(int bar, ESection section, int root, bool leadsOn)
    {
        struct CBassNote
        {
            int slot;
            int length;
            int step;
        };
        static const CBassNote kHeld[] = {{0, 8, 0}};
        static const CBassNote kWalking[] = {{0, 3, 0}, {3, 1, 0}, {4, 2, 4}, {6, 2, 7}};
        static const CBassNote kDriving[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 7}, {3, 1, 0},
                                             {4, 1, 0}, {5, 1, 7}, {6, 1, 4}, {7, 1, 0}};
        static const CBassNote kHalves[] = {{0, 4, 0}, {4, 4, 4}};
        const CBassNote* notes = kWalking;
        size_t count = 4;
        switch (section)
        {
        case ESection::Intro:
        case ESection::Ending:
            notes = kHeld;
            count = 1;
            break;
        case ESection::Chorus:
            notes = kDriving;
            count = 8;
            break;
        case ESection::Break:
            notes = kHalves;
            count = 2;
            break;
        case ESection::Verse:
        case ESection::VerseAgain:
            // The return of the verse drives every other bar.
            if (section == ESection::VerseAgain && bar % 2 == 1)
            {
                notes = kDriving;
                count = 8;
            }
            break;
        }
        const int base = root - 21;
        for (size_t i = 0; i < count; i++)
        {
            // The last beat of a part leads into the key note, where the
            // next part starts.
            const bool approach = leadsOn && notes[i].slot >= 6 && section != ESection::Ending;
            const int degree = approach ? -21 - 1 : base + notes[i].step;
            const double length = section == ESection::Ending ? m_BarSeconds * 1.6 : notes[i].length * m_BarSeconds / 8.0;
            m_Piece.bass.push_back({SlotTime(bar, notes[i].slot, 8), length * 0.95, Pitch(degree),
                                    m_Choices.Touch(notes[i].slot % 4 == 0 ? 1.0f : 0.8f)});
        }
    }

    void WriteArpeggio(int bar, ESection section, int root, int figure)
    {
        if (section == ESection::Ending)
            return;
        // Sixteenths drive the chorus and the verse's return; eighths elsewhere.
        const bool fast = section == ESection::Chorus || section == ESection::VerseAgain;
        const int perBar = fast ? 16 : 8;
        // Below the tune, among the chords.
        const int base = (root >= 4 ? root - 7 : root) - 7;
        for (int slot = 0; slot < perBar; slot++)
        {
            const int degree = base + kArpeggioFigures[figure][slot % 8];
            m_Piece.arpeggio.push_back({SlotTime(bar, slot, perBar), m_BarSeconds / perBar * 0.8, Pitch(degree),
                                        m_Choices.Touch(slot % 4 == 0 ? 0.8f : 0.55f)});
        }
    }

    void AddHits(int bar, const char* pattern, EDrum drum, float velocity, int fromStep, int toStep)
    {
        for (int step = fromStep; step < toStep; step++)
        {
            if (pattern[step] == 'x')
                m_Piece.drums.push_back({SlotTime(bar, step, 16), drum, m_Choices.Touch(velocity)});
        }
    }

    void WriteDrums(int bar, ESection section, bool first, bool last)
    {
        const CDrumPattern pattern = PatternOf(section);
        const bool quiet = section == ESection::Intro || section == ESection::Break;
        // The last bar of a part (not of the intro's first) ends in a fill.
        const bool fill = last && section != ESection::Ending;
        const int fillFrom = fill ? (m_Choices.Chance(50) ? 8 : 12) : 16;
        AddHits(bar, pattern.kick, EDrum::Kick, 1.0f, 0, fillFrom);
        AddHits(bar, pattern.snare, EDrum::Snare, 0.85f, 0, fillFrom);
        AddHits(bar, pattern.hat, EDrum::ClosedHat, quiet ? 0.35f : 0.55f, 0, 16);
        AddHits(bar, pattern.openHat, EDrum::OpenHat, 0.4f, 0, 16);
        for (int step = fillFrom; step < 16; step++)
        {
            const float rise = 0.4f + 0.6f * static_cast<float>(step - fillFrom + 1) / static_cast<float>(16 - fillFrom);
            m_Piece.drums.push_back({SlotTime(bar, step, 16), EDrum::Snare, m_Choices.Touch(rise)});
        }
        // A new part opens with a cymbal; the verses sometimes add a ghost
        // note or a pushed kick, so no two of their bars are quite alike.
        if (first && section != ESection::Intro)
            m_Piece.drums.push_back({bar * m_BarSeconds, EDrum::OpenHat, 0.9f});
        if ((section == ESection::Verse || section == ESection::VerseAgain) && !fill)
        {
            if (m_Choices.Chance(30))
                m_Piece.drums.push_back({SlotTime(bar, m_Choices.Chance(50) ? 7 : 10, 16), EDrum::Snare, 0.3f});
            if (m_Choices.Chance(25))
                m_Piece.drums.push_back({SlotTime(bar, 14, 16), EDrum::Kick, 0.7f});
        }
    }

    CMusicStyle m_Style;
    CChoices m_Choices;
    double m_BarSeconds;
    const int* m_Scale;
    CComposition m_Piece;
};

} // namespace

const std::vector<CSectionPlan> kSongForm = {{ESection::Intro, 2}, {ESection::Verse, 8},      {ESection::Chorus, 8},
                                             {ESection::Break, 4}, {ESection::VerseAgain, 8}, {ESection::Ending, 2}};

CComposition Compose(const CMusicStyle& style)
{
    return CComposer(style).Compose();
}
