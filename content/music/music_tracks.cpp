#include "content/music/music_tracks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "content/audio/ogg_vorbis_file.h"
#include "content/audio/wave_file.h"
#include "content/content_tree.h"
#include "content/music/instruments.h"
#include "content/music/song_cache.h"

namespace {

// The mixes are driven this far into a soft limiter, so the drums' peaks
// are rounded off and the rest of the band stands louder.
constexpr float kDrive = 1.3f;
// Where the limiter tops out, as a fraction of full scale: headroom for
// the lossy coding, which rings up to a quarter above a limited peak.
constexpr float kCeiling = 0.7f;
// The first hundredth of a second fades in and the last half second fades
// out: the mixer starts a song again where it ends, and a drum on the first
// beat or the lead's echo ringing at the end would click.
constexpr size_t kFadeInFrames = kMusicSampleRate / 100;
constexpr size_t kFadeOutFrames = kMusicSampleRate / 2;

class CMixer
{
public:
    CMixer(size_t frames, const std::vector<CTrackMix>& mixes)
        : m_Stem(frames)
        , m_Mixes(mixes)
    {
        m_Buffers.reserve(mixes.size());
        for (size_t i = 0; i < mixes.size(); i++)
            m_Buffers.emplace_back(frames);
    }

    // The stem to play an instrument into, silent.
    CStereoBuffer& Stem()
    {
        for (std::vector<float>& channel : m_Stem.channels)
            std::fill(channel.begin(), channel.end(), 0.0f);
        return m_Stem;
    }

    // Adds the stem to every mix at that mix's level of the instrument.
    void Add(float CMixLevels::*instrument)
    {
        for (size_t i = 0; i < m_Mixes.size(); i++)
        {
            const float level = m_Mixes[i].levels.*instrument;
            if (level == 0.0f)
                continue;
            for (size_t channel = 0; channel < 2; channel++)
            {
                const float* from = m_Stem.channels[channel].data();
                float* to = m_Buffers[i].channels[channel].data();
                for (size_t frame = 0; frame < m_Stem.Frames(); frame++)
                    to[frame] += level * from[frame];
            }
        }
    }

    // Brings every mix under the limiter at one scale, that of the loudest.
    void Master()
    {
        float peak = 0.0f;
        for (const CStereoBuffer& mix : m_Buffers)
        {
            for (const std::vector<float>& channel : mix.channels)
            {
                for (float sample : channel)
                    peak = std::max(peak, std::fabs(sample));
            }
        }
        if (peak == 0.0f)
            return;
        const float drive = kDrive / peak;
        for (CStereoBuffer& mix : m_Buffers)
        {
            for (std::vector<float>& channel : mix.channels)
            {
                const size_t frames = channel.size();
                for (size_t frame = 0; frame < frames; frame++)
                {
                    // A cubic that meets full scale with a flat slope.
                    const float x = std::clamp(channel[frame] * drive, -1.0f, 1.0f);
                    const float fadeIn = static_cast<float>(frame) / kFadeInFrames;
                    const float fadeOut = static_cast<float>(frames - frame) / kFadeOutFrames;
                    channel[frame] = std::min({1.0f, fadeIn, fadeOut}) * kCeiling * x * (1.5f - 0.5f * x * x);
                }
            }
        }
    }

    const CStereoBuffer& Mix(size_t index) const { return m_Buffers[index]; }

private:
    CStereoBuffer m_Stem;
    const std::vector<CTrackMix>& m_Mixes;
    std::vector<CStereoBuffer> m_Buffers;
};

bool IsWaveName(const std::string& name)
{
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}

// Interleaved 16-bit samples, each rounded to the nearest step.
std::vector<int16_t> InterleavedPcm16(const CStereoBuffer& mix)
{
    std::vector<int16_t> samples;
    samples.reserve(mix.Frames() * 2);
    for (size_t frame = 0; frame < mix.Frames(); frame++)
    {
        for (const std::vector<float>& channel : mix.channels)
        {
            const float scaled = std::clamp(channel[frame], -1.0f, 1.0f) * 32767.0f;
            samples.push_back(static_cast<int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f));
        }
    }
    return samples;
}

// The mixes' files as an earlier run kept them: all of them, or none.
std::vector<std::vector<uint8_t>> KeptMixFiles(const std::vector<CTrackMix>& mixes)
{
    std::vector<std::vector<uint8_t>> files;
    for (const CTrackMix& mix : mixes)
    {
        std::optional<std::vector<uint8_t>> kept = ReadKeptSong(mix.name);
        if (!kept)
            return {};
        files.push_back(std::move(*kept));
    }
    return files;
}

// Plays the piece on the band and writes each mix's file.
std::vector<std::vector<uint8_t>> MakeMixFiles(const CComposition& piece, const CBand& band, uint32_t seed,
                                               const std::vector<CTrackMix>& mixes)
{
    CMixer mixer(static_cast<size_t>(piece.seconds * kMusicSampleRate), mixes);
    PlayDrums(mixer.Stem(), piece.drums, band.drums, seed);
    mixer.Add(&CMixLevels::drums);
    PlayNotes(mixer.Stem(), piece.bass, band.bass);
    mixer.Add(&CMixLevels::bass);
    PlayNotes(mixer.Stem(), piece.chords, band.chords);
    mixer.Add(&CMixLevels::chords);
    PlayNotes(mixer.Stem(), piece.arpeggio, band.arpeggio);
    mixer.Add(&CMixLevels::arpeggio);
    CStereoBuffer& lead = mixer.Stem();
    PlayNotes(lead, piece.lead, band.lead);
    // Three eighths later, from the other side.
    AddEcho(lead, piece.beatSeconds * 1.5, band.echo);
    mixer.Add(&CMixLevels::lead);
    mixer.Master();
    std::vector<std::vector<uint8_t>> files;
    for (size_t i = 0; i < mixes.size(); i++)
        files.push_back(IsWaveName(mixes[i].name) ? MakeWaveFile(InterleavedPcm16(mixer.Mix(i)), kMusicSampleRate, 2)
                                                  : MakeOggVorbisFile(mixer.Mix(i).channels, kMusicSampleRate));
    return files;
}

} // namespace

void AddMusicTracks(CContentTree& tree, const CComposition& piece, const CBand& band, uint32_t seed,
                    const std::vector<CTrackMix>& mixes, const char* item)
{
    std::vector<std::vector<uint8_t>> files = KeptMixFiles(mixes);
    if (files.empty())
    {
        files = MakeMixFiles(piece, band, seed, mixes);
        for (size_t i = 0; i < mixes.size(); i++)
            KeepSong(mixes[i].name, files[i]);
    }
    for (size_t i = 0; i < mixes.size(); i++)
        tree.Add("Data/" + mixes[i].name, std::move(files[i]), item);
}
