#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/frames/frame_draw_form.h"

class CFrame;
class CFrameInterface;

// The runs of a 16-bit alpha run-length frame laid out for drawing, kept
// with the frame as its draw form. Each row is one list: its
// opaque runs (stream 0), then its translucent ones (stream 4), each with
// its column, its length and where its values, and its alpha bytes in
// stream 3, start. Skips are gone and no code is decoded again, which was
// most of what a small sprite's draw cost: a ball's rows are a copy and a
// few translucent pixels between skips.
//
// Only the layout is kept. Values and alpha bytes are read from the
// streams as the runs are drawn, so values rewritten in place are drawn as
// they now are. The layout holds as long as the streams' blocks, row
// tables and the frame's size do: the frame drops its draw form on any
// change to them (so does the routine that textures a frame in place, as
// rows may share bytes), and the plan checks them again before every use,
// rebuilding itself when they differ.
struct RunLengthPlanRun
{
    uint16_t column;
    uint8_t length;
    // One value for the whole run (and one alpha byte), or one a pixel.
    bool fill;
    // Byte offsets from the start of the run's stream block and of stream
    // 3's (translucent runs).
    uint32_t values;
    uint32_t alpha;
};

class CRunLengthDrawPlan : public CFrameDrawForm
{
public:
    // Frames of more pixels draw from their codes: the plan's gain is a
    // small sprite's, and its size grows with the frame's runs.
    static constexpr int32_t MAX_PIXELS = 256 * 256;

    // The plan the frame keeps, made or made again as its streams ask; null
    // when the frame keeps no draw form, has no translucent stream or is
    // larger than MAX_PIXELS.
    static const CRunLengthDrawPlan* Of(const CFrameInterface* frame);

    // What the plan was made from; a stream absent (or translucent without
    // its alpha bytes) has no runs.
    const uint8_t* opaque = nullptr;
    const uint8_t* translucent = nullptr;
    const uint8_t* alpha = nullptr;

    // Row y's runs are runs[rowStarts[2y]] up to runs[rowStarts[2y + 2]],
    // its translucent ones from runs[rowStarts[2y + 1]].
    std::vector<RunLengthPlanRun> runs;
    std::vector<uint32_t> rowStarts;

private:
    struct Source
    {
        const uint8_t* data[3];
        const int32_t* rows[3];
        int32_t width;
        int32_t height;

        bool operator==(const Source&) const = default;
    };

    static Source SourceOf(const CFrame& frame);
    void Build(const Source& source);
    // Runs of no pixels draw nothing and get no entry.
    void AppendRow(const uint8_t* codes, const uint8_t* block, const uint8_t* alphaBytes, int32_t width);

    Source m_Source{};
};
