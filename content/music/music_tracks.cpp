#include "content/music/music_tracks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/ogg_vorbis_file.h"
#include "content/content_tree.h"
#include "content/music/instruments.h"

namespace {

// The band's voices.
//                                saw   sq    tri   detune  cutoff rise  res    attack  decay  sus   release pan     spread gain
constexpr CToneVoice kLead     = {0.5f, 0.4f, 0.0f, 1.004f, 1400, 2500, 0.35f, 0.008f, 0.25f, 0.55f, 0.12f, 0.1f,   0.3f, 0.22f};
constexpr CToneVoice kBass     = {0.7f, 0.0f, 0.5f, 0.5f,   300,  900,  0.4f,  0.004f, 0.18f, 0.6f,  0.06f, 0.0f,   0.0f, 0.35f};
constexpr CToneVoice kChords   = {0.6f, 0.0f, 0.3f, 1.006f, 900,  400,  0.1f,  0.35f,  1.0f,  0.8f,  0.6f,  0.0f,   0.8f, 0.09f};
constexpr CToneVoice kArpeggio = {0.0f, 0.5f, 0.6f, 1.002f, 1200, 3000, 0.2f,  0.002f, 0.12f, 0.0f,  0.08f, -0.25f, 0.4f, 0.14f};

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

} // namespace

void AddMusicTracks(CContentTree& tree, const CComposition& piece, uint32_t seed, const std::vector<CTrackMix>& mixes,
                    const char* item)
{
    CMixer mixer(static_cast<size_t>(piece.seconds * kMusicSampleRate), mixes);
    PlayDrums(mixer.Stem(), piece.drums, seed);
    mixer.Add(&CMixLevels::drums);
    PlayNotes(mixer.Stem(), piece.bass, kBass);
    mixer.Add(&CMixLevels::bass);
    PlayNotes(mixer.Stem(), piece.chords, kChords);
    mixer.Add(&CMixLevels::chords);
    PlayNotes(mixer.Stem(), piece.arpeggio, kArpeggio);
    mixer.Add(&CMixLevels::arpeggio);
    CStereoBuffer& lead = mixer.Stem();
    PlayNotes(lead, piece.lead, kLead);
    // Three eighths later, from the other side.
    AddEcho(lead, piece.beatSeconds * 1.5, 0.3f);
    mixer.Add(&CMixLevels::lead);
    mixer.Master();
    for (size_t i = 0; i < mixes.size(); i++)
        tree.Add("Data/" + mixes[i].name, MakeOggVorbisFile(mixer.Mix(i).channels, kMusicSampleRate),
                 item);
}
