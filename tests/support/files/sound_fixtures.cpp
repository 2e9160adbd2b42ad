/*
 * Assembles RIFF WAVE files by hand and Ogg Vorbis streams through libvorbisenc, both as byte
 * strings. For a WAVE, a format body and sample bytes become chunks, and BuildWave frames them
 * with ids and sizes. SineSamples gives interleaved samples that suit either way: Samples16 turns
 * them into WAVE data, and EncodeOggVorbis takes them as they are.
 */
#include "tests/support/files/sound_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include <vorbis/vorbisenc.h>

#include "tests/support/files/little_endian_bytes.h"

namespace {

void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

} // namespace

std::string BuildWave(const std::vector<TestRiffChunk>& chunks, int64_t riffSize, bool padChunks)
{
    // The form size counts from "WAVE" on, leaving out "RIFF" and the size field. With a 16-byte
    // format and 4 data bytes it is 4 + 24 + 12 = 40, in a file of 48 bytes.
    std::string body = "WAVE";
    for (const TestRiffChunk& chunk : chunks)
    {
        body += chunk.id;
        // The size is that of the body without padding: a 3-byte body declares 3 though 4 bytes
        // follow.
        Append32(body, static_cast<uint32_t>(chunk.body.size()));
        body += chunk.body;
        if (padChunks && (chunk.body.size() & 1))
            body.push_back('\0');
    }
    std::string out = "RIFF";
    // Any value from 0 up is written as given, so a test can declare a false size; only a negative
    // one asks for the true size.
    Append32(out, riffSize >= 0 ? static_cast<uint32_t>(riffSize) : static_cast<uint32_t>(body.size()));
    return out + body;
}

std::string FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int32_t blockAlign)
{
    // Two channels of 16 bits give 4 bytes a frame, and at 44100 Hz 176400 bytes a second. A block
    // align given by the caller changes the byte rate too.
    const uint16_t align = blockAlign >= 0 ? static_cast<uint16_t>(blockAlign) : static_cast<uint16_t>(channels * bits / 8);
    std::string out;
    Append16(out, tag);
    Append16(out, channels);
    Append32(out, rate);
    Append32(out, rate * align);
    Append16(out, align);
    Append16(out, bits);
    return out;
}

std::string Samples16(const std::vector<int16_t>& samples)
{
    std::string out;
    for (int16_t sample : samples)
        Append16(out, static_cast<uint16_t>(sample));
    return out;
}

std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data)
{
    return BuildWave({{"fmt ", FormatBody(1, channels, rate, bits)}, {"data", data}});
}

std::vector<int16_t> SineSamples(uint32_t frames, uint16_t channels, uint32_t period)
{
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; i++)
    {
        for (uint16_t c = 0; c < channels; c++)
        {
            // The phase counts in turns: at i = 25 with period 100 it is a quarter turn, so the
            // first channel holds 12000 and the second -12000.
            const double phase = 2.0 * M_PI * (static_cast<double>(i) / period + 0.5 * c);
            samples.push_back(static_cast<int16_t>(std::lround(12000.0 * std::sin(phase))));
        }
    }
    return samples;
}

std::string EncodeOggVorbis(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The fixed serial number does not vary the stream's bytes from run to run.
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing ends the header pages here, because Vorbis audio has to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    // Moves all that the encoder has ready through its stages: blocks to packets, packets to
    // pages. Pageout hands over only pages that are full enough, so a remainder may stay in the
    // stream until the last flush.
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(out, page);
            }
        }
    };
    // Samples that do not fill a whole frame at the end are left out.
    const size_t frames = samples.size() / channels;
    const size_t chunk = 4096;
    for (size_t done = 0; done < frames; done += chunk)
    {
        const size_t now = std::min(chunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(now));
        // The encoder wants one float array per channel, within -1 to 1: -32768 becomes -1.0.
        for (size_t i = 0; i < now; i++)
            for (uint16_t c = 0; c < channels; c++)
                buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(now));
        drain();
    }
    // Writing zero frames tells the encoder that the input has ended. It then releases its last
    // blocks, so one more drain has to follow.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
