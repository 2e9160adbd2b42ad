#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/files/compressed_block.h"
#include "engine/core/files/file.h"

class CFile;
class CFrame;

// The compressed block of image files is the engine's compressed block.
inline constexpr auto& WriteZlibBlock = WriteCompressedBlock;
inline uint8_t* ReadZlibBlock(CFile& file, uint32_t* size)
{
    return ReadCompressedBlock(file, size);
}

// An image block holds a 32-bit image: lossless (the byte 1, then the red,
// green, blue and alpha planes as running differences in one compressed
// block, then width and height) or lossy (the byte 0, a JPEG of the
// colour with its length, then the alpha plane compressed: alpha keeps
// every value exact, as edges and shadows need).
bool EncodeJpegWithAlpha(const CFrame& frame, CFile& file, int32_t quality);
// The lossy form must save more than a margin to be worth its loss: it is
// chosen only below 95 % of the lossless block's size, less 200 bytes.
bool IsLossyBlockWorthItsLoss(uint64_t lossySize, uint64_t losslessSize);
// The frame (plain 32 bits) as a block: lossy at the JPEG quality unless
// the caller, "/NoJPEG" or "Artist.txt" asks for lossless, and only when
// it is clearly smaller than the lossless form. False when the frame is
// not plain 32 bits or the file took fewer bytes than the block has.
bool EncodeImageBlock(const CFrame& frame, CFile& file, int32_t jpegQuality, bool losslessOnly);

// The same block made a share at a time: the lossless planes are gathered
// from the frame and deflated a slice of input per call (the costly part
// of a large picture), then the
// lossy form is tried in one call, and the block is chosen as
// EncodeImageBlock chooses it. The frame must live until Encode answers
// true.
class CImageBlockEncoder
{
public:
    // Input bytes of the planes one call deflates: a few milliseconds for
    // most pictures, ten for a full screen of fine noise.
    static constexpr uint32_t kPlaneBytesPerShare = 128 * 1024;

    CImageBlockEncoder(const CFrame& frame, int32_t jpegQuality, bool losslessOnly);
    ~CImageBlockEncoder();
    // One share; true once the block is chosen (or failed, which Write
    // then answers).
    bool Encode();
    // False when the frame is not plain 32 bits or the file took fewer
    // bytes than the block has.
    bool Write(CFile& file);

private:
    // The planes' bytes up to end.
    void GatherPlanes(size_t end);
    bool FinishLossless();

    const CFrame& m_Frame;
    int32_t m_JpegQuality;
    bool m_LosslessOnly;
    std::vector<uint8_t> m_Planes;
    size_t m_Gathered = 0;
    std::unique_ptr<CCompressedBlockWriter> m_pPlanes;
    CFile m_Chosen;
    bool m_Done = false;
};
// The frame becomes a plain 32-bit frame with offsets 0. False, leaving
// no pixels, for a block that does not hold a whole image of 1 to 65535
// pixels a side.
bool DecodeImageBlock(CFrame& frame, CFile& file);
