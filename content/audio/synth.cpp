/*
 * Mixes tones and noise into a buffer of doubles and converts the sum to 16-bit samples. AddTone
 * and AddNoise add onto what the buffer already holds, so sounds may overlap; both shape their
 * samples with EnvelopeAt and drop whatever runs past the buffer's end. Limiting waits until
 * ToPcm16, so the mix may pass full scale in between.
 */
#include "content/audio/synth.h"

#include <cmath>

#include "content/audio/seeded_random.h"

namespace {

int64_t ToSampleIndex(double seconds)
{
    return static_cast<int64_t>(seconds * kContentSampleRate);
}

double Power(double value, int power)
{
    double result = 1.0;
    for (int i = 0; i < power; ++i)
        result *= value;
    return result;
}

double Wave(EWaveShape shape, double cycles)
{
    const double fraction = cycles - std::floor(cycles);
    switch (shape)
    {
    case EWaveShape::Square:
        return fraction < 0.5 ? 1.0 : -1.0;
    case EWaveShape::Triangle:
        // Climbs from -1 at the start of the cycle to 1 at its middle, then falls back, crossing 0
        // at fractions 0.25 and 0.75.
        return fraction < 0.5 ? 4.0 * fraction - 1.0 : 3.0 - 4.0 * fraction;
    case EWaveShape::Sine:
        break;
    }
    return ApproximateSine(fraction);
}

} // namespace

double ApproximateSine(double cycles)
{
    // Bhaskara's approximation over each half period:
    // sin(pi t) ~ 16 t (1 - t) / (5 - 4 t (1 - t)) for 0 <= t <= 1.
    double fraction = cycles - std::floor(cycles);
    double sign = 1.0;
    if (fraction >= 0.5)
    {
        fraction -= 0.5;
        sign = -1.0;
    }
    // For 0.75 cycles the fraction left is 0.25 with sign -1, so t is 0.5, product is 0.25 and the
    // result is -4 / 4 = -1.
    const double t = fraction * 2.0;
    const double product = t * (1.0 - t);
    return sign * 16.0 * product / (5.0 - 4.0 * product);
}

double NoteHz(int semitonesFromA4)
{
    static const double kRatios[12] = {1.0,          1.0594630944, 1.1224620483, 1.1892071150,
                                       1.2599210499, 1.3348398542, 1.4142135624, 1.4983070769,
                                       1.5874010520, 1.6817928305, 1.7817974363, 1.8877486254};
    int octave = 0;
    int step = semitonesFromA4;
    // The remainder of a negative number is negative in C++ and would index before the table, so
    // the step is raised first: -14 becomes step 10 in octave -2, or 440 * 1.7818 / 4, about 196
    // Hz.
    while (step < 0)
    {
        step += 12;
        --octave;
    }
    octave += step / 12;
    double hz = 440.0 * kRatios[step % 12];
    for (; octave > 0; --octave)
        hz *= 2.0;
    for (; octave < 0; ++octave)
        hz *= 0.5;
    return hz;
}

CSynth::CSynth(double seconds)
    : m_Samples(static_cast<size_t>(ToSampleIndex(seconds)), 0.0)
{
}

double CSynth::EnvelopeAt(double t, double length, const CEnvelope& envelope) const
{
    const double rise = envelope.attack > 0.0 && t < envelope.attack ? t / envelope.attack : 1.0;
    // Falls from 1 to 0 over the length; decayPower bends that line, and a power of 0 keeps the
    // level flat.
    const double remaining = 1.0 - t / length;
    return rise * Power(remaining < 0.0 ? 0.0 : remaining, envelope.decayPower);
}

void CSynth::AddTone(double start, double length, double fromHz, double toHz, double amplitude, EWaveShape shape,
                     CEnvelope envelope)
{
    const int64_t first = ToSampleIndex(start);
    const int64_t count = ToSampleIndex(length);
    double cycles = 0.0;
    for (int64_t i = 0; i < count && first + i < static_cast<int64_t>(m_Samples.size()); ++i)
    {
        const double t = static_cast<double>(i) / kContentSampleRate;
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        m_Samples[static_cast<size_t>(first + i)] += amplitude * EnvelopeAt(t, length, envelope) * Wave(shape, cycles);
        // The phase is summed sample by sample, so a glide stays continuous while hz changes;
        // cycles * hz taken afresh would bend the pitch too far.
        cycles += hz / kContentSampleRate;
    }
}

void CSynth::AddNoise(double start, double length, double amplitude, uint32_t seed, double smoothing,
                      CEnvelope envelope)
{
    const int64_t first = ToSampleIndex(start);
    const int64_t count = ToSampleIndex(length);
    CSeededRandom noise(seed);
    double smoothed = 0.0;
    for (int64_t i = 0; i < count && first + i < static_cast<int64_t>(m_Samples.size()); ++i)
    {
        const double white = noise.NextWhite();
        // A one-pole low-pass filter: 0 passes the white noise unchanged, and values nearer 1 keep
        // more of the previous output, which makes it duller and quieter.
        smoothed = smoothing * smoothed + (1.0 - smoothing) * white;
        const double t = static_cast<double>(i) / kContentSampleRate;
        m_Samples[static_cast<size_t>(first + i)] += amplitude * EnvelopeAt(t, length, envelope) * smoothed;
    }
}

std::vector<int16_t> CSynth::ToPcm16() const
{
    std::vector<int16_t> out;
    out.reserve(m_Samples.size());
    for (double sample : m_Samples)
    {
        // Rounds to the nearest step, so 0.5 gives 16384. The limits must come before the cast,
        // since 1.2 scales to 39320, which an int16_t can't hold, and becomes 32767.
        double scaled = std::floor(sample * 32767.0 + 0.5);
        if (scaled > 32767.0)
            scaled = 32767.0;
        if (scaled < -32768.0)
            scaled = -32768.0;
        out.push_back(static_cast<int16_t>(scaled));
    }
    return out;
}
