#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/images/image_filter_chain.h"

class CFrame;
class FloydSteinbergDither;

// Turns a plain frame into a run-length frame: transparent pixels become
// skips, stretches of equal pixels longer than the fill threshold become
// fill runs, the rest literal runs. A 32-bit source is split by alpha into
// streams and written with 32-bit stored values; the depth conversion that
// runs after this step narrows them. Runs are already cut by the target's
// notion of equal colour (same palette entry, same 5-6-5 word), so the
// narrowed runs stay valid.
class CImageStepRunLength : public CImageFilterChain
{
public:
    enum Mode : int32_t
    {
        FIVE_LAYERS = 0,  // 8-bit palette frames, five translucency streams
        ALPHA = 1,        // opaque stream, translucent stream and its alpha
    };

    explicit CImageStepRunLength(int32_t mode) : CImageFilterChain(IMAGE_STEP_RUN_LENGTH), m_Mode(mode) {}
    CImageFilterChain* Clone() const override { return new CImageStepRunLength(m_Mode); }
    bool ApplyStep(CFrame& frame, const CRect& context) override;
    // Whether the conversion step after this one dithers.
    bool ConversionDithers() const;

    int32_t m_Mode;
};

// A stretch of equal pixels becomes a fill run only when longer than this
// (8 at start; 64 disables fills).
void SetRleFillThreshold(int32_t threshold);
int32_t GetRleFillThreshold();

// One row to encode: each pixel's stored bytes, whether it is empty
// (transparent) and its equality key: pixels are equal when their keys are.
struct RunLengthRowSource
{
    const uint8_t* values;
    uint32_t valueBytes;
    const uint32_t* keys;
    const uint8_t* empty;
    int32_t width;
};

// A stream under construction: its block (size word first) and row starts.
struct RunLengthStreamBuilder
{
    std::vector<uint8_t> bytes{0, 0, 0, 0};
    std::vector<int32_t> rows;
};

// Replaces the frame's pixels by the streams given (null: no stream),
// keeping its size, depth and offsets.
void ReplaceWithRunLengthStreams(CFrame& frame, uint32_t encoding, RunLengthStreamBuilder* streams[5]);

// Appends the row's codes to the output.
void EncodeRunLengthRow(const RunLengthRowSource& row, std::vector<uint8_t>& output);
// Every row of a plain 8- or 16-bit frame in place as stream 0 (value 0
// transparent); false, unchanged, for another frame.
bool EncodeRunLengthFrame(CFrame& frame);

// The run-length form of a plain 32-bit frame built a band of rows at a
// time, exactly as the step builds it whole (which runs this to its end): a
// row is split by alpha into its layers, the opaque layer dithered with the
// error carried on from the row above, and each layer's row encoded. A
// caller with time to spare, such as a menu waiting for a person, spreads a
// full-screen picture over many short shares this way.
//
// The fill threshold is read as each row is encoded: a caller that changes
// it between shares sets it back for every share.
class CRunLengthFormBuild
{
public:
    // Null when the step keeps the frame as it is: a frame that is not
    // plain 32 bits with pixels, a target other than 8 or 16 bits, or an
    // 8-bit target without the game palette. The frame must live, unchanged,
    // until Install.
    static std::unique_ptr<CRunLengthFormBuild> Begin(const CImageStepRunLength& step, const CFrame& frame);

    CRunLengthFormBuild(const CImageStepRunLength& step, const CFrame& frame);
    ~CRunLengthFormBuild();
    CRunLengthFormBuild(const CRunLengthFormBuild&) = delete;
    CRunLengthFormBuild& operator=(const CRunLengthFormBuild&) = delete;

    // Encodes the next band of rows (RowsPerShare); true once every row is
    // encoded.
    bool EncodeShare();
    // Encodes every row left.
    void EncodeAll();
    // Replaces the frame's pixels by the streams built, keeping its size,
    // depth and offsets.
    void Install(CFrame& frame);

private:
    struct Layer;
    // The rows from the next up to end.
    void EncodeRows(int32_t end);
    void EncodeRow(int32_t y);

    const CFrame& m_Frame;
    bool m_FiveLayers;
    int32_t m_Target;
    int32_t m_NextRow = 0;
    std::vector<Layer> m_Layers;
    std::unique_ptr<FloydSteinbergDither> m_pDither;
    std::vector<uint32_t> m_Keys;
    std::vector<uint8_t> m_Empty;
};
