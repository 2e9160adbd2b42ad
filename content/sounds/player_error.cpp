#include "content/audio/sound_item.h"
#include "content/audio/synth.h"
#include "content/content_items.h"

// Refused input (a reserved key, a wheel step where none can be bound, a
// refused character): a short low buzz, unlike any sound of play.
static void MakePlayerError(CContentTree& tree, const char* item)
{
    CSynth synth(0.18);
    synth.AddTone(0.0, 0.18, 110.0, 104.0, 0.35, EWaveShape::Square, {0.004, 2});
    AddSynthesizedSound(tree, item, synth, item);
}

static CContentItemRegistration s_PlayerError("Sounds/Player Error.wav", MakePlayerError);
