/*
 * Checks pixel run routines, looked up by row (the operation) and slot (the run length), against
 * formulas written here independently. Expected gives one pixel's result for a row, FormOfRow and
 * BytesOfRow give the row's signature and pixel size, and Call picks the matching member and runs
 * it on raw bytes. Blending depends on shared globals: two palette blend tables and the opacity
 * row, which PointOpacityRowAt must select before both the expectation and the run. Later tests
 * compare the four-lane rows with a reference set and check the plain byte copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/blit/routines/opacity_row.h"
#include "engine/blit/routines/run_kernel_table.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "tests/support/pictures/fnv1a.h"

namespace {

// The four signatures used to call a table entry. COPY forms read one source pixel per destination
// pixel and FILL forms repeat one value; the ALPHA forms add an alpha byte per pixel or, for
// fills, one alpha word for the whole run.
enum Form
{
    COPY,
    FILL,
    COPY_ALPHA,
    FILL_ALPHA
};

// What one row does to one pixel, written from the row table without the
// engine's blend helpers. Pixels are little-endian words of 1, 2 or 3
// bytes; index and count let the four-lane rows tell their group steps
// from the pixels after them.
struct RowCase
{
    int32_t row;
    uint32_t bytes;
    Form form;
};

// Rounds toward minus infinity, where C++ division truncates toward zero: Floor(-31, 32) is -((31
// + 31) / 32) = -1, not 0. The denominator must be positive.
int32_t Floor(int32_t numerator, int32_t denominator)
{
    return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
}

// Weights reach at most 31/32 and 63/64, so full alpha never applies the whole difference. Going
// up from 0 to 31 at alpha 255 gives 31 * 31 / 32 = 30, while going down from 31 to 0 gives 31 +
// Floor(-961, 32) = 31 - 31 = 0.
uint32_t Plain565(uint32_t d, uint32_t s, int32_t a)
{
    const int32_t a6 = a / 4, a5 = a6 / 2;
    const int32_t dr = static_cast<int32_t>(d >> 11), dg = static_cast<int32_t>((d >> 5) & 63),
                  db = static_cast<int32_t>(d & 31);
    const int32_t sr = static_cast<int32_t>(s >> 11), sg = static_cast<int32_t>((s >> 5) & 63),
                  sb = static_cast<int32_t>(s & 31);
    const int32_t r = dr + Floor((sr - dr) * a5, 32), g = dg + Floor((sg - dg) * a6, 64),
                  b = db + Floor((sb - db) * a5, 32);
    return static_cast<uint32_t>(r << 11 | g << 5 | b);
}

// The weighted average over 31 (or 63) rounded to nearest.
uint32_t Rounded565(uint32_t d, uint32_t s, int32_t a)
{
    // Dividing by the largest weight lets alpha 252 and up, where a6 is 63 and a5 is 31, return
    // the source exactly. Adding full / 2 before the division does the rounding; the terms are
    // non-negative, so truncation is enough.
    const int32_t a6 = a / 4, a5 = a6 / 2;
    auto mix = [](int32_t dc, int32_t sc, int32_t w, int32_t full) {
        return (sc * w + dc * (full - w) + full / 2) / full;
    };
    const int32_t r = mix(static_cast<int32_t>(d >> 11), static_cast<int32_t>(s >> 11), a5, 31);
    const int32_t g = mix(static_cast<int32_t>((d >> 5) & 63), static_cast<int32_t>((s >> 5) & 63), a6, 63);
    const int32_t b = mix(static_cast<int32_t>(d & 31), static_cast<int32_t>(s & 31), a5, 31);
    return static_cast<uint32_t>(r << 11 | g << 5 | b);
}

// Blends the three bytes separately. Unlike the 16-bit blend, the change is truncated toward zero,
// so a falling channel isn't pulled down an extra step. Results stay within 0 to 255, so the
// shifted bytes can't overlap.
uint32_t Plain24(uint32_t d, uint32_t s, int32_t a)
{
    uint32_t out = 0;
    for (int k = 0; k < 3; k++)
    {
        const int32_t dc = static_cast<int32_t>((d >> (8 * k)) & 255), sc = static_cast<int32_t>((s >> (8 * k)) & 255);
        const int32_t diff = (sc - dc) * a;
        out |= static_cast<uint32_t>(dc + (diff >= 0 ? diff / 256 : -(-diff / 256))) << (8 * k);
    }
    return out;
}

// Both table formulas are asymmetric, so a routine that swaps destination and source indices shows
// up: TableA(1, 0) is 8 but TableA(0, 1) is 14.
uint8_t TableA(uint32_t p, uint32_t q)
{
    return static_cast<uint8_t>(p * 7 + q * 13 + 1);
}
uint8_t TableB(uint32_t p, uint32_t q)
{
    return static_cast<uint8_t>((p * 3) ^ (q * 5));
}

// Entry 255 is what the current opacity makes of a fully opaque alpha, which serves as the weight
// for rows that take no alpha.
int32_t Opacity()
{
    return CurrentOpacityRow[255];
}
int32_t Scaled(uint32_t a)
{
    return CurrentOpacityRow[a & 255];
}

uint32_t Expected(int32_t row, uint32_t d, uint32_t s, uint32_t a, uint32_t index, uint32_t count)
{
    // Matters only to rows 18 to 23, where whole groups of four round and the remaining pixels
    // take the plain blend. With count 6, pixels 0 to 3 are grouped and 4 and 5 are not.
    const bool group = index < (count & ~3u);
    switch (row)
    {
    case 0:
    case 1:
    case 10:
    case 11:
    case 24:
    case 25:
        return s;
    case 2:
    case 3:
        return TableA(d, s);
    case 4:
    case 5:
        return TableB(d, s);
    case 6:
    case 7:
        return TableB(s, d);
    case 8:
    case 9:
        return TableA(s, d);
    case 12:
    case 13:
        return Plain565(d, s, static_cast<int32_t>(a));
    case 14:
    case 15:
        return Plain565(d, s, Opacity());
    case 16:
    case 17:
        return Plain565(d, s, Scaled(a));
    case 18:
    case 19:
        return group ? Rounded565(d, s, static_cast<int32_t>(a)) : Plain565(d, s, static_cast<int32_t>(a));
    case 20:
    case 21:
        return group ? Rounded565(d, s, Opacity()) : Plain565(d, s, Opacity());
    case 22:
        // Inside a group row 22 multiplies and shifts instead of reading the opacity row, and the
        // two can differ: alpha 255 at opacity 128 gives 255 * 128 >> 8 = 127, while the plain
        // result expected further down needs at least 128.
        return group ? Rounded565(d, s, static_cast<int32_t>(a) * Opacity() >> 8) : Plain565(d, s, Scaled(a));
    case 23:
        return group ? Rounded565(d, s, Scaled(a)) : Plain565(d, s, Scaled(a));
    case 26:
    case 27:
        return Plain24(d, s, static_cast<int32_t>(a));
    case 28:
    case 29:
        return Plain24(d, s, Opacity());
    default:
        return Plain24(d, s, Scaled(a));
    }
}

// Even rows copy and odd rows fill. Rows 12, 13, 16 to 19, 22, 23, 26, 27 and those from 30 up
// take an alpha argument; the others don't, even where they blend by opacity.
Form FormOfRow(int32_t row)
{
    const bool literal = row % 2 == 0;
    const bool alpha = (row >= 12 && row <= 13) || (row >= 16 && row <= 19) || row >= 22 ? true : false;
    const bool withAlpha = alpha && row != 24 && row != 25 && row != 28 && row != 29 && row != 20 && row != 21;
    return literal ? (withAlpha ? COPY_ALPHA : COPY) : (withAlpha ? FILL_ALPHA : FILL);
}

uint32_t BytesOfRow(int32_t row)
{
    return row < 10 ? 1 : row < 24 ? 2 : 3;
}

uint32_t Load(const uint8_t* at, uint32_t bytes)
{
    // Starts at zero because the copy fills only the low bytes of a little-endian word; a
    // three-byte pixel leaves the top byte clear. memcpy also allows the odd addresses that
    // three-byte pixels land on.
    uint32_t value = 0;
    std::memcpy(&value, at, bytes);
    return value;
}

// The slot is passed again as the count, since one routine can serve many slots and then has only
// that argument to go by. Parameters that the chosen form doesn't take are ignored.
void Call(const RunKernelRow& row, uint32_t slot, Form form, uint8_t* destination, const uint8_t* source,
          uint32_t value, const uint8_t* alpha, uint32_t alphaWord)
{
    switch (form)
    {
    case COPY:
        row[slot].copy(destination, source, slot);
        break;
    case FILL:
        row[slot].fill(destination, value, slot);
        break;
    case COPY_ALPHA:
        row[slot].copyAlpha(destination, source, alpha, slot);
        break;
    case FILL_ALPHA:
        row[slot].fillAlpha(destination, value, alphaWord, slot);
        break;
    }
}

class RunKernels : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        for (CColorTable* table : {&PaletteBlendTableA, &PaletteBlendTableB})
        {
            table->SetKind(CColorTable::BLEND_TABLE);
            for (uint32_t p = 0; p < 256; p++)
                for (uint32_t q = 0; q < 256; q++)
                    table->GetData()[p * 256 + q] = table == &PaletteBlendTableA ? TableA(p, q) : TableB(p, q);
        }
    }
    // The tables and the opacity row outlive the fixture, so they are put back to keep one test's
    // choice from reaching the next.
    void TearDown() override
    {
        PaletteBlendTableA.SetKind(CColorTable::EMPTY);
        PaletteBlendTableB.SetKind(CColorTable::EMPTY);
        PointOpacityRowAt(255);
    }
};

// Every slot of every row on seeded pixels, with guard pixels either
// side: the run gives the per-pixel formula and nothing else changes.
TEST_F(RunKernels, EverySlotOfEveryRowGivesTheRowsFormulaAndWritesOnlyItsRun)
{
    // The standard fixes this generator's sequence, so a failure repeats with the same pixels.
    // Adding or moving a draw changes the values that follow.
    std::mt19937 random(17);
    for (int32_t row = 0; row < RUN_KERNEL_ROWS; row++)
    {
        const uint32_t bytes = BytesOfRow(row);
        const Form form = FormOfRow(row);
        for (uint32_t n = 0; n < 64; n++)
        {
            PointOpacityRowAt(static_cast<int32_t>(random() % 256));
            // One guard pixel lies before and one after the run. The extra source and alpha bytes
            // keep those buffers non-empty when n is 0.
            std::vector<uint8_t> destination((n + 2) * bytes), source(n * bytes + 4), alpha(n + 1);
            for (uint8_t& b : destination)
                b = static_cast<uint8_t>(random());
            for (uint8_t& b : source)
                b = static_cast<uint8_t>(random());
            for (uint8_t& b : alpha)
                b = static_cast<uint8_t>(random());
            // High bytes of the fill value and alpha words are noise the
            // routines must ignore.
            const uint32_t value = static_cast<uint32_t>(random());
            const uint32_t alphaWord = static_cast<uint32_t>(random());
            std::vector<uint8_t> expected = destination;
            const uint32_t mask = bytes == 3 ? 0xFFFFFFu : (1u << (8 * bytes)) - 1;
            for (uint32_t i = 0; i < n; i++)
            {
                uint8_t* at = expected.data() + (i + 1) * bytes;
                const bool literal = form == COPY || form == COPY_ALPHA;
                const uint32_t s = literal ? Load(source.data() + i * bytes, bytes) : value & mask;
                const uint32_t a = form == COPY_ALPHA ? alpha[i] : alphaWord & 255;
                // A pixel's result depends only on its own old value, so the expectation can be
                // built in place without disturbing later pixels.
                const uint32_t result = Expected(row, Load(at, bytes), s, a, i, n);
                std::memcpy(at, &result, bytes);
            }
            Call(RunKernelTable[row], n, form, destination.data() + bytes, source.data(), value, alpha.data(),
                 alphaWord);
            ASSERT_EQ(destination, expected) << "row " << row << " slot " << n;
        }
    }
}

// Slot 17 is the first past sixteen, so later slots are compared with it. A routine shared this
// way has to take its length from the count argument.
TEST_F(RunKernels, SlotsPastSixteenShareOneGeneralRoutine)
{
    for (int32_t row = 0; row < RUN_KERNEL_ROWS; row++)
        for (int32_t slot = 18; slot < RUN_KERNEL_SLOTS; slot++)
            EXPECT_EQ(RunKernelTable[row][slot].copy, RunKernelTable[row][17].copy) << row << " " << slot;
}

TEST_F(RunKernels, ConversionRowsWriteTheExpandedPixelAndNothingForCountZero)
{
    struct Case
    {
        const RunKernelRow* row;
        Form form;
        uint16_t word;
        uint8_t alpha;
        std::vector<uint8_t> bytes;
    };
    // Expected bytes run blue, green, red: 0xF800 has only its red field full, and 31 expands to
    // 255 in the third byte. The 32-bit rows add a fourth byte, 255 without alpha and the given
    // alpha otherwise, while the 24-bit rows have nowhere to keep it.
    const Case cases[] = {
        {&RunConvert565To24Copy, COPY, 0xF800, 0, {0, 0, 255}},
        {&RunConvert565To24Fill, FILL, 0x07E0, 0, {0, 255, 0}},
        {&RunConvert565To24CopyAlpha, COPY_ALPHA, 0x001F, 9, {255, 0, 0}},
        {&RunConvert565To24FillAlpha, FILL_ALPHA, 0xF800, 9, {0, 0, 255}},
        {&RunConvert565To32Copy, COPY, 0xF800, 0, {0, 0, 255, 255}},
        {&RunConvert565To32Fill, FILL, 0x001F, 0, {255, 0, 0, 255}},
        {&RunConvert565To32CopyAlpha, COPY_ALPHA, 0x07E0, 77, {0, 255, 0, 77}},
        {&RunConvert565To32FillAlpha, FILL_ALPHA, 0x07E0, 77, {0, 255, 0, 77}},
    };
    for (const Case& c : cases)
    {
        const size_t pixel = c.bytes.size();
        const uint8_t source[4] = {static_cast<uint8_t>(c.word), static_cast<uint8_t>(c.word >> 8),
                                   static_cast<uint8_t>(c.word), static_cast<uint8_t>(c.word >> 8)};
        const uint8_t alpha[2] = {c.alpha, c.alpha};
        std::vector<uint8_t> destination(3 * pixel, 0xA5);
        // Count 0 through slot 0, then two pixels through slot 2.
        Call(*c.row, 0, c.form, destination.data(), source, 0xABCD0000u | c.word, alpha, 0x1200u | c.alpha);
        EXPECT_EQ(destination, std::vector<uint8_t>(3 * pixel, 0xA5));
        // The 0xABCD and 0x12 parts are noise: only the low 16 bits of the value and the low byte
        // of the alpha word may count.
        Call(*c.row, 2, c.form, destination.data(), source, 0xABCD0000u | c.word, alpha, 0x1200u | c.alpha);
        for (size_t i = 0; i < 2 * pixel; i++)
            EXPECT_EQ(destination[i], c.bytes[i % pixel]) << i;
        EXPECT_EQ(destination[2 * pixel], 0xA5);
        // One routine serves all slots of these rows, so it has to handle a count of zero itself.
        for (int32_t slot = 1; slot < RUN_KERNEL_SLOTS; slot++)
            EXPECT_EQ((*c.row)[slot].copy, (*c.row)[0].copy);
    }
}

TEST_F(RunKernels, PaletteWordsOfIndicesAreDrawnOntoSixteenBits)
{
    // The lookup entry is wider than a pixel. Only its low half, 0xF800, may be written; the
    // 0x1234 above it must be dropped.
    Palette565Lookup[3] = 0x1234F800;
    const uint8_t source[3] = {3, 3, 3};
    uint16_t destination[4] = {1, 1, 1, 1};
    RunConvert8To565Copy[3].copy(reinterpret_cast<uint8_t*>(destination), source, 3);
    // Byte offset 6 is the fourth pixel, just past the run copied above. Of 0x7703 only the low
    // byte, index 3, selects the palette entry.
    RunConvert8To565Fill[1].fill(reinterpret_cast<uint8_t*>(destination) + 6, 0x7703, 1);
    EXPECT_EQ(destination[0], 0xF800);
    EXPECT_EQ(destination[3], 0xF800);
}

TEST(Blend24, TruncatesTowardZero)
{
    // Arguments are destination, source and alpha. 255 * 255 / 256 is 254, so full alpha stops one
    // short of the source both ways: 254 going up and 255 - 254 = 1 going down.
    EXPECT_EQ(Blend24(0, 255, 255), 254);
    EXPECT_EQ(Blend24(255, 0, 255), 1);
    EXPECT_EQ(Blend24(0, 255, 1), 0);
    EXPECT_EQ(Blend24(10, 20, 128), 15);
    EXPECT_EQ(Blend24(200, 100, 128), 150);
    EXPECT_EQ(Blend24(100, 100, 128), 100);
}

// Takes field values, not bytes: red and blue within 0 to 31, green within 0 to 63. Nothing masks
// them, so an excess would run into a neighbouring field.
uint16_t Rgb(int r, int g, int b)
{
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

TEST_F(RunKernels, PlainBlendFloorsTowardTheLowerValue)
{
    struct Case
    {
        uint16_t d, s;
        uint32_t a;
        uint16_t want;
    };
    // Alpha loses its low bits first, so 3 gives weight 0 and changes nothing. Alpha 4 gives green
    // weight 1 and red and blue 0: green becomes 63 + Floor(-63, 64) = 62 and the others stay 31.
    // Alpha 8 gives weights 2 and 1, so white blended toward black becomes 30, 61, 30.
    const Case cases[] = {
        {Rgb(0, 0, 0), Rgb(31, 63, 31), 255, Rgb(30, 62, 30)}, {Rgb(31, 63, 31), Rgb(0, 0, 0), 255, Rgb(0, 0, 0)},
        {Rgb(0, 0, 0), Rgb(31, 63, 31), 128, Rgb(15, 31, 15)}, {Rgb(31, 63, 31), Rgb(0, 0, 0), 128, Rgb(15, 31, 15)},
        {Rgb(31, 63, 31), Rgb(0, 0, 0), 3, Rgb(31, 63, 31)},   {Rgb(31, 63, 31), Rgb(0, 0, 0), 4, Rgb(31, 62, 31)},
        {Rgb(0, 0, 0), Rgb(31, 63, 31), 7, Rgb(0, 0, 0)},      {Rgb(31, 63, 31), Rgb(0, 0, 0), 8, Rgb(30, 61, 30)},
    };
    for (const Case& c : cases)
    {
        uint16_t pixel = c.d;
        RunKernelTable[13][1].fillAlpha(reinterpret_cast<uint8_t*>(&pixel), c.s, c.a, 1);
        EXPECT_EQ(pixel, c.want) << c.d << " " << c.s << " " << c.a;
    }
}

TEST_F(RunKernels, OpacityRowsAtFullOpacityMatchAlphaRowsAtFullAlpha)
{
    // Opacity 255 must leave alpha bytes as they are, which is why row 16 is also compared with
    // row 12 below for alphas of 10, 128 and 200.
    PointOpacityRowAt(255);
    const uint16_t source[3] = {Rgb(31, 0, 5), Rgb(3, 63, 31), 0xFFFF};
    const uint8_t full[3] = {255, 255, 255};
    const uint8_t alpha[3] = {10, 128, 200};
    uint16_t byOpacity[3] = {1, 2000, 60000}, byAlpha[3] = {1, 2000, 60000};
    RunKernelTable[14][3].copy(reinterpret_cast<uint8_t*>(byOpacity), reinterpret_cast<const uint8_t*>(source), 3);
    RunKernelTable[12][3].copyAlpha(reinterpret_cast<uint8_t*>(byAlpha), reinterpret_cast<const uint8_t*>(source), full,
                                    3);
    EXPECT_EQ(std::vector<uint16_t>(byOpacity, byOpacity + 3), std::vector<uint16_t>(byAlpha, byAlpha + 3));
    RunKernelTable[15][3].fill(reinterpret_cast<uint8_t*>(byOpacity), 0xF81F, 3);
    RunKernelTable[13][3].fillAlpha(reinterpret_cast<uint8_t*>(byAlpha), 0xF81F, 255, 3);
    EXPECT_EQ(std::vector<uint16_t>(byOpacity, byOpacity + 3), std::vector<uint16_t>(byAlpha, byAlpha + 3));
    uint16_t scaled[3] = {7, 7, 7}, plain[3] = {7, 7, 7};
    RunKernelTable[16][3].copyAlpha(reinterpret_cast<uint8_t*>(scaled), reinterpret_cast<const uint8_t*>(source), alpha,
                                    3);
    RunKernelTable[12][3].copyAlpha(reinterpret_cast<uint8_t*>(plain), reinterpret_cast<const uint8_t*>(source), alpha,
                                    3);
    EXPECT_EQ(std::vector<uint16_t>(scaled, scaled + 3), std::vector<uint16_t>(plain, plain + 3));
}

// ---- Four-lane rows ----------------------------------------------------

// For every pair of channel values and every weight, the lane result is
// the rounded weighted average, within -1..+2 of the plain blend, and the
// source itself from weight 252 up.
TEST_F(RunKernels, FourLaneStepsRoundTheWeightedAverage)
{
    for (int32_t a = 0; a < 256; a++)
        for (int32_t d = 0; d < 64; d++)
            for (int32_t s = 0; s < 64; s++)
            {
                // Red and blue reuse the low five bits of the green values, so the two 64-step
                // loops also cover all 32 * 32 pairs of the narrower fields.
                const uint16_t dw = Rgb(d & 31, d, d & 31), sw = Rgb(s & 31, s, s & 31);
                uint16_t pixels[4] = {dw, dw, dw, dw};
                // Slot 4 is exactly one group, so no pixel falls to the plain blend.
                RunKernelTable[19][4].fillAlpha(reinterpret_cast<uint8_t*>(pixels), sw, static_cast<uint32_t>(a), 4);
                ASSERT_EQ(pixels[0], Rounded565(dw, sw, a)) << a << " " << d << " " << s;
                ASSERT_EQ(pixels[3], pixels[0]);
                const uint16_t plain = static_cast<uint16_t>(Plain565(dw, sw, a));
                for (int shift : {0, 5, 11})
                {
                    const int32_t mask = shift == 5 ? 63 : 31;
                    const int32_t delta = ((pixels[0] >> shift) & mask) - ((plain >> shift) & mask);
                    ASSERT_GE(delta, -1);
                    ASSERT_LE(delta, 2);
                }
                if (a >= 252)
                {
                    ASSERT_EQ(pixels[0], sw);
                }
            }
}

TEST_F(RunKernels, FourLaneRowsMatchTheirTableCases)
{
    const uint8_t full[5] = {255, 255, 255, 255, 255};
    const uint16_t red[5] = {0xF800, 0xF800, 0xF800, 0xF800, 0xF800};
    uint16_t pixels[5] = {};
    // Five pixels make one group and one leftover. Over black, full alpha brings the group to red
    // 31 (0xF800) but the leftover only to 31 * 31 / 32 = 30 (0xF000).
    RunKernelTable[18][5].copyAlpha(reinterpret_cast<uint8_t*>(pixels), reinterpret_cast<const uint8_t*>(red), full, 5);
    EXPECT_EQ(std::vector<uint16_t>(pixels, pixels + 5),
              (std::vector<uint16_t>{0xF800, 0xF800, 0xF800, 0xF800, 0xF000}));

    PointOpacityRowAt(128);
    // Black over white.
    const uint16_t black[5] = {};
    uint16_t lanes[5] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, plain[1] = {0xFFFF};
    RunKernelTable[22][5].copyAlpha(reinterpret_cast<uint8_t*>(lanes), reinterpret_cast<const uint8_t*>(black), full,
                                    5);
    RunKernelTable[16][1].copyAlpha(reinterpret_cast<uint8_t*>(plain), reinterpret_cast<const uint8_t*>(black), full,
                                    1);
    // The group's alpha of 127 reduces to weights 15 and 31, leaving 16, 32, 16 of white (0x8410).
    // The leftover goes through the opacity row and gets weights 16 and 32, leaving 15, 31, 15
    // (0x7BEF), the same as row 16.
    EXPECT_EQ(std::vector<uint16_t>(lanes, lanes + 5), (std::vector<uint16_t>{0x8410, 0x8410, 0x8410, 0x8410, 0x7BEF}));
    EXPECT_EQ(plain[0], 0x7BEF);

    PointOpacityRowAt(0);
    const uint16_t whiteSix[6] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint16_t untouched[6] = {1, 2, 3, 0xF800, 0x1234, 9};
    // Six pixels put both paths to the test at opacity 0: a full group and two leftovers, none of
    // which may change.
    RunKernelTable[20][6].copy(reinterpret_cast<uint8_t*>(untouched), reinterpret_cast<const uint8_t*>(whiteSix), 6);
    RunKernelTable[21][6].fill(reinterpret_cast<uint8_t*>(untouched), 0xFFFF, 6);
    EXPECT_EQ(std::vector<uint16_t>(untouched, untouched + 6), (std::vector<uint16_t>{1, 2, 3, 0xF800, 0x1234, 9}));
}

// Runs shorter than a group take the plain arithmetic: rows 18..23 equal
// rows 12..17.
TEST_F(RunKernels, ShortFourLaneRunsEqualThePlainRows)
{
    std::mt19937 random(5);
    for (int32_t trial = 0; trial < 200; trial++)
    {
        PointOpacityRowAt(static_cast<int32_t>(random() % 256));
        const uint32_t n = 1 + random() % 3;
        uint16_t source[3], start[3];
        uint8_t alpha[3];
        for (uint32_t i = 0; i < 3; i++)
        {
            source[i] = static_cast<uint16_t>(random());
            start[i] = static_cast<uint16_t>(random());
            alpha[i] = static_cast<uint8_t>(random());
        }
        for (int32_t row = 12; row < 18; row++)
        {
            uint16_t plain[3], lanes[3];
            std::memcpy(plain, start, sizeof start);
            std::memcpy(lanes, start, sizeof start);
            const Form form = FormOfRow(row);
            Call(RunKernelTable[row], n, form, reinterpret_cast<uint8_t*>(plain),
                 reinterpret_cast<const uint8_t*>(source), source[0], alpha, alpha[0]);
            // Each four-lane row sits six after its plain counterpart and takes the same form, so
            // form serves both calls.
            Call(RunKernelTable[row + 6], n, form, reinterpret_cast<uint8_t*>(lanes),
                 reinterpret_cast<const uint8_t*>(source), source[0], alpha, alpha[0]);
            // All three pixels are compared, so a write past n by just one of the two routines
            // also shows.
            ASSERT_EQ(std::vector<uint16_t>(plain, plain + 3), std::vector<uint16_t>(lanes, lanes + 3)) << row;
        }
    }
}

} // namespace

namespace {

// Seeded runs of every length, alpha and opacity through one set of rows
// 18..23; answers the hash of every result.
uint64_t HashOfRuns(const RunKernelRow* rows)
{
    // The fixed seed gives separate calls identical inputs, so two sets of rows can be compared by
    // their hashes. The order of the draws is part of the result: moving one changes the value the
    // test below pins. rows is indexed from 0, entry 0 standing for row 18.
    std::mt19937 random(2026);
    uint64_t hash = FNV1A_START;
    for (int32_t trial = 0; trial < 2000; trial++)
    {
        PointOpacityRowAt(static_cast<int32_t>(random() % 256));
        const uint32_t n = random() % 64;
        uint16_t destination[64], source[64];
        uint8_t alpha[64];
        for (uint32_t i = 0; i < 64; i++)
        {
            destination[i] = static_cast<uint16_t>(random());
            source[i] = static_cast<uint16_t>(random());
            alpha[i] = static_cast<uint8_t>(random());
        }
        const int32_t row = static_cast<int32_t>(random() % 6);
        Call(rows[row], n, FormOfRow(18 + row), reinterpret_cast<uint8_t*>(destination),
             reinterpret_cast<const uint8_t*>(source), source[0], alpha, alpha[0]);
        // Takes in all 64 pixels, not just the n of the run, so a write past the run's end counts
        // too. Each hash continues from the previous trial's.
        hash = Fnv1a(hash, reinterpret_cast<const uint8_t*>(destination), sizeof destination);
    }
    PointOpacityRowAt(255);
    return hash;
}

TEST(FourLaneFastForm, GivesTheReferenceBits)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    const uint64_t reference = HashOfRuns(RunKernelFourLaneReference);
    EXPECT_EQ(HashOfRuns(&RunKernelTable[18]), reference);
    // The fixed value catches a change that shifts both sets of rows alike, which comparing them
    // with each other can't.
    EXPECT_EQ(reference, 9646299878043789692u);
}

// The fast rows blend a run's last pixels in part-filled lanes: over runs
// whose pixels and alpha bytes fill their buffers exactly (the sanitizer
// build faults on any byte read or written past them), every slot of rows
// 18..23 gives the reference rows' bits.
TEST(FourLaneFastForm, RunsEndingWhereTheirBuffersEndGiveTheReferenceBits)
{
    std::mt19937 random(31);
    for (int32_t row = 0; row < 6; row++)
        for (uint32_t n = 1; n < 64; n++)
        {
            PointOpacityRowAt(static_cast<int32_t>(random() % 256));
            std::vector<uint16_t> source(n), fast(n);
            std::vector<uint8_t> alpha(n);
            for (uint32_t i = 0; i < n; i++)
            {
                source[i] = static_cast<uint16_t>(random());
                fast[i] = static_cast<uint16_t>(random());
                alpha[i] = static_cast<uint8_t>(random());
            }
            // Copied before either run, so both sets blend the same starting pixels.
            std::vector<uint16_t> reference = fast;
            const uint32_t alphaWord = static_cast<uint32_t>(random());
            for (auto [rows, pixels] :
                 {std::pair{&RunKernelTable[18], &fast}, {RunKernelFourLaneReference, &reference}})
                Call(rows[row], n, FormOfRow(18 + row), reinterpret_cast<uint8_t*>(pixels->data()),
                     reinterpret_cast<const uint8_t*>(source.data()), source[0], alpha.data(), alphaWord);
            ASSERT_EQ(fast, reference) << "row " << 18 + row << " slot " << n;
        }
    PointOpacityRowAt(255);
}

// Every run length a row can copy (up to 63 pixels of 3 bytes), from and
// to every start within a block, over seeded bytes: exactly the run's bytes
// change, to the source's.
TEST(RunCopy, EveryLengthAtEveryStartCopiesExactlyTheRun)
{
    std::mt19937 random(11);
    // The furthest access starts at 15 and covers 189 bytes, ending at 204, so 208 leaves bytes
    // behind it to expose an overrun.
    std::vector<uint8_t> source(208), before(208);
    for (uint8_t& byte : source)
        byte = static_cast<uint8_t>(random());
    for (uint8_t& byte : before)
        byte = static_cast<uint8_t>(random());
    for (size_t bytes = 0; bytes <= 189; bytes++)
        for (size_t start = 0; start < 16; start++)
        {
            std::vector<uint8_t> copied = before;
            std::vector<uint8_t> expected = before;
            // As start rises from 0 to 15 the source offset falls from 15 to 0, so the two
            // addresses pass through different alignments relative to each other. A length of 0
            // must change nothing.
            CopyRun(copied.data() + start, source.data() + 15 - start, bytes);
            std::memcpy(expected.data() + start, source.data() + 15 - start, bytes);
            ASSERT_EQ(copied, expected) << bytes << " " << start;
        }
}

} // namespace
