#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/music/composition.h"

// The band that plays a composition: a few small synthesizer voices, each
// a pair of plain oscillators through a resonant low-pass filter under an
// attack-decay-sustain-release envelope, and drums made of a falling sine
// and filtered noise. Everything is computed per sample with plain
// arithmetic (no maths library), so every machine writes the same bytes;
// envelopes fall by a fixed factor per sample, and a filter's coefficient
// is refreshed every few samples rather than every one.

inline constexpr uint32_t kMusicSampleRate = 44100;

// Left and right channels of samples at the music rate, full scale 1.
struct CStereoBuffer
{
    explicit CStereoBuffer(size_t frames)
        : channels(2)
    {
        for (std::vector<float>& channel : channels)
            channel.assign(frames, 0.0f);
    }

    std::vector<float>& Left() { return channels[0]; }
    std::vector<float>& Right() { return channels[1]; }
    size_t Frames() const { return channels[0].size(); }

    std::vector<std::vector<float>> channels;
};

struct CToneVoice
{
    // The oscillators' blend; the second oscillator sounds detune times
    // higher (1 doubles the first).
    float saw;
    float square;
    float triangle;
    float detune;
    // Low-pass cutoff, and how far above it a note starts (falling with the
    // decay); resonance 0 is none, towards 1 rings.
    float cutoffHz;
    float cutoffRiseHz;
    float resonance;
    // Seconds, and the level held after the decay.
    float attack;
    float decay;
    float sustain;
    float release;
    // -1 left, 0 centre, 1 right; the spread between the two oscillators.
    float pan;
    float spread;
    float gain;
};

// How a kit's drums are tuned.
struct CDrumKit
{
    // The kick's sine falls from kickLowHz + kickSweepHz to kickLowHz.
    float kickLowHz;
    float kickSweepHz;
    // The snare's body, and the middle of its band of noise.
    float snareHz;
    float snareNoiseHz;
    // How long the closed and the open hat ring.
    float hatSeconds;
    float openHatSeconds;
};

void PlayNotes(CStereoBuffer& out, const std::vector<CNote>& notes, const CToneVoice& voice);

void PlayDrums(CStereoBuffer& out, const std::vector<CDrumHit>& hits, const CDrumKit& kit, uint32_t seed);

// Repeats what is in the buffer after delay seconds, crossing from side to
// side, each repeat feedback times the one before.
void AddEcho(CStereoBuffer& buffer, double delaySeconds, float feedback);
