/*
 * Synthesises and registers a 0.12 second sound of two steady square tones; the first ends at 0.04
 * and the second starts at 0.05, so they stay separate.
 */
#include "content/audio/sound_item.h"
#include "content/audio/synth.h"
#include "content/content_items.h"

// A setting flipped by a key: two quick rising blips.
static void MakeButtonSwitch(CContentTree& tree, const char* item)
{
    CSynth synth(0.12);
    synth.AddTone(0.0, 0.04, 900.0, 900.0, 0.3, EWaveShape::Square, {0.002, 3});
    synth.AddTone(0.05, 0.05, 1300.0, 1300.0, 0.3, EWaveShape::Square, {0.002, 3});
    AddSynthesizedSound(tree, item, synth, item);
}

static CContentItemRegistration s_ButtonSwitch("Sounds/UI/Button Switch.wav", MakeButtonSwitch);
