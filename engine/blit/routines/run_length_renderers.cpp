// One row renderer, a template over the stored value size, the
// destination pixel size, the presence of an alpha stream, clipping and
// the way runs are drawn, serves every stream of every run-length form.
// The whole-frame renderers below only choose the stream and the runs of
// each pass.
//
// Runs are drawn by one of three policies: through the caller's kernel
// rows (one call a run); the plain 16-bit copy and fill of rows 10 and 11
// done in place (the same bytes, without a call for the most common run of
// all); or, for the 5-6-5 alpha rows, a translucent run of one pixel
// blended in place by the plain arithmetic, which is what every one of
// those rows does to a pixel standing alone, and longer runs through the
// kernel. The edges of sprites and glyphs are mostly such single pixels,
// where a call cost more than the blend; from two pixels on, the kernels'
// lanes blend a run for less than the plain arithmetic a pixel at a time
// (measured in instructions a draw over the standard sprites). The lanes
// themselves stay behind the table's call: inlined into the row loop, they
// left it too few registers, and every sprite cost more.
//
// The rows of a 16-bit alpha frame with translucent runs come from the
// frame's plan where it keeps one: the same runs through the same
// policies, listed once, so no draw decodes the codes or passes the skips
// again.
#include "engine/blit/routines/run_length_renderers.h"

#include <algorithm>
#include <cstring>

#include "engine/blit/routines/opacity_row.h"
#include "engine/blit/routines/run_length_draw_plan.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/run_length_stream.h"

namespace {

uint32_t LoadValue(const uint8_t* at, uint32_t bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, at, bytes);
    return value;
}

// Runs through the kernel rows. 24-bit values onto 32-bit pixels go one
// pixel at a time at a 4-byte stride, so the 24-bit rows' arithmetic
// applies and each fourth byte stays as it was.
template <uint32_t ValueBytes, uint32_t PixelBytes, bool WithAlpha>
struct KernelRuns
{
    RunKernelPair kernels;

    [[gnu::always_inline]] void Literal(uint8_t* to, const uint8_t* values, const uint8_t* alpha, uint32_t n) const
    {
        const RunKernelRow& row = *kernels.literal;
        if constexpr (ValueBytes == 3 && PixelBytes == 4)
        {
            for (uint32_t i = 0; i < n; i++)
            {
                if constexpr (WithAlpha)
                    row[1].copyAlpha(to + 4 * i, values + 3 * i, alpha + i, 1);
                else
                    row[1].copy(to + 4 * i, values + 3 * i, 1);
            }
        }
        else if constexpr (WithAlpha)
        {
            row[n].copyAlpha(to, values, alpha, n);
        }
        else
        {
            row[n].copy(to, values, n);
        }
    }

    [[gnu::always_inline]] void Fill(uint8_t* to, uint32_t value, uint32_t alpha, uint32_t n) const
    {
        const RunKernelRow& row = *kernels.fill;
        if constexpr (ValueBytes == 3 && PixelBytes == 4)
        {
            for (uint32_t i = 0; i < n; i++)
            {
                if constexpr (WithAlpha)
                    row[1].fillAlpha(to + 4 * i, value, alpha, 1);
                else
                    row[1].fill(to + 4 * i, value, 1);
            }
        }
        else if constexpr (WithAlpha)
        {
            row[n].fillAlpha(to, value, alpha, n);
        }
        else
        {
            row[n].fill(to, value, n);
        }
    }
};

// Rows 10 and 11 in place.
struct DirectRuns16
{
    [[gnu::always_inline]] void Literal(uint8_t* to, const uint8_t* values, const uint8_t*, uint32_t n) const
    {
        CopyRun(to, values, size_t{n} * 2);
    }
    [[gnu::always_inline]] void Fill(uint8_t* to, uint32_t value, uint32_t, uint32_t n) const
    {
        FillRun16(to, value, n);
    }
};

// The weight the plain arithmetic of the 5-6-5 alpha rows gives a pixel:
// its alpha byte (rows 12, 13, 18, 19), or that alpha scaled by the
// opacity (rows 16, 17, 22, 23).
struct SingleByAlpha
{
    [[gnu::always_inline]] static int32_t Of(uint32_t alpha) { return static_cast<int32_t>(alpha); }
};
struct SingleByScaledAlpha
{
    [[gnu::always_inline]] static int32_t Of(uint32_t alpha) { return CurrentOpacityRow[alpha] & 0xFF; }
};

// Runs of a 5-6-5 alpha row pair, a single pixel blended in place. An
// empty run (a zero-length code) draws nothing either way.
template <class Weight>
struct SingleBlendRuns16
{
    KernelRuns<2, 2, true> longer;

    [[gnu::always_inline]] static void Blend(uint8_t* at, uint32_t colour, uint32_t alpha)
    {
        uint16_t pixel;
        std::memcpy(&pixel, at, 2);
        pixel = Blend565(pixel, static_cast<uint16_t>(colour), Weight::Of(alpha & 0xFF));
        std::memcpy(at, &pixel, 2);
    }

    [[gnu::always_inline]] void Literal(uint8_t* to, const uint8_t* values, const uint8_t* alpha, uint32_t n) const
    {
        if (n == 1)
            Blend(to, LoadValue(values, 2), alpha[0]);
        else
            longer.Literal(to, values, alpha, n);
    }
    [[gnu::always_inline]] void Fill(uint8_t* to, uint32_t value, uint32_t alpha, uint32_t n) const
    {
        if (n == 1)
            Blend(to, value, alpha);
        else
            longer.Fill(to, value, alpha, n);
    }
};

// A whole row: every run is drawn whole and decoding stops at the right
// edge. The place is kept in bytes from the row's start, so a run costs no
// multiplication of its column.
template <uint32_t ValueBytes, uint32_t PixelBytes, bool WithAlpha, class Runs>
[[gnu::always_inline]] inline void DrawWholeRow(const uint8_t* codes, const uint8_t* alpha, size_t at, size_t end,
                                                uint8_t* row, const Runs& runs)
{
    while (at < end)
    {
        const uint32_t code = *codes++;
        if (code >= 0x80)
        {
            at += (code & 0x7F) * PixelBytes;
            continue;
        }
        const uint32_t n = code & 0x3F;
        if (code >= 0x40)
        {
            runs.Literal(row + at, codes, alpha, n);
            codes += n * ValueBytes;
            if constexpr (WithAlpha)
                alpha += n;
        }
        else
        {
            runs.Fill(row + at, LoadValue(codes, ValueBytes), WithAlpha ? *alpha : 0, n);
            codes += ValueBytes;
            if constexpr (WithAlpha)
                alpha++;
        }
        at += n * PixelBytes;
    }
}

// A row clipped to the window [left, right), source column 0 landing on
// destination column x: runs partly outside draw their visible pixels and
// still consume all of their values and alpha bytes.
template <uint32_t ValueBytes, uint32_t PixelBytes, bool WithAlpha, class Runs>
[[gnu::always_inline]] inline void DrawClippedRow(const uint8_t* codes, const uint8_t* alpha, int32_t x, int32_t left,
                                                  int32_t right, uint8_t* row, const Runs& runs)
{
    while (x < right)
    {
        const uint8_t code = *codes++;
        if (code >= 0x80)
        {
            x += code & 0x7F;
            continue;
        }
        int32_t n = code & 0x3F;
        if (code >= 0x40)
        {
            if (x < left)
            {
                const int32_t k = std::min(left - x, n);
                codes += static_cast<size_t>(k) * ValueBytes;
                if (WithAlpha)
                    alpha += k;
                x += k;
                n -= k;
            }
            if (n > 0)
            {
                const int32_t e = std::min(x + n, right);
                runs.Literal(row + static_cast<size_t>(x) * PixelBytes, codes, alpha, static_cast<uint32_t>(e - x));
                // Values past the window's right edge are never read: the
                // row ends there.
                codes += static_cast<size_t>(e - x) * ValueBytes;
                if (WithAlpha)
                    alpha += e - x;
                x = e;
            }
        }
        else
        {
            if (x < left)
            {
                const int32_t k = std::min(left - x, n);
                x += k;
                n -= k;
            }
            if (n > 0)
            {
                const int32_t e = std::min(x + n, right);
                runs.Fill(row + static_cast<size_t>(x) * PixelBytes, LoadValue(codes, ValueBytes),
                          WithAlpha ? *alpha : 0, static_cast<uint32_t>(e - x));
                x = e;
            }
            codes += ValueBytes;
            if (WithAlpha)
                alpha++;
        }
    }
}

// A destination's pixels and row table.
struct PixelRows
{
    uint8_t* pixels;
    const int32_t* rowOffsets;
};

PixelRows PixelRowsOf(const CFrameInterface* frame)
{
    return ReadFrame(*frame, [](const auto& reads) { return PixelRows{reads.GetPixels(), reads.GetRowOffsets()}; });
}

// Where a rectangle's rows land: source column 0 on destination column
// x0, the window [left, right), and for whole rows the same in bytes.
struct RowSpan
{
    int32_t x0, left, right;
    size_t start, end;
};

// One stream with its runs (and, translucent, its alpha bytes); a stream
// that is absent (or translucent without its alpha bytes) draws nothing.
template <uint32_t ValueBytes, uint32_t PixelBytes, bool WithAlpha, class Runs>
struct StreamPass
{
    RunLengthStream codes;
    RunLengthStream alpha;
    const Runs& runs;

    StreamPass(const CFrameInterface* source, int32_t index, const Runs& passRuns)
        : codes(GetRunLengthStream(*source, index))
        , alpha(WithAlpha ? GetRunLengthStream(*source, 3) : RunLengthStream{nullptr, nullptr})
        , runs(passRuns)
    {
    }

    bool Present() const
    {
        return codes.data != nullptr && codes.rowOffsets != nullptr &&
               (!WithAlpha || (alpha.data != nullptr && alpha.rowOffsets != nullptr));
    }

    template <bool Clipped>
    [[gnu::always_inline]] void DrawRow(int32_t y, const RowSpan& span, uint8_t* row) const
    {
        const uint8_t* rowCodes = codes.data + codes.rowOffsets[y];
        const uint8_t* rowAlpha = WithAlpha ? alpha.data + alpha.rowOffsets[y] : nullptr;
        if constexpr (Clipped)
            DrawClippedRow<ValueBytes, PixelBytes, WithAlpha>(rowCodes, rowAlpha, span.x0, span.left, span.right, row,
                                                              runs);
        else
            DrawWholeRow<ValueBytes, PixelBytes, WithAlpha>(rowCodes, rowAlpha, span.start, span.end, row, runs);
    }
};

// Every row of the rectangle, each drawn by the passes in order. Passes
// over one row touch only that row, so drawing them row by row gives the
// bytes that drawing each over the whole rectangle in turn gives, with one
// walk of the rows.
template <uint32_t PixelBytes, bool Clipped, class... Passes>
void DrawPassRows(const CRect& sourceRect, CFrameInterface* destination, const CRect& destinationRect,
                  const Passes&... passes)
{
    const auto [pixels, rowOffsets] = PixelRowsOf(destination);
    // Copies of the rectangles' edges: the pixel stores could alias the
    // rectangles, so read through the references they would be read again
    // every row.
    const int32_t x0 = destinationRect.left - sourceRect.left;
    const RowSpan span{x0, destinationRect.left, destinationRect.right, static_cast<size_t>(x0) * PixelBytes,
                       static_cast<size_t>(destinationRect.right) * PixelBytes};
    const int32_t top = sourceRect.top;
    const int32_t bottom = sourceRect.bottom;
    const int32_t* destinationRow = rowOffsets + destinationRect.top;
    for (int32_t y = top; y < bottom; y++, destinationRow++)
    {
        uint8_t* row = pixels + static_cast<size_t>(*destinationRow) * PixelBytes;
        (passes.template DrawRow<Clipped>(y, span, row), ...);
    }
}

template <uint32_t PixelBytes, class... Passes>
void DrawPasses(const CRect& sourceRect, CFrameInterface* destination, const CRect& destinationRect, RunRows rows,
                const Passes&... passes)
{
    if (rows == RunRows::WHOLE)
        DrawPassRows<PixelBytes, false>(sourceRect, destination, destinationRect, passes...);
    else
        DrawPassRows<PixelBytes, true>(sourceRect, destination, destinationRect, passes...);
}

// One stream over all rows of the rectangle.
template <uint32_t ValueBytes, uint32_t PixelBytes, bool WithAlpha>
void DrawStream(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                const CRect& destinationRect, int32_t index, RunKernelPair kernels, RunRows rows)
{
    const KernelRuns<ValueBytes, PixelBytes, WithAlpha> runs{kernels};
    const StreamPass<ValueBytes, PixelBytes, WithAlpha, decltype(runs)> pass(source, index, runs);
    if (pass.Present())
        DrawPasses<PixelBytes>(sourceRect, destination, destinationRect, rows, pass);
}

// The opaque stream and the translucent one over it, row by row.
template <uint32_t ValueBytes, uint32_t PixelBytes, class OpaqueRuns, class TranslucentRuns>
void DrawOpaqueThenTranslucent(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                               const CRect& destinationRect, const OpaqueRuns& opaqueRuns,
                               const TranslucentRuns& translucentRuns, RunRows rows)
{
    const StreamPass<ValueBytes, PixelBytes, false, OpaqueRuns> opaque(source, 0, opaqueRuns);
    const StreamPass<ValueBytes, PixelBytes, true, TranslucentRuns> translucent(source, 4, translucentRuns);
    if (opaque.Present() && translucent.Present())
        DrawPasses<PixelBytes>(sourceRect, destination, destinationRect, rows, opaque, translucent);
    else if (opaque.Present())
        DrawPasses<PixelBytes>(sourceRect, destination, destinationRect, rows, opaque);
    else if (translucent.Present())
        DrawPasses<PixelBytes>(sourceRect, destination, destinationRect, rows, translucent);
}

// The part of a run a row of a plan draws: all of it, or, for rows cut to
// the source columns [left, right), what lies inside, drawn from its
// values and alpha bytes at that place, as the codes' clipped rows do.
struct RunPart
{
    int32_t start;
    uint32_t skipped;
    uint32_t count;
};

template <bool Clipped>
[[gnu::always_inline]] inline bool PartOf(const RunLengthPlanRun& run, int32_t left, int32_t right, RunPart& part)
{
    if constexpr (!Clipped)
    {
        part = {run.column, 0, run.length};
        return true;
    }
    const int32_t start = std::max<int32_t>(run.column, left);
    const int32_t stop = std::min<int32_t>(run.column + run.length, right);
    part = {start, static_cast<uint32_t>(start - run.column), static_cast<uint32_t>(stop - start)};
    return start < stop;
}

// The rows of a 16-bit alpha frame from its plan: the same runs, through
// the same policies, in the same order as from its codes.
template <bool Clipped, class OpaqueRuns, class TranslucentRuns>
void DrawPlannedRows(const CRunLengthDrawPlan& plan, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, const OpaqueRuns& opaqueRuns, const TranslucentRuns& translucentRuns)
{
    // Locals, not the plan's members: the pixel stores could alias those,
    // which would then be read again for every row.
    const auto [pixels, rowOffsets] = PixelRowsOf(destination);
    const int32_t* destinationRow = rowOffsets + destinationRect.top;
    // Source column c lands on destination column x0 + c. Whole rows start
    // there (x0 is not negative); cut ones add it to each part's column.
    const ptrdiff_t x0 = destinationRect.left - sourceRect.left;
    const ptrdiff_t rowShift = Clipped ? 0 : x0, partShift = Clipped ? x0 : 0;
    const int32_t left = sourceRect.left, right = sourceRect.right;
    const RunLengthPlanRun* runs = plan.runs.data();
    const uint32_t* starts = plan.rowStarts.data() + 2 * static_cast<size_t>(sourceRect.top);
    const uint32_t* const last = plan.rowStarts.data() + 2 * static_cast<size_t>(sourceRect.bottom);
    const uint8_t* opaque = plan.opaque;
    const uint8_t* translucent = plan.translucent;
    const uint8_t* alpha = plan.alpha;
    for (; starts < last; starts += 2, destinationRow++)
    {
        uint8_t* row = pixels + (*destinationRow + rowShift) * 2;
        const RunLengthPlanRun* run = runs + starts[0];
        const RunLengthPlanRun* const split = runs + starts[1];
        const RunLengthPlanRun* const end = runs + starts[2];
        RunPart part;
        for (; run < split; run++)
        {
            if (!PartOf<Clipped>(*run, left, right, part))
                continue;
            uint8_t* to = row + (partShift + part.start) * 2;
            if (run->fill)
                opaqueRuns.Fill(to, LoadValue(opaque + run->values, 2), 0, part.count);
            else
                opaqueRuns.Literal(to, opaque + run->values + 2 * part.skipped, nullptr, part.count);
        }
        for (; run < end; run++)
        {
            if (!PartOf<Clipped>(*run, left, right, part))
                continue;
            uint8_t* to = row + (partShift + part.start) * 2;
            if (run->fill)
                translucentRuns.Fill(to, LoadValue(translucent + run->values, 2), alpha[run->alpha], part.count);
            else
                translucentRuns.Literal(to, translucent + run->values + 2 * part.skipped,
                                        alpha + run->alpha + part.skipped, part.count);
        }
    }
}

// A 16-bit alpha frame onto 16 bits: from the frame's plan where it keeps
// one, from the codes otherwise.
template <class OpaqueRuns, class TranslucentRuns>
void DrawRle16AlphaRows(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, const OpaqueRuns& opaqueRuns,
                        const TranslucentRuns& translucentRuns, RunRows rows)
{
    if (const CRunLengthDrawPlan* plan = CRunLengthDrawPlan::Of(source))
    {
        if (rows == RunRows::WHOLE)
            DrawPlannedRows<false>(*plan, sourceRect, destination, destinationRect, opaqueRuns, translucentRuns);
        else
            DrawPlannedRows<true>(*plan, sourceRect, destination, destinationRect, opaqueRuns, translucentRuns);
        return;
    }
    DrawOpaqueThenTranslucent<2, 2>(source, sourceRect, destination, destinationRect, opaqueRuns, translucentRuns,
                                    rows);
}

RunKernelPair TableRows(int32_t literalRow)
{
    return {&RunKernelTable[literalRow], &RunKernelTable[literalRow + 1]};
}

// Stream drawn by each pass at each translucency level; -1 none. Pass k
// uses the kernel rows 2k and 2k + 1.
constexpr int32_t RLE8_PASS_STREAMS[5][5] = {
    {0, 4, 3, 2, 1}, {-1, 0, 4, 3, 2}, {-1, -1, 0, 4, 3}, {-1, -1, -1, 0, 4}, {-1, -1, -1, -1, 0},
};

template <uint32_t PixelBytes, class KernelsOfPass>
void DrawRle8Passes(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                    const CRect& destinationRect, int32_t level, RunRows rows, KernelsOfPass kernelsOf)
{
    if (level < 0 || level > 4)
        return;
    for (int32_t pass = 0; pass < 5; pass++)
    {
        const int32_t stream = RLE8_PASS_STREAMS[level][pass];
        if (stream < 0)
            continue;
        DrawStream<1, PixelBytes, false>(source, sourceRect, destination, destinationRect, stream, kernelsOf(pass),
                                         rows);
    }
}

template <uint32_t ValueBytes, uint32_t PixelBytes>
void DrawAlphaStreams(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, RunKernelPair opaque, RunKernelPair translucent, RunRows rows)
{
    DrawOpaqueThenTranslucent<ValueBytes, PixelBytes>(source, sourceRect, destination, destinationRect,
                                                      KernelRuns<ValueBytes, PixelBytes, false>{opaque},
                                                      KernelRuns<ValueBytes, PixelBytes, true>{translucent}, rows);
}

} // namespace

RunRows RunRowsFor(const CFrameInterface* source, const CRect& sourceRect)
{
    const int32_t width = ReadFrame(*source, [](const auto& reads) { return reads.GetWidth(); });
    return sourceRect.left == 0 && sourceRect.right == width ? RunRows::WHOLE : RunRows::CLIPPED;
}

void DrawRle8(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
              const CRect& destinationRect, int32_t level, RunRows rows)
{
    DrawRle8Passes<1>(source, sourceRect, destination, destinationRect, level, rows,
                      [](int32_t pass) { return TableRows(2 * pass); });
}

void DrawRle8To16(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                  const CRect& destinationRect, int32_t level, RunRows rows)
{
    DrawRle8Passes<2>(source, sourceRect, destination, destinationRect, level, rows, [](int32_t) {
        return RunKernelPair{&RunConvert8To565Copy, &RunConvert8To565Fill};
    });
}

void DrawRle8Through(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, int32_t level, const RunKernelPair (&passes)[5], RunRows rows)
{
    DrawRle8Passes<1>(source, sourceRect, destination, destinationRect, level, rows,
                      [&passes](int32_t pass) { return passes[pass]; });
}

void DrawRle16Alpha(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                    const CRect& destinationRect, RunBlend blend, RunRows rows)
{
    // Opaque stream rows, translucent stream rows.
    switch (blend)
    {
    case RunBlend::OPAQUE:
        DrawRle16AlphaRows(source, sourceRect, destination, destinationRect, DirectRuns16{},
                           SingleBlendRuns16<SingleByAlpha>{{TableRows(12)}}, rows);
        break;
    case RunBlend::OPAQUE_FOUR_LANE:
        DrawRle16AlphaRows(source, sourceRect, destination, destinationRect, DirectRuns16{},
                           SingleBlendRuns16<SingleByAlpha>{{TableRows(18)}}, rows);
        break;
    case RunBlend::OPACITY:
        DrawRle16AlphaRows(source, sourceRect, destination, destinationRect, KernelRuns<2, 2, false>{TableRows(14)},
                           SingleBlendRuns16<SingleByScaledAlpha>{{TableRows(16)}}, rows);
        break;
    case RunBlend::OPACITY_FOUR_LANE:
        DrawRle16AlphaRows(source, sourceRect, destination, destinationRect, KernelRuns<2, 2, false>{TableRows(20)},
                           SingleBlendRuns16<SingleByScaledAlpha>{{TableRows(22)}}, rows);
        break;
    }
}

void DrawRle16AlphaThrough(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                           const CRect& destinationRect, RunKernelPair opaque, RunKernelPair translucent, RunRows rows)
{
    const KernelRuns<2, 2, true> translucentRuns{translucent};
    if (opaque.literal == &RunKernelTable[10] && opaque.fill == &RunKernelTable[11])
        DrawOpaqueThenTranslucent<2, 2>(source, sourceRect, destination, destinationRect, DirectRuns16{},
                                        translucentRuns, rows);
    else
        DrawOpaqueThenTranslucent<2, 2>(source, sourceRect, destination, destinationRect,
                                        KernelRuns<2, 2, false>{opaque}, translucentRuns, rows);
}

void DrawRle16AlphaTo8Through(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                              const CRect& destinationRect, RunKernelPair opaque, RunKernelPair translucent,
                              RunRows rows)
{
    DrawAlphaStreams<2, 1>(source, sourceRect, destination, destinationRect, opaque, translucent, rows);
}

void DrawRle16AlphaTo24(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, RunRows rows)
{
    DrawAlphaStreams<2, 3>(source, sourceRect, destination, destinationRect,
                           {&RunConvert565To24Copy, &RunConvert565To24Fill},
                           {&RunConvert565To24CopyAlpha, &RunConvert565To24FillAlpha}, rows);
}

void DrawRle16AlphaTo32(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, RunRows rows)
{
    DrawAlphaStreams<2, 4>(source, sourceRect, destination, destinationRect,
                           {&RunConvert565To32Copy, &RunConvert565To32Fill},
                           {&RunConvert565To32CopyAlpha, &RunConvert565To32FillAlpha}, rows);
}

void DrawRle24Alpha(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                    const CRect& destinationRect, bool withOpacity, RunRows rows)
{
    DrawAlphaStreams<3, 3>(source, sourceRect, destination, destinationRect, TableRows(withOpacity ? 28 : 24),
                           TableRows(withOpacity ? 30 : 26), rows);
}

void DrawRle24AlphaTo32(const CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, bool withOpacity, RunRows rows)
{
    DrawAlphaStreams<3, 4>(source, sourceRect, destination, destinationRect, TableRows(withOpacity ? 28 : 24),
                           TableRows(withOpacity ? 30 : 26), rows);
}
