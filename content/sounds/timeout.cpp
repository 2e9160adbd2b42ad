#include "content/audio/sound_item.h"
#include "content/audio/synth.h"
#include "content/content_items.h"

// A game stopped for the pause menu: two soft falling notes, like a held
// breath, short enough to sound again at once.
static void MakeTimeout(CContentTree& tree, const char* item)
{
    CSynth synth(0.3);
    synth.AddTone(0.0, 0.12, 660.0, 640.0, 0.3, EWaveShape::Sine, {0.01, 2});
    synth.AddTone(0.14, 0.16, 440.0, 420.0, 0.3, EWaveShape::Sine, {0.01, 2});
    AddSynthesizedSound(tree, item, synth, item);
}

static CContentItemRegistration s_Timeout("Sounds/Timeout.wav", MakeTimeout);
