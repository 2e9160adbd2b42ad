/*
 * Times the mixing of one 1024-frame period from a growing number of voices, through the engine's
 * audio device and through two simpler peers. The device benchmarks fill looping sound buffers
 * during setup and then time nothing but the mix call, once with stereo voices and once with mono
 * voices at half the rate. The peers work on ready-made blocks of one period, which SDL mixes or
 * memcpy copies. All of them report through the same counter, so their results compare directly.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/audio/audio_device.h"
#include "engine/platform/audio/sound_buffer.h"
#include "tests/support/files/manual_audio_output.h"
#include "tests/support/files/sound_fixtures.h"

// One device period of 1024 frames mixed from 1 to 64 voices: the counter
// "voices_in_real_time" is how many such voices the mixer could keep up
// with. Beside it, SDL's own mixing of the same buffers at the same rate (it
// cannot resample) and a plain copy of them.

namespace {

constexpr uint32_t kPeriodFrames = 1024;
// One second of sound at 44100 Hz and two seconds at 22050 Hz.
constexpr uint32_t kVoiceFrames = 44100;

// The order of the members matters: voices are destroyed before the device that created them, and
// the manual audio scope goes last.
struct MixerSetup
{
    ScopedManualAudio audio;
    std::unique_ptr<CAudioDevice> device;
    std::vector<std::unique_ptr<CSoundBuffer>> voices;

    MixerSetup(int64_t count, bool resampled)
    {
        device = CAudioDevice::Create();
        device->SetFormat(kDeviceRate, 2);
        const uint16_t channels = resampled ? 1 : 2;
        const std::string samples = Samples16(SineSamples(kVoiceFrames, channels, 97));
        for (int64_t i = 0; i < count; i++)
        {
            auto voice = device->CreateBuffer(MakePcmFormat(resampled ? 22050 : 44100, channels, 16),
                                              static_cast<uint32_t>(samples.size()), false);
            uint8_t* region1;
            uint8_t* region2;
            uint32_t bytes1;
            uint32_t bytes2;
            // A lock from offset 0 over the whole size has nothing to wrap round, so the samples
            // all go into the first region and the second is left alone.
            voice->Lock(0, voice->GetSize(), region1, bytes1, region2, bytes2);
            std::memcpy(region1, samples.data(), bytes1);
            voice->Unlock();
            voice->SetVolume(-600);
            // A voice holds about 43 periods (44100 / 1024), far fewer than a run mixes, so it
            // plays in a loop to stay audible throughout.
            voice->Play(true);
            voices.push_back(std::move(voice));
        }
    }
};

// Call it after the timed loop, when the iteration count is final. The counter is voices times
// seconds of audio mixed, divided by the time taken. At 44100 Hz a period lasts about 23.2 ms, so
// 8 voices over 1000 iterations make about 186 voice-seconds; done in half a second, that reports
// about 372 voices.
void SetVoiceCounter(benchmark::State& state)
{
    const double audioSeconds = static_cast<double>(kPeriodFrames) / kDeviceRate;
    state.counters["voices_in_real_time"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * audioSeconds * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_MixerStereo44100(benchmark::State& state)
{
    MixerSetup setup(state.range(0), false);
    // Two samples, left and right, for each frame.
    std::vector<int16_t> out(kPeriodFrames * 2);
    for (auto _ : state)
    {
        setup.device->Mix(out.data(), kPeriodFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetVoiceCounter(state);
}
BENCHMARK(BM_MixerStereo44100)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

void BM_MixerMono22050Resampled(benchmark::State& state)
{
    MixerSetup setup(state.range(0), true);
    std::vector<int16_t> out(kPeriodFrames * 2);
    for (auto _ : state)
    {
        setup.device->Mix(out.data(), kPeriodFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetVoiceCounter(state);
}
BENCHMARK(BM_MixerMono22050Resampled)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// The same voices' periods as plain stereo 44100 Hz blocks.
std::vector<std::string> VoicePeriods(int64_t count)
{
    // Each voice gets its own copy of the block, so the peers read as many separate buffers as
    // there are voices.
    const std::string period = Samples16(SineSamples(kPeriodFrames, 2, 97));
    return std::vector<std::string>(static_cast<size_t>(count), period);
}

void BM_SdlMixAudioFormat(benchmark::State& state)
{
    const std::vector<std::string> periods = VoicePeriods(state.range(0));
    std::vector<uint8_t> out(kPeriodFrames * 4);
    for (auto _ : state)
    {
        // SDL_MixAudioFormat adds to what is already there, so without clearing, the sum would
        // grow from pass to pass until it clipped. The clearing is part of the time.
        std::memset(out.data(), 0, out.size());
        // The volume of 64 is half of SDL's maximum of 128, so the samples are really scaled and
        // not just added.
        for (const std::string& period : periods)
            SDL_MixAudioFormat(out.data(), reinterpret_cast<const Uint8*>(period.data()), AUDIO_S16LSB,
                               static_cast<Uint32>(out.size()), 64);
        benchmark::DoNotOptimize(out.data());
    }
    SetVoiceCounter(state);
}
BENCHMARK(BM_SdlMixAudioFormat)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<std::string> periods = VoicePeriods(state.range(0));
    std::vector<uint8_t> out(kPeriodFrames * 4);
    for (auto _ : state)
    {
        // Each block overwrites the last, which leaves the bare cost of moving the voices' bytes:
        // 1024 frames * 4 bytes = 4096 for each voice.
        for (const std::string& period : periods)
            std::memcpy(out.data(), period.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    SetVoiceCounter(state);
}
BENCHMARK(BM_Memcpy)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

} // namespace
