/*
 * Turns lists of written notes and drum hits into sound by adding it, sample by sample, to a
 * stereo buffer the caller owns. Each pitched note gets fresh oscillators and filters, so nothing
 * carries over from one note to the next. Drum hits do share one seeded noise generator, which
 * makes their order in the list part of the result. Sounds that run past the buffer's end are cut
 * there, and since everything is added, overlapping notes simply sum. The echo works on what the
 * buffer already holds, so it comes after the playing.
 */
#include "content/music/instruments.h"

#include <algorithm>

#include "content/audio/seeded_random.h"
#include "content/audio/synth.h"

namespace {

constexpr float kRate = static_cast<float>(kMusicSampleRate);
// The filter's coefficient is refreshed this often, in samples.
constexpr size_t kFilterRefresh = 32;
// The Chamberlin filter stays stable below about a sixth of the rate.
constexpr float kHighestCutoffHz = kRate / 8.0f;

// Rounds down to a whole frame: 0.5 seconds is 22050. The time must not be negative, since the
// result is unsigned.
size_t ToFrame(double seconds)
{
    return static_cast<size_t>(seconds * kMusicSampleRate);
}

// The per-sample factor that shrinks a level to about a hundredth (-40 dB)
// over the given seconds.
float FallOver(float seconds)
{
    // Repeated multiplication by 1 - 4.6/n comes to about e^-4.6, or 0.01, after n samples. The
    // time has to be well above 4.6 samples, or the factor is no longer a gentle fall between 0
    // and 1.
    return 1.0f - 4.6f / (seconds * kRate);
}

// A state-variable low-pass filter (Chamberlin's form).
class CLowPass
{
public:
    // Damping runs from 2 at no resonance down to 0.2 at full. The coefficient starts at 0, which
    // lets nothing through, so Tune has to come before the first Filter.
    explicit CLowPass(float resonance)
        : m_Damping(2.0f - 1.8f * resonance)
    {
    }

    void Tune(float cutoffHz)
    {
        const float hz = std::clamp(cutoffHz, 20.0f, kHighestCutoffHz);
        // The sine takes its phase in whole turns, so this is 2 sin(pi * hz / rate); at the
        // highest cutoff, an eighth of the rate, it gives about 0.77.
        m_Frequency = 2.0f * static_cast<float>(ApproximateSine(hz / (2.0 * kRate)));
    }

    float Filter(float input)
    {
        // The low output moves by the previous sample's band value, and the band then by the new
        // high; the order of these steps is part of the filter.
        m_Low += m_Frequency * m_Band;
        const float high = input - m_Low - m_Damping * m_Band;
        m_Band += m_Frequency * high;
        return m_Low;
    }

    // The band-pass output as the latest Filter call left it.
    float Band() const { return m_Band; }

private:
    float m_Damping;
    float m_Frequency = 0.0f;
    float m_Low = 0.0f;
    float m_Band = 0.0f;
};

class COscillator
{
public:
    explicit COscillator(float hz)
        : m_Step(hz / kRate)
    {
    }

    float Next(const CToneVoice& voice)
    {
        m_Phase += m_Step;
        // One subtraction is enough as long as the pitch stays below the sample rate.
        if (m_Phase >= 1.0f)
            m_Phase -= 1.0f;
        const float saw = 2.0f * m_Phase - 1.0f;
        const float square = m_Phase < 0.5f ? 1.0f : -1.0f;
        const float triangle = m_Phase < 0.5f ? 4.0f * m_Phase - 1.0f : 3.0f - 4.0f * m_Phase;
        return voice.saw * saw + voice.square * square + voice.triangle * triangle;
    }

private:
    float m_Step;
    float m_Phase = 0.0f;
};

void PlayNote(CStereoBuffer& out, const CNote& note, const CToneVoice& voice)
{
    const size_t first = ToFrame(note.start);
    const size_t held = ToFrame(note.length);
    // The held time counts from the note's start and includes the attack; the release is added
    // after it. A note starting beyond the buffer gets an end before its start, and the loop never
    // runs.
    const size_t end = std::min(out.Frames(), first + held + ToFrame(voice.release));
    const float hz = static_cast<float>(NoteHz(note.pitch));
    COscillator low(hz);
    COscillator high(hz * voice.detune);
    CLowPass filterLow(voice.resonance);
    CLowPass filterHigh(voice.resonance);
    // At least one frame, so that even a voice without attack starts from level 0.
    const size_t attack = std::max<size_t>(1, ToFrame(voice.attack));
    const float decayFactor = FallOver(voice.decay);
    const float releaseFactor = FallOver(voice.release);
    // The part of the level above the sustain, falling from 1 after the
    // attack; it also carries the filter's cutoff down.
    float decaying = 1.0f;
    float level = 0.0f;
    const float gain = voice.gain * note.velocity;
    // Each oscillator leans to one side by the spread.
    const float lowLeft = 0.5f * (1.0f - voice.pan + voice.spread);
    // Each oscillator's two sides add up to 1. With pan 0 and spread 0.4 the low one plays 0.7
    // left and 0.3 right, the high one the reverse.
    const float lowRight = 0.5f * (1.0f + voice.pan - voice.spread);
    const float highLeft = 0.5f * (1.0f - voice.pan - voice.spread);
    const float highRight = 0.5f * (1.0f + voice.pan + voice.spread);
    float* left = out.Left().data();
    float* right = out.Right().data();
    for (size_t frame = first, i = 0; frame < end; frame++, i++)
    {
        // Counted from the note's start, so both filters are tuned before their first sample.
        if (i % kFilterRefresh == 0)
        {
            const float cutoff = voice.cutoffHz + voice.cutoffRiseHz * decaying;
            filterLow.Tune(cutoff);
            filterHigh.Tune(cutoff * voice.detune);
        }
        // The attack is tested first, so a note held for less than its attack still climbs to full
        // level and then goes straight into the release.
        if (i < attack)
            level = static_cast<float>(i) / static_cast<float>(attack);
        else if (i < held)
        {
            decaying *= decayFactor;
            level = voice.sustain + (1.0f - voice.sustain) * decaying;
        }
        else
            level *= releaseFactor;
        const float a = filterLow.Filter(low.Next(voice)) * level * gain;
        const float b = filterHigh.Filter(high.Next(voice)) * level * gain;
        left[frame] += lowLeft * a + highLeft * b;
        right[frame] += lowRight * a + highRight * b;
    }
}

void AddToBoth(CStereoBuffer& out, size_t frame, float sample, float pan)
{
    out.Left()[frame] += 0.5f * (1.0f - pan) * sample;
    out.Right()[frame] += 0.5f * (1.0f + pan) * sample;
}

// A sine falling from a thump to a low boom, with a click of noise on top.
void PlayKick(CStereoBuffer& out, size_t first, float velocity, const CDrumKit& kit, CSeededRandom& noise)
{
    const size_t end = std::min(out.Frames(), first + ToFrame(0.35));
    const float pitchFactor = FallOver(0.12f);
    const float levelFactor = FallOver(0.35f);
    float sweep = 1.0f;
    float level = velocity;
    double phase = 0.0;
    for (size_t frame = first, i = 0; frame < end; frame++, i++)
    {
        const float hz = kit.kickLowHz + kit.kickSweepHz * sweep;
        phase += hz / kRate;
        // The click fades out over 120 samples, under 3 ms, and draws noise only during them.
        const float click = i < 120 ? 0.3f * static_cast<float>(noise.NextWhite()) * (1.0f - static_cast<float>(i) / 120.0f) : 0.0f;
        AddToBoth(out, frame, level * (static_cast<float>(ApproximateSine(phase)) + click), 0.0f);
        sweep *= pitchFactor;
        level *= levelFactor;
    }
}

// A short tone for the drum's body under a burst of band-passed noise.
void PlaySnare(CStereoBuffer& out, size_t first, float velocity, const CDrumKit& kit, CSeededRandom& noise)
{
    const size_t end = std::min(out.Frames(), first + ToFrame(0.22));
    const float bodyFactor = FallOver(0.08f);
    const float noiseFactor = FallOver(0.2f);
    CLowPass band(0.3f);
    band.Tune(kit.snareNoiseHz);
    float body = velocity * 0.5f;
    float rattle = velocity * 0.9f;
    float phase = 0.0f;
    for (size_t frame = first; frame < end; frame++)
    {
        phase += kit.snareHz / kRate;
        if (phase >= 1.0f)
            phase -= 1.0f;
        const float triangle = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        // Called for its effect on the filter's state; the low output is dropped and the band read
        // below.
        band.Filter(static_cast<float>(noise.NextWhite()));
        AddToBoth(out, frame, body * triangle + rattle * band.Band(), -0.15f);
        body *= bodyFactor;
        rattle *= noiseFactor;
    }
}

// Noise with its low end taken off (each sample less the one before).
void PlayHat(CStereoBuffer& out, size_t first, float velocity, float seconds, CSeededRandom& noise)
{
    const size_t end = std::min(out.Frames(), first + ToFrame(seconds));
    const float factor = FallOver(seconds);
    float level = velocity * 0.45f;
    float previous = 0.0f;
    for (size_t frame = first; frame < end; frame++)
    {
        const float white = static_cast<float>(noise.NextWhite());
        AddToBoth(out, frame, level * (white - previous), 0.3f);
        previous = white;
        level *= factor;
    }
}

} // namespace

void PlayNotes(CStereoBuffer& out, const std::vector<CNote>& notes, const CToneVoice& voice)
{
    for (const CNote& note : notes)
        PlayNote(out, note, voice);
}

void PlayDrums(CStereoBuffer& out, const std::vector<CDrumHit>& hits, const CDrumKit& kit, uint32_t seed)
{
    // One generator runs through all the hits, so adding or moving a hit changes the noise of
    // those after it.
    CSeededRandom noise(seed);
    for (const CDrumHit& hit : hits)
    {
        const size_t first = ToFrame(hit.start);
        if (first >= out.Frames())
            continue;
        switch (hit.drum)
        {
        case EDrum::Kick:
            PlayKick(out, first, hit.velocity, kit, noise);
            break;
        case EDrum::Snare:
            PlaySnare(out, first, hit.velocity, kit, noise);
            break;
        case EDrum::ClosedHat:
            PlayHat(out, first, hit.velocity, kit.hatSeconds, noise);
            break;
        case EDrum::OpenHat:
            PlayHat(out, first, hit.velocity, kit.openHatSeconds, noise);
            break;
        }
    }
}

void AddEcho(CStereoBuffer& buffer, double delaySeconds, float feedback)
{
    const size_t delay = ToFrame(delaySeconds);
    for (size_t frame = delay; frame < buffer.Frames(); frame++)
    {
        // Going forward in place, the source frame already holds its own echoes, which is what
        // makes the repeats go on. With feedback 0.5, a lone 1 on the left returns as 0.5 on the
        // right, then 0.25 on the left.
        buffer.Left()[frame] += feedback * buffer.Right()[frame - delay];
        buffer.Right()[frame] += feedback * buffer.Left()[frame - delay];
    }
}
