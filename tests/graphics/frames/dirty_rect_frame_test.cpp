/*
 * Checks how drawing is tracked in cells of 32 x 32 pixels and how just the changed parts are
 * copied to the surfaces of a flip chain. A drawing call marks a rectangle inside every cell it
 * touches; presenting joins those rectangles into runs and copies them, together with the cells of
 * that surface's last present. The first tests work on the bare grid, the next on a frame with
 * plain frames as destinations, and the last on the screen frame over a fake display. Those
 * compare the picture shown with a full redraw, so a cell missed by the tracking shows up as a
 * wrong pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/screen_blit_types.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/dirty_cell_grid.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/screen/screen_frame.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

// The expected edges count from the cell's own corner, not the frame's, with right and bottom
// excluded. Pixel 40 in column 1 is therefore 40 - 32 = 8.
void ExpectCell(const CDirtyCellGrid& grid, uint32_t column, uint32_t row, DirtyCell expected)
{
    const DirtyCell* cell = grid.GetCell(column, row);
    // Stops here for a cell outside the grid, whose null pointer the lines below would follow.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->dirty, expected.dirty) << column << "," << row;
    EXPECT_EQ(cell->x0, expected.x0) << column << "," << row;
    EXPECT_EQ(cell->y0, expected.y0) << column << "," << row;
    EXPECT_EQ(cell->x1, expected.x1) << column << "," << row;
    EXPECT_EQ(cell->y1, expected.y1) << column << "," << row;
}

// Gives the runs in frame coordinates and in the order the grid visits them, which the comparisons
// rely on.
std::vector<CRect> Runs(const CDirtyCellGrid& grid)
{
    std::vector<CRect> runs;
    grid.ForEachRun([&](const CRect& run) { runs.push_back(run); });
    return runs;
}

// A frame that remembers the destination rectangle of every blit onto it.
class CBlitRecorder : public CFrame
{
public:
    bool Blit(CFrameInterface* source, CRect& sourceRect, CRect& destinationRect, CBlitType* blitType) override
    {
        // Taken down before the base class gets the rectangle, which is passed by reference and
        // could be changed there. The list thus holds what the caller asked for.
        copies.push_back(destinationRect);
        return CFrame::Blit(source, sourceRect, destinationRect, blitType);
    }
    std::vector<CRect> copies;
};

// Order counts: the same rectangles in another order are not equal. The sizes are compared first,
// so that the loop can index both lists.
bool SameRects(const std::vector<CRect>& a, const std::vector<CRect>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

class DirtyRectFrame : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }

    // A frame whose every cell has been presented, so nothing is dirty.
    void MakeClean(CDirtyRectFrame& frame, int32_t width, int32_t height)
    {
        frame.Create(width, height, 16);
        // With one buffer, both presents below go to the same surface's grids.
        frame.SetBufferCount(1);
        CFrame sink;
        sink.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 16);
        // The new sink is black in its corner, so the first present copies the whole frame. The
        // second brings those cells once more, and after it none are left over.
        frame.PresentDirty(&sink, &GetBlitNormal());
        frame.PresentDirty(&sink, &GetBlitNormal());
        frame.Clear();
    }
};

// ---- the cell grid

TEST_F(DirtyRectFrame, MarkingWidensACellsRectangle)
{
    CDirtyCellGrid grid;
    grid.Resize(800, 600);
    grid.MarkRect(CRect{10, 10, 11, 11});
    ExpectCell(grid, 0, 0, {1, 10, 10, 11, 11});
    // Crosses the border at x 32. Cell (0, 0) grows to hold both marks, from 5 to 32 and from 10
    // to 21, and cell (1, 0) gets the rest, 40 - 32 = 8 pixels wide.
    grid.MarkRect(CRect{5, 20, 40, 21});
    ExpectCell(grid, 0, 0, {1, 5, 10, 32, 21});
    ExpectCell(grid, 1, 0, {1, 0, 20, 8, 21});
    EXPECT_FALSE(grid.IsDirty(2, 0));
    EXPECT_FALSE(grid.IsDirty(0, 1));
}

TEST_F(DirtyRectFrame, AGridOverTheScreenHasItsLastRowPastTheEdge)
{
    CDirtyCellGrid grid;
    // 800 / 32 is 25 columns exactly, but 600 / 32 is 18.75, so there are 19 rows and the last one
    // runs from 576 to 608.
    grid.Resize(800, 600);
    EXPECT_EQ(grid.GetColumns(), 25u);
    EXPECT_EQ(grid.GetRows(), 19u);
    EXPECT_EQ(grid.GetCell(25, 0), nullptr);
    EXPECT_EQ(grid.GetCell(0, 19), nullptr);
    EXPECT_FALSE(grid.IsDirty(100, 100));
    // This rectangle and the next lie wholly outside the grid on opposite sides and must not be
    // pulled into its edge cells.
    grid.MarkRect(CRect{-50, -50, -1, -1});
    grid.MarkRect(CRect{900, 700, 1000, 800});
    EXPECT_TRUE(Runs(grid).empty());
    // The last row begins at 576, so 590 becomes 14. The lower edge is held at the cell's 32,
    // which is pixel 608 and still past the frame's 600.
    grid.MarkRect(CRect{0, 590, 800, 640});
    ExpectCell(grid, 3, 18, {1, 0, 14, 32, 32});
}

TEST_F(DirtyRectFrame, RunsJoinFullWidthNeighboursWithTheSameRows)
{
    // Two neighbours may join when their rectangles meet at the shared edge and have the same
    // rows. Joining (1, 1) with the taller (2, 1) would add pixels that nobody marked.
    CDirtyCellGrid grid;
    grid.Resize(800, 600);
    grid.MarkRect(CRect{20, 4, 64, 9});   // cells 0 and 1, rows 4-9 in both
    grid.MarkRect(CRect{70, 40, 96, 50}); // cell (2, 1)
    grid.MarkRect(CRect{64, 42, 66, 44}); // widens (2, 1) to its left edge
    grid.MarkRect(CRect{0, 40, 64, 45});  // (0, 1) and (1, 1): rows 8-13, unlike (2, 1)
    // Row by row and from left to right within a row.
    const std::vector<CRect> expected = {
        {20, 4, 64, 9},
        {0, 40, 64, 45},
        {64, 40, 96, 50},
    };
    EXPECT_TRUE(SameRects(Runs(grid), expected));
}

TEST_F(DirtyRectFrame, GridsMergeAndCopyCellByCell)
{
    CDirtyCellGrid a, b;
    a.Resize(64, 32);
    b.Resize(64, 32);
    a.MarkRect(CRect{4, 4, 8, 8});
    b.MarkRect(CRect{2, 6, 6, 10});
    b.MarkRect(CRect{40, 1, 41, 2});
    // Cell (0, 0) becomes the smallest rectangle round both marks: 4-8 by 4-8 with 2-6 by 6-10
    // gives 2-8 by 4-10. Cell (1, 0) is clean in the first grid and takes the other's rectangle as
    // it is.
    a.MergeFrom(b);
    ExpectCell(a, 0, 0, {1, 2, 4, 8, 10});
    ExpectCell(a, 1, 0, {1, 8, 1, 9, 2});
    // Emptied first, so that what is found after the copy cannot be the grid's own marks.
    b.ClearAll();
    b.CopyFrom(a);
    ExpectCell(b, 0, 0, {1, 2, 4, 8, 10});
    b.MarkAll();
    ExpectCell(b, 1, 0, {1, 0, 0, 32, 32});
}

// ---- the frame

TEST_F(DirtyRectFrame, BuffersAdvanceInTurnAndNeverNumberZero)
{
    CDirtyRectFrame frame;
    frame.Create(64, 64, 16);
    EXPECT_EQ(frame.GetBufferCount(), 3u);
    std::vector<uint32_t> buffers;
    for (int32_t i = 0; i < 4; i++)
    {
        buffers.push_back(frame.GetCurrentBuffer());
        frame.AdvanceBuffer();
    }
    EXPECT_EQ(buffers, (std::vector<uint32_t>{0, 1, 2, 0}));
    // A count of zero is held at one, so there is a buffer to be current, and advancing from 0
    // comes back to 0.
    frame.SetBufferCount(0);
    EXPECT_EQ(frame.GetBufferCount(), 1u);
    frame.NextBuffer();
    EXPECT_EQ(frame.GetCurrentBuffer(), 0u);
    frame.SetPixel(3, 3, CColor(255, 255, 255, 255));
    EXPECT_TRUE(frame.GetDrawnGrid(0).IsDirty(0, 0));

    // A lasting change reaches every surface.
    frame.SetBufferCount(3);
    // Pixel 40 lies in cell (1, 1). The mark goes into what is drawn for each buffer, and not into
    // the record of its last present.
    frame.AddDirtyRect(CRect{40, 40, 41, 41});
    for (uint32_t buffer = 0; buffer < 3; buffer++)
    {
        EXPECT_TRUE(frame.GetDrawnGrid(buffer).IsDirty(1, 1)) << buffer;
        EXPECT_FALSE(frame.GetPreviousGrid(buffer).IsDirty(1, 1)) << buffer;
    }
    EXPECT_TRUE(frame.GetUnionGrid().IsDirty(1, 1));
}

TEST_F(DirtyRectFrame, PresentingCopiesRunsCutToTheDestination)
{
    CDirtyRectFrame frame;
    MakeClean(frame, 800, 600);
    CBlitRecorder screen;
    screen.Create(800, 600, 16);
    // A black corner would bring a full copy and hide which runs were asked for.
    screen.SetPixel(0, 0, CColor(8, 8, 8, 255));
    frame.FillRect(CRect{0, 590, 800, 600}, CColor(255, 0, 0, 255));
    frame.PresentDirty(&screen, &GetBlitNormal());
    EXPECT_TRUE(SameRects(screen.copies, {{0, 590, 800, 600}}));
    EXPECT_EQ(ReadPixel(screen, 799, 599), 0xF800u);

    // Emptied, so that the list holds the second present alone.
    screen.copies.clear();
    frame.FillRect(CRect{0, 0, 64, 9}, CColor(255, 0, 0, 255));
    frame.FillRect(CRect{100, 0, 164, 9}, CColor(255, 0, 0, 255));
    // Overlaps the fill before it in cells 4 and 5 and makes them 12 rows high, while cell 3 keeps
    // its 9. The run that began at x 100 is thereby split at 128.
    frame.FillRect(CRect{128, 0, 164, 12}, CColor(255, 0, 0, 255));
    frame.PresentDirty(&screen, &GetBlitNormal());
    // The band across cells 0 and 1 is one copy; cell 3 has other rows than
    // cells 4 and 5, which join; the cells of the last present come again.
    EXPECT_TRUE(SameRects(screen.copies, {{0, 0, 64, 9}, {100, 0, 128, 9}, {128, 0, 164, 12}, {0, 590, 800, 600}}));
}

// A chain of three surfaces, each present onto the next in turn: a
// surface is given what was drawn for it now and what was drawn for it at
// its last turn (which it still shows), never what was drawn for the
// others in between; a lasting change reaches each surface at its next
// turn and, as that turn's cells, at the turn after.
TEST_F(DirtyRectFrame, EachSurfaceOfAChainGetsItsOwnDrawingAndItsLastTurns)
{
    // One present: what is filled, what is marked for all surfaces, and the copies expected, in
    // grid order.
    struct Turn
    {
        std::vector<CRect> drawn;
        std::vector<CRect> lasting;
        std::vector<CRect> copied;
    };
    const CRect first{0, 0, 4, 4};
    const CRect second{40, 0, 44, 4};
    const CRect third{0, 40, 4, 44};
    const CRect background{70, 40, 74, 44};
    // Turn i goes to surface i % 3. In turn 3 surface 0 gets the third square, the first one again
    // from turn 0, and the background marked in turn 2. Surface 2 already took the background in
    // turn 2, so it has it once more in turn 5 and nothing in turn 8.
    const std::vector<Turn> turns = {
        {{first}, {}, {first}},
        {{second}, {}, {second}},
        {{}, {background}, {background}},
        {{third}, {}, {first, third, background}},
        {{}, {}, {second, background}},
        {{}, {}, {background}},
        {{}, {}, {third, background}},
        {{}, {}, {background}},
        {{}, {}, {}},
        {{}, {}, {}},
    };
    CDirtyRectFrame frame;
    frame.Create(96, 64, 16);
    frame.SetBufferCount(3);
    std::vector<CBlitRecorder> surfaces(3);
    for (CBlitRecorder& surface : surfaces)
    {
        surface.Create(96, 64, 16);
        // Keeps the corner from being black, which would turn the first copy into a full one.
        surface.SetPixel(0, 0, CColor(8, 8, 8, 255));
    }
    for (size_t i = 0; i < turns.size(); i++)
    {
        SCOPED_TRACE(testing::Message() << "turn " << i);
        for (const CRect& rect : turns[i].drawn)
            frame.FillRect(rect, CColor(255, 0, 0, 255));
        for (const CRect& rect : turns[i].lasting)
            frame.AddDirtyRect(rect);
        // The surface is picked before the present and before the buffer moves on, since the
        // current buffer names the one whose turn it is.
        CBlitRecorder& surface = surfaces[frame.GetCurrentBuffer()];
        surface.copies.clear();
        frame.PresentDirty(&surface, &GetBlitNormal());
        frame.NextBuffer();
        // Puts the drawn pixels back, but the surfaces' own grids keep their marks: turn 3 still
        // copies what turn 0 drew.
        frame.RestoreDirtyCells();
        EXPECT_TRUE(SameRects(surface.copies, turns[i].copied));
    }
}

TEST_F(DirtyRectFrame, ABlackCornerGetsAFullCopyThenTheMarker)
{
    CDirtyRectFrame frame;
    MakeClean(frame, 96, 64);
    frame.Fill(CColor(0, 255, 0, 255));
    CFrame first;
    first.Create(96, 64, 16);
    frame.PresentDirty(&first, &GetBlitNormal());
    // The frame is green here, so this value is the marker, written over the copied pixel.
    EXPECT_EQ(ReadPixel(first, 0, 0), 0x0841u);

    // Nothing drawn since, but this destination is black in its corner.
    CBlitRecorder second;
    second.Create(96, 64, 16);
    frame.PresentDirty(&second, &GetBlitNormal());
    // The grid is 3 x 2 cells, so a full copy takes two runs, one for each row of cells. The first
    // may be one row of cells high or as high as the frame; both cover the surface.
    EXPECT_TRUE(SameRects(second.copies, {{0, 0, 96, 64}, {0, 32, 96, 64}}) ||
                SameRects(second.copies, {{0, 0, 96, 32}, {0, 32, 96, 64}}));
    EXPECT_EQ(ReadPixel(second, 95, 63), 0x07E0u);
    EXPECT_EQ(ReadPixel(second, 0, 0), 0x0841u);

    // The full copy reaches the surface once more as its last present's
    // cells, then nothing is copied.
    CBlitRecorder marked;
    marked.Create(96, 64, 16);
    marked.SetPixel(0, 0, CColor(8, 8, 8, 255));
    frame.PresentDirty(&marked, &GetBlitNormal());
    // Both runs of the full copy come back, although this destination's corner is not black.
    EXPECT_EQ(marked.copies.size(), 2u);
    marked.copies.clear();
    frame.PresentDirty(&marked, &GetBlitNormal());
    EXPECT_TRUE(marked.copies.empty());
}

TEST_F(DirtyRectFrame, MarkModeTwoDrawsOnlyIntoDirtyCellsAndMarksNothing)
{
    CDirtyRectFrame frame;
    MakeClean(frame, 96, 64);
    // Black on black: the cell is marked while the picture stays as it was.
    frame.SetPixel(40, 40, CColor(0, 0, 0, 255)); // cell (1, 1), one pixel
    CFrame layer;
    layer.Create(96, 64, 16);
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 96; x++)
            WritePixel(layer, x, y, 0xFFFF);
    frame.SetMarkMode(CDirtyRectFrame::MARK_ONLY_DIRTY);
    // The layer covers all 96 x 64 pixels, but a single one is marked. The blit is held to the
    // marked rectangle, not to the whole cell, and must not widen it.
    frame.BlitAt(&layer, 0, 0, &GetBlitNormal());
    frame.SetMarkMode(CDirtyRectFrame::MARK_NORMAL);
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 96; x++)
            ASSERT_EQ(ReadPixel(frame, x, y), (x == 40 && y == 40) ? 0xFFFFu : 0u) << x << "," << y;
    EXPECT_TRUE(SameRects(Runs(frame.GetDrawnGrid(0)), {{40, 40, 41, 41}}));
    EXPECT_TRUE(SameRects(Runs(frame.GetUnionGrid()), {{40, 40, 41, 41}}));
}

// Lines and points from far out (a path's point, a brick a file put a
// billion pixels away) mark the cells of every pixel they draw, and a
// point past the frame marks none.
TEST_F(DirtyRectFrame, LinesAndPointsFromFarOutMarkWhatTheyDraw)
{
    const CColor white(255, 255, 255, 255);
    // The flag says whether some pixel of the 96 x 64 frame is hit. The sloping smooth line rises
    // 0.3 per pixel, so from (30, 30) it leaves by the right edge near y 50 and has many pixels
    // inside.
    const struct
    {
        const char* what;
        std::function<void(CDirtyRectFrame&)> draw;
        bool draws;
    } cases[] = {
        {"a row from one end of the integers to the other",
         [&](CDirtyRectFrame& frame) { frame.DrawLine(INT32_MIN, 5, INT32_MAX, 5, white); }, true},
        {"a column from one end of the integers to the other",
         [&](CDirtyRectFrame& frame) { frame.DrawLine(40, INT32_MAX, 40, INT32_MIN, white); }, true},
        {"a smooth row from far left to far right",
         [&](CDirtyRectFrame& frame) { frame.DrawLineAA(-1.0e11f, 20.5f, 1.0e11f, 20.5f, white); }, true},
        {"a smooth line from a point inside to one far out",
         [&](CDirtyRectFrame& frame) { frame.DrawLineAA(30.0f, 30.0f, 1.0e11f, 3.0e10f, white); }, true},
        {"a point at the end of the integers",
         [&](CDirtyRectFrame& frame) { frame.SetPixel(INT32_MAX, INT32_MAX, white); }, false},
        {"a smooth line far out",
         [&](CDirtyRectFrame& frame) { frame.DrawLineAA(1.0e11f, 1.0e11f, 2.0e11f, 1.0e11f, white); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new frame for each case, so that neither pixels nor marks carry over from the one
        // before.
        CDirtyRectFrame frame;
        MakeClean(frame, 96, 64);
        c.draw(frame);
        const std::vector<CRect> runs = Runs(frame.GetUnionGrid());
        int32_t drawn = 0;
        for (int32_t y = 0; y < 64; y++)
            for (int32_t x = 0; x < 96; x++)
            {
                // The clean frame holds zeros, so any other value was drawn by this case.
                if (ReadPixel(frame, x, y) == 0)
                    continue;
                drawn++;
                const bool marked = std::any_of(runs.begin(), runs.end(), [&](const CRect& run) {
                    return x >= run.left && x < run.right && y >= run.top && y < run.bottom;
                });
                ASSERT_TRUE(marked) << "pixel (" << x << ", " << y << ") drawn but not marked";
            }
        // Without this, a case that draws nothing by mistake would pass the loop above with no
        // pixel to check.
        EXPECT_EQ(drawn > 0, c.draws);
        // Marking more than was drawn is accepted where something is drawn; where nothing is,
        // there may be no mark at all.
        EXPECT_TRUE(c.draws || runs.empty());
    }
}

TEST_F(DirtyRectFrame, RestoringZeroesOrFillsOrCopiesTheBackground)
{
    struct Case
    {
        int32_t alpha;
        bool background;
        uint32_t restored;
    };
    // Alpha 0 restores to zero, and alpha 255 to the frame's colour, full blue as 0x001F. In the
    // last case a background is set too, and it wins over the colour.
    const Case cases[] = {{0, false, 0x0000}, {255, false, 0x001F}, {255, true, 0x1234}};
    CFrame background;
    background.Create(64, 64, 16);
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 64; x++)
            WritePixel(background, x, y, 0x1234);
    for (const Case& c : cases)
    {
        CDirtyRectFrame frame;
        MakeClean(frame, 64, 64);
        frame.SetColor(0, 0, 255, c.alpha);
        if (c.background)
        {
            frame.SetBackgroundFrame(&background);
            // Made clean again with the background in place, so that the square below is the one
            // thing marked.
            MakeClean(frame, 64, 64);
        }
        // White everywhere, unmarked, then one marked square.
        for (int32_t y = 0; y < 64; y++)
            for (int32_t x = 0; x < 64; x++)
                WritePixel(frame, x, y, 0xFFFF);
        frame.FillRect(CRect{3, 3, 5, 5}, CColor(255, 255, 255, 255));
        frame.RestoreDirtyCells();
        // The square covers pixels 3 and 4 both ways. (2, 2) and (5, 5) lie in the same cell but
        // outside its marked rectangle, so they keep their white.
        EXPECT_EQ(ReadPixel(frame, 4, 4), c.restored) << c.alpha << " " << c.background;
        EXPECT_EQ(ReadPixel(frame, 2, 2), 0xFFFFu);
        EXPECT_EQ(ReadPixel(frame, 5, 5), 0xFFFFu);
        EXPECT_TRUE(Runs(frame.GetUnionGrid()).empty());
    }
}

TEST_F(DirtyRectFrame, AnOversizedBoundsOverrideIsHeldWithinTheFrame)
{
    CDirtyRectFrame frame;
    frame.Create(40, 30, 16);
    const CRect huge{-1000, -1000, 5000, 5000};
    frame.SetBoundsOverride(&huge);
    CRect bounds;
    frame.GetBounds(bounds);
    EXPECT_TRUE(SameRects({bounds}, {{0, 0, 40, 30}}));
    CFrame big;
    big.Create(200, 200, 16);
    FillWithCounting(big);
    // The source reaches from -20 to 180, well past the 40 x 30 frame. Drawing with the override
    // taken as given would write outside the pixels.
    frame.BlitAt(&big, -20, -20, &GetBlitNormal());
    frame.FillRect(huge, CColor(1, 2, 3, 128));
    frame.Clear();
    const CRect inner{10, 10, 20, 20};
    frame.SetBoundsOverride(&inner);
    // The smaller override cuts the blit: (10, 10) is its first pixel inside, and (9, 9) keeps the
    // zero left by the clear.
    frame.BlitAt(&big, 0, 0, &GetBlitNormal());
    EXPECT_EQ(ReadPixel(frame, 9, 9), 0u);
    EXPECT_EQ(ReadPixel(frame, 10, 10), ReadPixel(big, 10, 10));
    frame.SetBoundsOverride(nullptr);
}

// ---- onto the screen over the fake display

class DirtyFrameOnScreen : public DirtyRectFrame
{
protected:
    void SetUp() override
    {
        DirtyRectFrame::SetUp();
        m_Screen = GetScreenFrame();
        // The screen frame is shared by the tests, so its brightness is set here rather than
        // assumed, and put back in TearDown.
        m_Screen->SetBrightness(1.0f);
        uint32_t width = 640, height = 480;
        ASSERT_TRUE(m_Screen->SetScreenMode(width, height, 16, 16));
        ASSERT_TRUE(m_Screen->IsFullScreen());
        ASSERT_EQ(m_Screen->GetBackBufferCount(), 2u);
        m_Frame.Create(640, 480, 16);
        // Two back buffers and the surface being shown make three, and the frame needs grids for
        // each of them.
        m_Frame.SetBufferCount(m_Screen->GetBackBufferCount() + 1);
        m_Frame.InvalidateAll();
    }

    void TearDown() override
    {
        m_Screen->SetBrightness(1.0f);
        m_Screen->ReleaseDirectDraw();
    }

    // One frame of the main draw; true when presented.
    bool DrawFrame()
    {
        m_Screen->LockBackBuffer();
        m_Frame.PresentDirty(m_Screen, &GetBlitNormal());
        m_Screen->UnlockBackBuffer();
        // After a failed present the buffer must not advance. The screen did not flip either, so
        // the next frame goes to the same surface and the two stay in step.
        if (!m_Screen->Present())
            return false;
        m_Frame.AdvanceBuffer();
        return true;
    }

    // The picture shown, pixel (0, 0) (the marker) left out.
    bool ShownEquals(const CFrame& expected)
    {
        DisplayPicture picture;
        if (!m_Display.GetLastPresented(picture))
            return false;
        for (int32_t y = 0; y < picture.height; y++)
        {
            const uint16_t* row = reinterpret_cast<const uint16_t*>(picture.pixels + y * picture.pitch);
            // Row 0 starts at x 1, as its first pixel holds the marker and not the picture.
            for (int32_t x = (y == 0 ? 1 : 0); x < picture.width; x++)
                if (row[x] != ReadPixel(expected, x, y))
                    return false;
        }
        return true;
    }

    // Built with the fixture, so the fake display exists before SetUp asks for a screen mode.
    FakeDisplayDevice m_Display;
    CScreenFrame* m_Screen = nullptr;
    CDirtyRectFrame m_Frame;
};

TEST_F(DirtyFrameOnScreen, ABrightnessChangeGivesEachSurfaceOneFullCopyOnePerFrame)
{
    m_Frame.Fill(CColor(128, 128, 128, 255));
    // Three presents bring the grey to all three surfaces, which the checks on old pictures below
    // depend on.
    for (int32_t i = 0; i < 3; i++)
        ASSERT_TRUE(DrawFrame());
    CFrame plain;
    plain.Create(640, 480, 16);
    plain.Fill(CColor(128, 128, 128, 255));
    ASSERT_TRUE(ShownEquals(plain));

    m_Screen->SetBrightness(0.5f);
    CFrame darkened;
    darkened.Create(640, 480, 16);
    CRect sourceRect{0, 0, 640, 480}, destinationRect{0, 0, 640, 480};
    // Brightness 0.5 is matched by an amount of 128 here, applied to a plain copy to get the
    // picture the screen should show.
    GetBlitDarken565().SetAmount(128);
    darkened.Blit(&plain, sourceRect, destinationRect, &GetBlitDarken565());
    // Nothing is drawn in this loop, so the darker picture has to come from the brightness change
    // alone.
    for (int32_t i = 0; i < 3; i++)
    {
        ASSERT_TRUE(DrawFrame());
        EXPECT_TRUE(ShownEquals(darkened)) << i;
        // One surface per frame: the next one still holds the old picture
        // until its own turn.
        m_Screen->LockBackBuffer();
        // Looks at the surface whose turn is next. After one or two presents it is still grey;
        // after the third the round is back at the first surface, already darkened.
        EXPECT_EQ(ReadPixel(*m_Screen, 300, 300), i < 2 ? ReadPixel(plain, 300, 300) : ReadPixel(darkened, 300, 300))
            << i;
        m_Screen->UnlockBackBuffer();
    }
}

// Sprites move over a background; after every present the picture shown is
// what drawing everything anew gives, through a failed flip and lost
// surfaces as well.
TEST_F(DirtyFrameOnScreen, EveryPresentedPictureEqualsAFullRedraw)
{
    CFrame background;
    background.Create(640, 480, 16);
    FillWithCounting(background);
    m_Frame.SetBackgroundFrame(&background);

    // The fixed seed gives the same sprites and paths on every run, so a failing frame number can
    // be reached again.
    std::mt19937 random(1234);
    std::vector<CFrame> sprites(6);
    for (size_t i = 0; i < sprites.size(); i++)
    {
        sprites[i].Create(32, 24, 16);
        for (int32_t y = 0; y < 24; y++)
            for (int32_t x = 0; x < 32; x++)
                WritePixel(sprites[i], x, y, static_cast<uint32_t>(random()) | 1);
    }
    struct Mover
    {
        int32_t x, y, dx, dy;
    };
    std::vector<Mover> movers;
    // Starts range from -30 to 669 across and from -30 to 509 down, with steps of -10 to 10, so
    // sprites may begin cut by an edge or outside the screen.
    for (size_t i = 0; i < sprites.size(); i++)
        movers.push_back({static_cast<int32_t>(random() % 700) - 30, static_cast<int32_t>(random() % 540) - 30,
                          static_cast<int32_t>(random() % 21) - 10, static_cast<int32_t>(random() % 21) - 10});

    int32_t presents = 0;
    for (int32_t frame = 0; frame < 50; frame++)
    {
        // Only the flip of frame 20 fails. Its drawing never reaches the display, and frame 21
        // still has to show a correct picture on the same surface.
        if (frame == 20)
            m_Display.Fail(FakeDisplayDevice::FLIP);
        if (frame == 21)
            m_Display.Fail(FakeDisplayDevice::FLIP, false);
        if (frame == 33)
            m_Display.LoseSurfaces();

        m_Frame.Clear();
        CFrame expected;
        expected.Create(640, 480, 16);
        expected.BlitAt(&background, 0, 0, &GetBlitNormal());
        for (size_t i = 0; i < sprites.size(); i++)
        {
            Mover& m = movers[i];
            m.x += m.dx;
            m.y += m.dy;
            // The limits lie past the screen: at -40 a 32-pixel sprite is wholly out of sight, so
            // sprites leave the picture and come back.
            if (m.x < -40 || m.x > 660)
                m.dx = -m.dx;
            if (m.y < -40 || m.y > 500)
                m.dy = -m.dy;
            // Both frames get the same blits in the same order, so overlapping sprites cover each
            // other alike.
            m_Frame.BlitAt(&sprites[i], m.x, m.y, &GetBlitNormal());
            expected.BlitAt(&sprites[i], m.x, m.y, &GetBlitNormal());
        }
        const bool presented = DrawFrame();
        EXPECT_EQ(presented, frame != 20) << frame;
        if (presented)
        {
            presents++;
            ASSERT_TRUE(ShownEquals(expected)) << "frame " << frame;
        }
    }
    // Fifty frames less the one failed flip; the lost surfaces cost no present.
    EXPECT_EQ(presents, 49);
    // The fixture's frame outlives this local background and must not be left pointing at it.
    m_Frame.SetBackgroundFrame(nullptr);
}

// A picture the screen showed on every surface (as a slide show leaves it)
// is held still in the frame with a window moving over it, then let go
// with the round going on: every presented picture is what drawing
// everything anew gives, over the picture while it is held and over the
// background once it is let go.
TEST_F(DirtyFrameOnScreen, AHeldStillShowsOnEverySurfaceAndTheBackgroundComesBackWhole)
{
    CFrame background;
    background.Create(640, 480, 16);
    FillWithCounting(background);
    m_Frame.SetBackgroundFrame(&background);
    CFrame picture;
    picture.Create(640, 480, 16);
    // The sum is at most 639 * 7 + 479 * 13 = 10700, so it stays below the top bit, and that bit
    // keeps every pixel from being black.
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++)
            WritePixel(picture, x, y, 0x8000u | static_cast<uint32_t>(x * 7 + y * 13));
    CFrame window;
    window.Create(96, 64, 16);
    window.Fill(CColor(255, 255, 255, 255));

    // Draws the window at a new place in each frame and compares with the same window over the
    // given picture. The dirty frame is not told which picture that is; it has to restore the
    // right one itself. A failed assertion leaves just this function, not the test.
    const auto drawFrames = [&](CFrame& under, int32_t frames) {
        for (int32_t i = 0; i < frames; i++)
        {
            m_Frame.Clear();
            CFrame expected;
            expected.Create(640, 480, 16);
            expected.BlitAt(&under, 0, 0, &GetBlitNormal());
            m_Frame.BlitAt(&window, 30 * i, 200, &GetBlitNormal());
            expected.BlitAt(&window, 30 * i, 200, &GetBlitNormal());
            ASSERT_TRUE(DrawFrame());
            EXPECT_TRUE(ShownEquals(expected)) << "frame " << i;
        }
    };
    drawFrames(background, 3);
    // Goes round the dirty frame, whose grids learn nothing of these pictures. One present per
    // buffer is a full round, so its current buffer matches the screen's again afterwards.
    for (uint32_t surface = 0; surface < m_Frame.GetBufferCount(); surface++)
    {
        m_Screen->LockBackBuffer();
        m_Screen->BlitAt(&picture, 0, 0, &GetBlitNormal());
        m_Screen->UnlockBackBuffer();
        ASSERT_TRUE(m_Screen->Present());
    }

    // The back buffer stays locked while the frame takes the picture from the screen.
    m_Screen->LockBackBuffer();
    m_Frame.HoldStill(m_Screen);
    m_Screen->UnlockBackBuffer();
    EXPECT_TRUE(m_Frame.IsHoldingStill());
    {
        SCOPED_TRACE("held");
        // Six frames are two rounds of the three surfaces, so each is presented again with the
        // cells of its own last turn.
        drawFrames(picture, 6);
    }
    // From here the restored cells must come from the background again, also on surfaces that
    // still show the held picture.
    m_Frame.ReleaseStill();
    EXPECT_FALSE(m_Frame.IsHoldingStill());
    {
        SCOPED_TRACE("let go");
        drawFrames(background, 6);
    }
    m_Frame.SetBackgroundFrame(nullptr);
}

} // namespace
