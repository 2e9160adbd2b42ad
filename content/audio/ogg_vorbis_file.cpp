/*
 * Encodes float channels into an Ogg Vorbis stream held in memory. MakeOggVorbisFile drives one
 * CVorbisEncoder in a fixed order: the headers, the samples in blocks, an empty block that marks
 * the end, then a last flush. Samples go through the analysis buffer into blocks, packets and
 * pages, and each finished page is appended to the caller's vector.
 */
#include "content/audio/ogg_vorbis_file.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kSerialNumber = 0x5641;
// A moderate quality, and the encoder's quickest: below about 0.4 it sorts
// its coefficients to shape the noise, which costs a fifth more time.
constexpr float kQuality = 0.4f;
constexpr size_t kBlockFrames = 4096;

// The page only points into memory that the ogg stream reuses, so both parts are copied out before
// the next call on that stream.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state for one stream, released in reverse order.
class CVorbisEncoder
{
public:
    // The analysis state keeps a pointer to m_Info and the block one to m_Dsp, so each is set up
    // before whatever points at it, and the object must stay where it was built.
    CVorbisEncoder(uint32_t sampleRate, int channels)
    {
        vorbis_info_init(&m_Info);
        vorbis_encode_init_vbr(&m_Info, channels, static_cast<long>(sampleRate), kQuality);
        vorbis_comment_init(&m_Comment);
        vorbis_analysis_init(&m_Dsp, &m_Info);
        vorbis_block_init(&m_Dsp, &m_Block);
        ogg_stream_init(&m_Stream, kSerialNumber);
    }

    ~CVorbisEncoder()
    {
        ogg_stream_clear(&m_Stream);
        vorbis_block_clear(&m_Block);
        vorbis_dsp_clear(&m_Dsp);
        vorbis_comment_clear(&m_Comment);
        vorbis_info_clear(&m_Info);
    }

    // The three header packets, each flushed to pages of their own as the
    // format asks.
    void WriteHeaders(std::vector<uint8_t>& out)
    {
        ogg_packet identification;
        ogg_packet comment;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_Dsp, &m_Comment, &identification, &comment, &codebooks);
        ogg_stream_packetin(&m_Stream, &identification);
        ogg_stream_packetin(&m_Stream, &comment);
        ogg_stream_packetin(&m_Stream, &codebooks);
        Flush(out);
    }

    // The frames from first on; none ends the stream.
    void Encode(const std::vector<std::vector<float>>& channels, size_t first, size_t frames, std::vector<uint8_t>& out)
    {
        if (frames > 0)
        {
            float** buffer = vorbis_analysis_buffer(&m_Dsp, static_cast<int>(frames));
            for (size_t channel = 0; channel < channels.size(); channel++)
                std::copy_n(channels[channel].begin() + static_cast<std::ptrdiff_t>(first), frames, buffer[channel]);
        }
        // A count of 0 tells the encoder that the input is over; the loop below then drains what
        // it still holds, and the last packet carries the end-of-stream mark.
        vorbis_analysis_wrote(&m_Dsp, static_cast<int>(frames));
        // The encoder picks its own block sizes, so one call may yield no block or several;
        // samples not yet used wait in m_Dsp for the next call.
        while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1)
        {
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_Dsp, &packet) == 1)
            {
                ogg_stream_packetin(&m_Stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_Stream, &page) != 0)
                    AppendPage(out, page);
            }
        }
    }

    void Flush(std::vector<uint8_t>& out)
    {
        ogg_page page;
        while (ogg_stream_flush(&m_Stream, &page) != 0)
            AppendPage(out, page);
    }

private:
    vorbis_info m_Info;
    vorbis_comment m_Comment;
    vorbis_dsp_state m_Dsp;
    vorbis_block m_Block;
    ogg_stream_state m_Stream;
};

} // namespace

// Needs at least one channel, and each must be as long as the first, whose length sets the frame
// count.
std::vector<uint8_t> MakeOggVorbisFile(const std::vector<std::vector<float>>& channels, uint32_t sampleRate)
{
    std::vector<uint8_t> out;
    CVorbisEncoder encoder(sampleRate, static_cast<int>(channels.size()));
    encoder.WriteHeaders(out);
    const size_t frames = channels.front().size();
    // The last block takes the remainder: 10000 frames go in as 4096, 4096 and 1808.
    for (size_t done = 0; done < frames; done += kBlockFrames)
        encoder.Encode(channels, done, std::min(kBlockFrames, frames - done), out);
    encoder.Encode(channels, frames, 0, out);
    encoder.Flush(out);
    return out;
}
