// What drawing an animation costs before any pixel moves: choosing the
// frame of a sequence by the shared clock, by progress and by index, beside
// the plainest choice (an index into a std::vector with a modulo), on 1, 16
// and 256 frames; and reading a compiled cache of 32 run-length 64 x 64
// frames in place, beside reading the same bytes with a CFile.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/object_stream.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/pictures/sequence_fixtures.h"

namespace {

// Builds a sequence of count frames from the 24 frames-per-second test text. The 2 x 2 frames stay
// tiny because the lookups return a pointer and touch no pixels, so larger ones would add setup
// time and nothing to the measurement.
std::unique_ptr<CSequence> SequenceOf(int64_t count)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({"Frames Per Second=24"}));
    for (int64_t i = 0; i < count; i++)
        sequence->AddFrame(MakeTestFrame(2, 2), false, false);
    return sequence;
}

void BM_SequenceFrameAtTime(benchmark::State& state)
{
    std::unique_ptr<CSequence> sequence = SequenceOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(sequence->GetFrameAtTime());
}

// Sweeps the fraction instead of repeating one value, so the lookup lands on the whole range of
// frames.
void BM_SequenceFrameAtFraction(benchmark::State& state)
{
    std::unique_ptr<CSequence> sequence = SequenceOf(state.range(0));
    float fraction = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(sequence->GetFrameAtFraction(fraction));
        // Steps by 0.001, so one sweep takes about a thousand calls. The reset comes after the
        // first value at or above 1.0 has been passed in, so the top end of the range is looked up
        // too.
        fraction = fraction < 1.0f ? fraction + 0.001f : 0.0f;
    }
}

void BM_SequenceFrameByIndex(benchmark::State& state)
{
    std::unique_ptr<CSequence> sequence = SequenceOf(state.range(0));
    uint32_t index = 0;
    // The frame count is asked for in each pass, so its cost is part of the time. The index may
    // wrap at 2^32 without a jump in the order, because 1, 16 and 256 all divide 2^32. An empty
    // sequence would make this a division by zero.
    for (auto _ : state)
        benchmark::DoNotOptimize(sequence->GetFrame(index++ % sequence->GetFrameCount()));
}

// The peer: the time read the same way, then a vector index with a modulo.
void BM_VectorFrameAtTime(benchmark::State& state)
{
    std::vector<std::unique_ptr<CFrame>> frames;
    for (int64_t i = 0; i < state.range(0); i++)
        frames.emplace_back(MakeTestFrame(2, 2));
    for (auto _ : state)
    {
        // Widened to 64 bits before the multiplication, so that a large tick count times 24 cannot
        // overflow. At tick 1500 the index is 1500 * 24 / 1000 = 36, which on 16 frames picks
        // frame 4.
        const uint64_t index = static_cast<uint64_t>(GetTickCount24()) * 24 / 1000;
        benchmark::DoNotOptimize(frames[index % frames.size()].get());
    }
}

void BM_VectorFrameByIndex(benchmark::State& state)
{
    std::vector<std::unique_ptr<CFrame>> frames;
    for (int64_t i = 0; i < state.range(0); i++)
        frames.emplace_back(MakeTestFrame(2, 2));
    uint32_t index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(frames[index++ % frames.size()].get());
}

// Builds the cache once for both loading benchmarks: 32 filtered frames go into a sequence, which
// writes itself to a memory stream, and the written bytes are returned as a string.
std::string CacheBytes()
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({}));
    for (int i = 0; i < 32; i++)
    {
        CFrame* frame = MakeTestFrame(64, 64);
        CImageFilterChain chain;
        chain.AddStep(IMAGE_STEP_BIT_DEPTH);
        chain.AddStep(IMAGE_STEP_RUN_LENGTH);
        // Apply works on the frame itself, so it has to run before the sequence is written;
        // otherwise the cache would hold the plain pixels.
        chain.Apply(*frame);
        sequence->AddFrame(frame, false, false);
    }
    CMemoryStream* memory = new CMemoryStream();
    CObjectStream stream;
    stream.OpenOnMemory(memory, OPEN_READ | OPEN_WRITE);
    sequence->WriteBinary(stream);
    // Copies the bytes out while the stream is still alive, so the result does not depend on how
    // long the memory stream lasts.
    return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

void BM_SequenceLoadCacheInPlace(benchmark::State& state)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    std::string bytes = CacheBytes();
    for (auto _ : state)
    {
        // Sequence and stream are made anew in each pass, so building and destroying them counts
        // towards the load time.
        CSequence sequence;
        CObjectStream stream;
        // Reads straight from the storage of the string, which must stay unchanged and outlive the
        // sequence, since frames read in place may refer to it. Being declared outside the loop,
        // it does.
        stream.OpenOnMemory(
            new CMemoryStream(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), false),
            OPEN_READ);
        stream.SetMapInPlace(true);
        // Declared last, so the loading scope closes before the stream and the sequence are
        // destroyed.
        CSequenceLoadingScope loading(sequence);
        benchmark::DoNotOptimize(sequence.ReadBinary(stream));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The peer: the same bytes read out of a CFile into a buffer of their own.
void BM_CFileReadSameBytes(benchmark::State& state)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    std::string bytes = CacheBytes();
    // Allocated once outside the loop, so the time covers opening and reading, not the allocation
    // of the target.
    std::vector<uint8_t> target(bytes.size());
    for (auto _ : state)
    {
        CFile file;
        file.Attach(
            new CMemoryStream(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), false),
            OPEN_READ);
        benchmark::DoNotOptimize(file.Read(target.data(), static_cast<uint32_t>(target.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

} // namespace

// The argument is the frame count that state.range(0) returns. It must be at least 1, because the
// peers and the lookup by index take a modulo by it.
BENCHMARK(BM_SequenceFrameAtTime)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_SequenceFrameAtFraction)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_SequenceFrameByIndex)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_VectorFrameAtTime)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_VectorFrameByIndex)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_SequenceLoadCacheInPlace);
BENCHMARK(BM_CFileReadSameBytes);
