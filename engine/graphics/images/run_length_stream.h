#pragma once

#include <cstdint>

#include "engine/graphics/frames/frame.h"

// One of a run-length frame's five streams: its bytes and the offset of each
// row within them. Stream 0 is the frame's own pixels; 3 holds the alpha of
// translucent rows.
struct RunLengthStream
{
    const uint8_t* data;
    const int32_t* rowOffsets;
};

inline RunLengthStream GetRunLengthStream(const CFrameInterface& frame, int32_t index)
{
    return ReadFrame(frame, [index](const auto& reads) -> RunLengthStream {
        switch (index)
        {
        case 0:
            return {reads.GetPixels(), reads.GetRowOffsets()};
        case 1:
            return {reads.GetStream1Data(), reads.GetStream1RowOffsets()};
        case 2:
            return {reads.GetStream2Data(), reads.GetStream2RowOffsets()};
        case 3:
            return {reads.GetStream3Data(), reads.GetStream3RowOffsets()};
        default:
            return {reads.GetStream4Data(), reads.GetStream4RowOffsets()};
        }
    });
}
