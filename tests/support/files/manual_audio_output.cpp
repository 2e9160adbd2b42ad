/*
 * Swaps the audio output factory for one whose outputs start but mix nothing by themselves. The
 * factory takes no arguments and reads the constructor's choices from file-wide variables, which
 * also hold the previous factory, so two of these objects must not live at once.
 */
#include "tests/support/files/manual_audio_output.h"

#include "engine/platform/audio/audio_device.h"

namespace {

uint32_t g_RefusedRate = 0;
bool g_NoDevice = false;
AudioOutputFactory g_Previous = nullptr;

class CManualAudioOutput : public CAudioOutput
{
public:
    bool Start(CAudioDevice*, uint32_t rate, uint16_t, uint32_t& periodFrames) override
    {
        periodFrames = kManualPeriodFrames;
        // With the default refusedRate of 0, every nonzero rate is accepted.
        return rate != g_RefusedRate;
    }

    void Stop() override {}
};

std::unique_ptr<CAudioOutput> MakeManualOutput()
{
    if (g_NoDevice)
        return nullptr;
    return std::make_unique<CManualAudioOutput>();
}

} // namespace

ScopedManualAudio::ScopedManualAudio(uint32_t refusedRate, bool noDevice)
{
    g_RefusedRate = refusedRate;
    g_NoDevice = noDevice;
    g_Previous = SetAudioOutputFactory(MakeManualOutput);
}

ScopedManualAudio::~ScopedManualAudio()
{
    SetAudioOutputFactory(g_Previous);
}
