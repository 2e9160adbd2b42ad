/*
 * Times whole decodes of one shared track along two paths: CVorbisReader pulling from a CFile
 * attached to a CMemoryStream, and ov_read pulling from a callback over the same bytes. Both fetch
 * the track before their timed loop, open and decode it afresh in each iteration, and ask for up
 * to 65536 bytes a read, so the two figures can be compared.
 */
#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/sound/vorbis_reader.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "tests/support/files/sound_fixtures.h"

// Decoding a 60 s stereo track: the engine's reader over a file in memory
// against vorbisfile reading a bare memory buffer. Bytes are PCM produced.

namespace {

const std::string& Track()
{
    static const std::string track = EncodeOggVorbis(SineSamples(44100 * 60, 2, 211), 2, 44100);
    return track;
}

void BM_VorbisReaderOverMemoryFile(benchmark::State& state)
{
    const std::string& track = Track();
    std::vector<uint8_t> buffer(65536);
    int64_t bytes = 0;
    for (auto _ : state)
    {
        CFile* file = new CFile;
        file->Attach(new CMemoryStream(reinterpret_cast<uint8_t*>(const_cast<char*>(track.data())),
                                       static_cast<uint32_t>(track.size()), false),
                     OPEN_READ);
        CVorbisReader reader;
        reader.Open(file);
        while (uint32_t got = reader.Read(buffer.data(), static_cast<uint32_t>(buffer.size())))
            bytes += got;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_VorbisReaderOverMemoryFile)->Unit(benchmark::kMillisecond);

struct MemorySource
{
    const std::string* data;
    size_t position;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    MemorySource* memory = static_cast<MemorySource*>(source);
    // Clamped to what is left, so the position stops at the end; from there on nothing is copied
    // and the 0 returned tells vorbisfile that the data is over.
    const size_t bytes = std::min(size * count, memory->data->size() - memory->position);
    std::memcpy(out, memory->data->data() + memory->position, bytes);
    memory->position += bytes;
    return size ? bytes / size : 0;
}

void BM_BareOvReadOverMemory(benchmark::State& state)
{
    const std::string& track = Track();
    std::vector<char> buffer(65536);
    int64_t bytes = 0;
    for (auto _ : state)
    {
        MemorySource source{&track, 0};
        OggVorbis_File vorbis;
        // The order is read, seek, close, tell. Without a seek callback vorbisfile treats the
        // source as an unseekable stream and decodes it straight through.
        const ov_callbacks callbacks = {ReadMemory, nullptr, nullptr, nullptr};
        ov_open_callbacks(&source, &vorbis, nullptr, 0, callbacks);
        int section = 0;
        long got = 0;
        // Asks for little-endian, 16-bit, signed samples. A call may fill only part of the buffer;
        // 0 marks the end and a negative value an error, and either stops the loop.
        while ((got = ov_read(&vorbis, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section)) > 0)
            bytes += got;
        ov_clear(&vorbis);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_BareOvReadOverMemory)->Unit(benchmark::kMillisecond);

} // namespace
