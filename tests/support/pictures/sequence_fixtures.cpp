/*
 * Builds frames and sequences in memory for tests and lists the types in a filter chain. The frame
 * and the sequence come from new, and the caller has to delete them.
 */
#include "tests/support/pictures/sequence_fixtures.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"
#include "tests/support/pictures/frame_pixels.h"

CFrame* MakeTestFrame(int32_t width, int32_t height, int32_t upperLeftX, int32_t upperLeftY)
{
    CFrame* frame = new CFrame;
    frame->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32);
    // The value grows by 37 per column and 101 per row: x = 2, y = 1 gives 175, stored as
    // 0xFF0000AF.
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
            WritePixel(*frame, x, y, 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) & 0xFFFFFF));
    frame->SetUpperLeftOffset(upperLeftX, upperLeftY);
    return frame;
}

CSequence* ReadTestSequence(const std::vector<std::string>& lines)
{
    std::string text = "CSequence\r\n{\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    text += "}\r\n";
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(text.size()));
    std::memcpy(bytes, text.data(), text.size());
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(bytes, static_cast<uint32_t>(text.size()), true), OPEN_READ);
    CSequence* sequence = new CSequence;
    // The scope has to be open before the read begins, and it lasts until the function returns.
    CSequenceLoadingScope loading(*sequence);
    ReadObjectFromStream(sequence, stream);
    return sequence;
}

std::vector<int32_t> StepTypes(const CImageFilterChain& chain)
{
    std::vector<int32_t> types;
    // Starts behind the chain passed in, so that head's own type is left out and a head alone
    // gives an empty list.
    for (const CImageFilterChain* step = chain.GetNext(); step != nullptr; step = step->GetNext())
        types.push_back(step->GetType());
    return types;
}
