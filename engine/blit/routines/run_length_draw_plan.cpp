/*
 * Turns a frame's run-length streams into a flat list of runs, each with its column, length, fill
 * flag and offsets to its values and alpha, so skips are decoded once. Of looks for a plan already
 * kept on the frame and otherwise has Build walk the rows through AppendRow, then hands the result
 * to the frame. The plan borrows the frame's stream pointers and copies no pixel data.
 */
#include "engine/blit/routines/run_length_draw_plan.h"

#include <memory>
#include <typeinfo>

#include "engine/graphics/frames/frame.h"

const CRunLengthDrawPlan* CRunLengthDrawPlan::Of(const CFrameInterface* frame)
{
    // Frames without translucent runs draw as fast from their codes: their
    // rows are copies, with few skips to pass over.
    const CFrame* keeper = CFrame::AsFrame(frame);
    if (keeper == nullptr || keeper->GetStream4Data() == nullptr)
        return nullptr;
    const Source source = SourceOf(*keeper);
    CFrameDrawForm* form = keeper->GetDrawForm();
    // The exact type test is what makes the static_cast valid, since a frame's draw form may be of
    // another type.
    if (form != nullptr && typeid(*form) == typeid(CRunLengthDrawPlan))
    {
        CRunLengthDrawPlan* plan = static_cast<CRunLengthDrawPlan*>(form);
        if (plan->m_Source == source)
            return plan;
    }
    // Widened to 64 bits before multiplying, so large dimensions cannot overflow the product.
    if (source.width <= 0 || source.height <= 0 || int64_t{source.width} * source.height > MAX_PIXELS)
        return nullptr;
    auto made = std::make_unique<CRunLengthDrawPlan>();
    made->Build(source);
    // Taken before the move, which leaves made empty.
    const CRunLengthDrawPlan* kept = made.get();
    keeper->KeepDrawForm(std::move(made));
    return kept;
}

CRunLengthDrawPlan::Source CRunLengthDrawPlan::SourceOf(const CFrame& frame)
{
    // Index 0 is opaque, 1 translucent and 2 alpha; Build relies on this order in both arrays.
    return {{frame.GetPixels(), frame.GetStream4Data(), frame.GetStream3Data()},
            {frame.GetRowOffsets(), frame.GetStream4RowOffsets(), frame.GetStream3RowOffsets()},
            frame.GetWidth(),
            frame.GetHeight()};
}

// The streams are read as the renderers read them: the frame readers
// have validated them, and decoding stops at the row's right edge.
void CRunLengthDrawPlan::Build(const Source& source)
{
    m_Source = source;
    const bool hasOpaque = source.data[0] != nullptr && source.rows[0] != nullptr;
    const bool hasTranslucent = source.data[1] != nullptr && source.rows[1] != nullptr && source.data[2] != nullptr &&
                                source.rows[2] != nullptr;
    opaque = hasOpaque ? source.data[0] : nullptr;
    translucent = hasTranslucent ? source.data[1] : nullptr;
    // Set before the rows are walked, because AppendRow measures alpha offsets from this member.
    alpha = hasTranslucent ? source.data[2] : nullptr;
    const size_t height = static_cast<size_t>(source.height);
    // Two entries per row plus an end mark: row y's opaque runs span entries 2y to 2y+1, its
    // translucent ones 2y+1 to 2y+2. A missing stream leaves an empty span.
    rowStarts.reserve(2 * height + 1);
    for (size_t y = 0; y < height; y++)
    {
        rowStarts.push_back(static_cast<uint32_t>(runs.size()));
        if (hasOpaque)
            AppendRow(opaque + source.rows[0][y], opaque, nullptr, source.width);
        rowStarts.push_back(static_cast<uint32_t>(runs.size()));
        if (hasTranslucent)
            AppendRow(translucent + source.rows[1][y], translucent, alpha + source.rows[2][y], source.width);
    }
    rowStarts.push_back(static_cast<uint32_t>(runs.size()));
}

void CRunLengthDrawPlan::AppendRow(const uint8_t* codes, const uint8_t* block, const uint8_t* alphaBytes, int32_t width)
{
    int32_t x = 0;
    while (x < width)
    {
        const uint32_t code = *codes++;
        if (code >= 0x80)
        {
            x += static_cast<int32_t>(code & 0x7F);
            continue;
        }
        // At x = 5, code 0x43 is a literal of 3: six value bytes and three alpha bytes pass, and x
        // becomes 8. Code 0x03 fills 3 pixels from one two-byte value and one alpha byte.
        const uint32_t n = code & 0x3F;
        const bool literal = code >= 0x40;
        if (n != 0)
            runs.push_back({static_cast<uint16_t>(x), static_cast<uint8_t>(n), !literal,
                            static_cast<uint32_t>(codes - block),
                            alphaBytes != nullptr ? static_cast<uint32_t>(alphaBytes - alpha) : 0});
        // A fill of length zero records no run, yet its value is still stepped over.
        const uint32_t values = literal ? n : 1;
        codes += 2 * values;
        if (alphaBytes != nullptr)
            alphaBytes += values;
        x += static_cast<int32_t>(n);
    }
}
