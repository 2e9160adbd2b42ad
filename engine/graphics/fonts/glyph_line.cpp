/*
 * Joins the glyph frames of a line side by side into one frame, so that the line draws with a
 * single blit. The glyphs are first checked for a common form; then each stream is built row by
 * row, going through the glyphs from left to right and copying their coded runs without decoding
 * them to pixels. Whatever cannot be joined exactly gives null, and the font then draws glyph by
 * glyph.
 */
#include "engine/graphics/fonts/glyph_line.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/images/run_length_encoder.h"
#include "engine/graphics/images/run_length_stream.h"

namespace {

constexpr uint32_t kJoinedForm = FRAME_ENCODING_RLE_ALPHA | FRAME_DEPTH_16;
constexpr int32_t kValueBytes = 2;
// A skip code keeps its length in the low seven bits.
constexpr int32_t kMaxSkip = 127;
// The streams of the form: opaque runs, the alpha bytes of the translucent
// runs, the translucent runs.
constexpr int32_t kOpaque = 0;
constexpr int32_t kAlpha = 3;
constexpr int32_t kTranslucent = 4;

// One row of the joined stream being written: skips are held back until a
// run follows, so that skips of neighbouring glyphs become one.
struct RowWriter
{
    std::vector<uint8_t>& codes;
    std::vector<uint8_t>* alpha;
    int32_t pendingSkip = 0;

    void FlushSkip()
    {
        // Long skips are split over several codes: 300 pixels become 127, 127 and 46.
        for (; pendingSkip > 0; pendingSkip -= std::min(pendingSkip, kMaxSkip))
            codes.push_back(static_cast<uint8_t>(0x80 | std::min(pendingSkip, kMaxSkip)));
    }
};

// Copies the runs of one glyph row covering width pixels; false when a run
// reaches past the glyph's width, which one blit of the glyph would have
// cut at its edge.
bool CopyRow(const uint8_t* codes, const uint8_t* alpha, int32_t width, RowWriter& row)
{
    int32_t x = 0;
    while (x < width)
    {
        const uint8_t code = *codes++;
        if (code >= 0x80)
        {
            // A skip is cut at the glyph's edge, since any excess would push the following glyphs
            // to the right.
            const int32_t skip = std::min(code & 0x7F, width - x);
            row.pendingSkip += skip;
            x += skip;
            continue;
        }
        const int32_t n = code & 0x3F;
        if (x + n > width)
            return false;
        // Codes from 0x40 up are followed by one value per pixel, lower ones by a single value to
        // repeat: 0x43 brings three values, 0x03 one value for three pixels.
        const bool literal = code >= 0x40;
        const int32_t values = literal ? n : 1;
        row.FlushSkip();
        row.codes.push_back(code);
        row.codes.insert(row.codes.end(), codes, codes + values * kValueBytes);
        codes += values * kValueBytes;
        if (row.alpha != nullptr)
        {
            // There is one alpha byte per stored value, not per pixel, so a repeated run takes
            // just one.
            row.alpha->insert(row.alpha->end(), alpha, alpha + values);
            alpha += values;
        }
        x += n;
    }
    return true;
}

// One stream of the line (with its alpha stream for the translucent one);
// false when some glyph row cannot be copied whole.
bool JoinStream(const std::vector<const CFrame*>& glyphs, int32_t height, int32_t index, RunLengthStreamBuilder& stream,
                RunLengthStreamBuilder* alphaStream)
{
    for (int32_t y = 0; y < height; y++)
    {
        // The row's offset is where its first code will go, so it must be noted before anything is
        // written.
        stream.rows.push_back(static_cast<int32_t>(stream.bytes.size()));
        if (alphaStream != nullptr)
            alphaStream->rows.push_back(static_cast<int32_t>(alphaStream->bytes.size()));
        RowWriter row{stream.bytes, alphaStream != nullptr ? &alphaStream->bytes : nullptr};
        for (const CFrame* glyph : glyphs)
        {
            const RunLengthStream codes = GetRunLengthStream(*glyph, index);
            const RunLengthStream alpha = GetRunLengthStream(*glyph, kAlpha);
            const bool drawn = codes.data != nullptr && (alphaStream == nullptr || alpha.data != nullptr);
            // A glyph without this stream still takes up its width, or the glyphs after it would
            // move left.
            if (!drawn)
                row.pendingSkip += glyph->GetWidth();
            else if (!CopyRow(codes.data + codes.rowOffsets[y],
                              alphaStream != nullptr ? alpha.data + alpha.rowOffsets[y] : nullptr, glyph->GetWidth(),
                              row))
                return false;
        }
        // Fills the row up to the line's full width; a reader like CopyRow goes on until the codes
        // add up to the width.
        row.FlushSkip();
    }
    return true;
}

bool HasStream(const std::vector<const CFrame*>& glyphs, int32_t index)
{
    return std::any_of(glyphs.begin(), glyphs.end(),
                       [index](const CFrame* glyph) { return GetRunLengthStream(*glyph, index).data != nullptr; });
}

} // namespace

std::unique_ptr<CFrame> JoinGlyphLine(const std::vector<const CFrame*>& glyphs)
{
    if (glyphs.empty())
        return nullptr;
    const CFrame& first = *glyphs.front();
    int32_t width = 0;
    for (const CFrame* glyph : glyphs)
    {
        // The joined frame has only one height and one vertical offset, so all glyphs must share
        // them. A horizontal offset would draw a glyph away from the place its width gives it.
        if ((glyph->GetFormat() & FRAME_BLIT_KEY_MASK) != kJoinedForm || glyph->GetHeight() != first.GetHeight() ||
            glyph->GetUpperLeftXOffset() != 0 || glyph->GetUpperLeftYOffset() != first.GetUpperLeftYOffset() ||
            glyph->GetStream1Data() != nullptr || glyph->GetStream2Data() != nullptr)
            return nullptr;
        width += glyph->GetWidth();
    }
    if (static_cast<uint32_t>(width) > CFrame::MAX_SIDE)
        return nullptr;
    const int32_t height = first.GetHeight();
    RunLengthStreamBuilder built[5];
    // An entry stays null when the line has no such stream.
    RunLengthStreamBuilder* streams[5] = {};
    if (HasStream(glyphs, kOpaque))
    {
        streams[kOpaque] = &built[kOpaque];
        if (!JoinStream(glyphs, height, kOpaque, built[kOpaque], nullptr))
            return nullptr;
    }
    // Translucent runs and their alpha bytes are written in one pass, which keeps the two streams
    // in step value by value.
    if (HasStream(glyphs, kTranslucent) && HasStream(glyphs, kAlpha))
    {
        streams[kTranslucent] = &built[kTranslucent];
        streams[kAlpha] = &built[kAlpha];
        if (!JoinStream(glyphs, height, kTranslucent, built[kTranslucent], &built[kAlpha]))
            return nullptr;
    }
    auto joined = std::make_unique<CFrame>();
    joined->SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    joined->SetFormatWord(FRAME_DEPTH_16);
    joined->SetUpperLeftOffset(0, first.GetUpperLeftYOffset());
    ReplaceWithRunLengthStreams(*joined, FRAME_ENCODING_RLE_ALPHA, streams);
    return joined;
}
