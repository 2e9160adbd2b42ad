/*
 * Checks how a blit type picks its routine from the depth and encoding of two frames, how it turns
 * an opacity into a byte and a level, and how the registry answers by index and name. Entries go
 * in through AddEntry and come back through Lookup, and the tests compare the returned pointers,
 * so nothing is drawn here. The first three tests build blit types of their own; the last one
 * reads the shared registry without changing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/types/blit_type.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "tests/support/files/name_bytes.h"

namespace {

// Three empty routines that differ in address alone, so the pointer Lookup returns tells which
// entry it chose.
void First(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitType*)
{
}
void Second(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitType*)
{
}
void Third(CFrameInterface*, const CRect&, CFrameInterface*, const CRect&, CBlitType*)
{
}

// Adds nothing to the base, so a test starts with a type that holds just the entries it adds
// itself.
class CTestBlit : public CBlitType
{
};

class BlitTypes : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }

    static void MakeFrame(CFrame& frame, int32_t bits, uint32_t encoding)
    {
        // Create has to come first: it puts the depth into the format word, and the encoding is
        // then or-ed in beside it.
        frame.Create(2, 2, bits);
        frame.SetFormatWord(frame.GetFormat() | encoding);
    }
};

} // namespace

TEST_F(BlitTypes, LookupFindsTheEntryOfThePairAndCachesIt)
{
    CTestBlit blit;
    blit.AddEntry(16, 0, 16, 0, First);
    blit.AddEntry(16, 4, 16, 0, Second);
    CFrame plain16, alpha16, plain32;
    MakeFrame(plain16, 16, 0);
    MakeFrame(alpha16, 16, FRAME_ENCODING_RLE_ALPHA);
    MakeFrame(plain32, 32, 0);

    EXPECT_EQ(blit.Lookup(&plain16, &plain16), &First);
    // The second call repeats the pair just asked for, so a remembered answer must equal the
    // searched one; the miss below is repeated for the same reason.
    EXPECT_EQ(blit.Lookup(&plain16, &plain16), &First);
    EXPECT_EQ(blit.Lookup(&alpha16, &plain16), &Second);
    EXPECT_EQ(blit.Lookup(&plain32, &plain16), nullptr);
    EXPECT_EQ(blit.Lookup(&plain32, &plain16), nullptr);
    // Bits outside the depth and encoding do not make another pair.
    plain32.SetFormatWord(plain32.GetFormat() | FRAME_BORROWED_PIXELS | 0x11);
    EXPECT_EQ(blit.Lookup(&plain16, &plain16), &First);
    EXPECT_EQ(blit.Lookup(&plain32, &plain16), nullptr);
    plain32.SetFormatWord(FRAME_DEPTH_32);
    alpha16.SetFormatWord(FRAME_DEPTH_16);

    // A pair entered after a miss is found.
    blit.AddEntry(32, 0, 16, 0, Third);
    // The earlier lookups of this pair gave nullptr, so a remembered miss that outlived AddEntry
    // would show up here.
    EXPECT_EQ(blit.Lookup(&plain32, &plain16), &Third);
}

TEST_F(BlitTypes, AddingAKeyAgainReplacesItsRoutineInPlace)
{
    CTestBlit blit;
    blit.AddEntry(8, 0, 16, 0, First);
    blit.AddEntry(16, 0, 16, 0, First);
    blit.AddEntry(8, 0, 16, 0, Second);
    // Three calls leave two entries, because the key (8, 0, 16, 0) was already present and took
    // the new routine.
    EXPECT_EQ(blit.GetEntryCount(), 2u);
    CFrame frame8, frame16;
    frame8.Create(1, 1, 8);
    frame16.Create(1, 1, 16);
    EXPECT_EQ(blit.Lookup(&frame8, &frame16), &Second);
}

TEST_F(BlitTypes, OpacityGivesByteAndLevelAndIsHeldInRange)
{
    // Byte and level run in opposite directions: 255 goes with 0 at full opacity, 0 with 5 at
    // none. NaN counts as fully opaque, while the infinities are held to 1 and 0 like other values
    // out of range.
    const struct
    {
        float opacity;
        float stored;
        int32_t byte;
        int32_t level;
    } cases[] = {
        {1.0f, 1.0f, 255, 0},
        {0.5f, 0.5f, 128, 2},
        {0.0f, 0.0f, 0, 5},
        {0.999f, 0.999f, 255, 0},
        {1.5f, 1.0f, 255, 0},
        {-0.2f, 0.0f, 0, 5},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 255, 0},
        {std::numeric_limits<float>::infinity(), 1.0f, 255, 0},
        {-std::numeric_limits<float>::infinity(), 0.0f, 0, 5},
    };
    for (const auto& c : cases)
    {
        CTestBlit blit;
        blit.SetOpacity(c.opacity);
        EXPECT_EQ(blit.GetOpacity(), c.stored) << c.opacity;
        EXPECT_EQ(blit.GetOpacityByte(), c.byte) << c.opacity;
        EXPECT_EQ(blit.GetTranslucencyLevel(), c.level) << c.opacity;

        // Through four stream bytes, as demo files carry it.
        CMemoryStream stream;
        // The raw value is written, not the held one, so ReadOpacity must bring it into range
        // itself: 1.5 still has to give byte 255.
        stream.Write(&c.opacity, 4);
        stream.Seek(0);
        CTestBlit read;
        read.ReadOpacity(stream);
        EXPECT_EQ(read.GetOpacityByte(), c.byte) << c.opacity;
    }
    CTestBlit blit;
    blit.SetOpacity(0.25f);
    CMemoryStream stream;
    blit.WriteOpacity(stream);
    EXPECT_EQ(stream.GetSize(), 4u);
    stream.Seek(0);
    CTestBlit read;
    read.ReadOpacity(stream);
    EXPECT_EQ(read.GetOpacity(), 0.25f);
    EXPECT_EQ(read.GetOpacityByte(), 64);
    EXPECT_EQ(read.GetTranslucencyLevel(), 4);
}

TEST_F(BlitTypes, TheRegistryNamesSevenTypesInItsFixedOrder)
{
    CBlitTypeRegistry& registry = GetBlitTypeRegistry();
    EXPECT_EQ(&registry, &GetBlitTypeRegistry());
    const char* names[] = {"Normal",         "Transparent Mask", "Blend Black Bias",   "Blend Test Light",
                           "Blit As Shadow", "Normal Scale",     "Blend Amplify Light"};
    // A wrong count stops the test here, since the loop below indexes the seven names.
    ASSERT_EQ(registry.GetCount(), 7u);
    for (uint32_t i = 0; i < 7; i++)
    {
        EXPECT_STREQ(BytesOf(registry.GetName(i)), names[i]);
        EXPECT_EQ(registry.GetBlitType(static_cast<int32_t>(i)), registry.GetEntry(i).value);
    }
    EXPECT_EQ(registry.GetBlitType(0), &GetBlitNormal());
    EXPECT_EQ(registry.FindValue(&GetBlitNormal()), 0);
    // The lower-case spelling finds "Blit As Shadow", so the search ignores case.
    EXPECT_EQ(registry.Find("blit as shadow", 0), 4);
    // An index below zero or past the last type falls back to Normal rather than to a null
    // pointer.
    EXPECT_EQ(registry.GetBlitType(-1), &GetBlitNormal());
    EXPECT_EQ(registry.GetBlitType(99), &GetBlitNormal());
    EXPECT_EQ(registry.GetBlitType(5)->GetKind(), CBlitType::SCALES);
    EXPECT_EQ(registry.GetBlitType(1), &GetBlitTransparentMask());
    EXPECT_EQ(registry.GetBlitType(2)->GetEntryCount(), 9u);
}
