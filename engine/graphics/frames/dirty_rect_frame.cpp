/*
 * Wraps the frame's drawing calls with a mark in two places: the current surface's drawn grid,
 * which decides what PresentDirty copies, and the union grid, which decides what Clear restores. A
 * picture goes through Clear, drawing, PresentDirty and AdvanceBuffer in that order; Clear after
 * drawing would wipe the new picture, and marks go to the next surface only once the chain has
 * turned. Clear empties the union grid and PresentDirty the drawn grid, because a drawn cell has
 * to be both copied to the surface and later erased from the frame.
 */
#include "engine/graphics/frames/dirty_rect_frame.h"

#include <algorithm>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/maths/maths_helpers.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/screen/screen_frame.h"

VP_IMPLEMENT_CLASS(CDirtyRectFrame, CFrame, 1.0f)

void CDirtyRectFrame::RegisterProperties(CClassInfo*)
{
}

CDirtyRectFrame::CDirtyRectFrame()
{
    m_FillColour.InitBlack();
    SetBufferCount(3);
    ConstructProperties(SGetClassInfo());
}

CDirtyRectFrame::~CDirtyRectFrame()
{
    DestroyProperties(SGetClassInfo());
}

uint32_t CDirtyRectFrame::GetInstanceSize() const
{
    return SGetClassInfo()->GetInstanceSize() + static_cast<uint32_t>(GetBytesPerPixel()) * GetWidth() * GetHeight();
}

// ---- grids

void CDirtyRectFrame::ResizeGrids()
{
    m_Chain.ForEach([this](Surface& surface) {
        surface.drawn.Resize(GetWidth(), GetHeight());
        surface.previous.Resize(GetWidth(), GetHeight());
    });
    m_UnionGrid.Resize(GetWidth(), GetHeight());
    m_PresentGrid.Resize(GetWidth(), GetHeight());
}

void CDirtyRectFrame::Mark(const CRect& rect)
{
    m_Chain.OfBack().drawn.MarkRect(rect);
    m_UnionGrid.MarkRect(rect);
}

void CDirtyRectFrame::MarkEverything()
{
    m_Chain.ForEach([](Surface& surface) { surface.drawn.MarkAll(); });
    m_UnionGrid.MarkAll();
}

void CDirtyRectFrame::MarkRectAllBuffers(const CRect& rect)
{
    m_Chain.ForEach([&rect](Surface& surface) { surface.drawn.MarkRect(rect); });
    m_UnionGrid.MarkRect(rect);
}

void CDirtyRectFrame::InvalidateAll()
{
    MarkEverything();
}

void CDirtyRectFrame::Create(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    CFrame::Create(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)), bitsPerPixel);
    // The grids follow the new size first, because Resize leaves every cell clean and would undo
    // the marks.
    ResizeGrids();
    MarkEverything();
}

void CDirtyRectFrame::SetBufferCount(uint32_t count)
{
    // Surfaces are counted from 1: with none, advancing would wrap over
    // nothing.
    m_Chain.Start(std::max<uint32_t>(count, 1), Surface{});
    ResizeGrids();
}

void CDirtyRectFrame::SetBackgroundFrame(CFrame* background)
{
    m_pBackground = background;
    MarkEverything();
}

void CDirtyRectFrame::HoldStill(CFrameInterface* source)
{
    // The copy is finished before it replaces the old still, so a source that is the still held
    // until now stays alive while it is read.
    auto still = std::make_unique<CFrame>();
    still->Create(static_cast<uint32_t>(GetWidth()), static_cast<uint32_t>(GetHeight()), GetBitsPerPixel());
    still->BlitAt(source, 0, 0, &GetBlitNormal());
    m_pStill = std::move(still);
    // Clear restores only cells marked in the union grid, so everything is marked first; this puts
    // the still into the frame at once.
    MarkEverything();
    Clear();
}

void CDirtyRectFrame::ReleaseStill()
{
    if (m_pStill == nullptr)
        return;
    m_pStill.reset();
    MarkEverything();
}

void CDirtyRectFrame::SetColor(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    m_FillColour.SetRGBA(red, green, blue, alpha);
}

void CDirtyRectFrame::AdvanceBuffer()
{
    m_Chain.Turn();
}

// ---- drawing, with marking

void CDirtyRectFrame::GetBounds(CRect& bounds) const
{
    CFrame::GetBounds(bounds);
    // An override reaching past the frame would let clipped drawing write
    // past its pixels.
    if (m_pBoundsOverride)
    {
        CRect own = bounds;
        bounds = *m_pBoundsOverride;
        if (!ClipRect(own, bounds))
            bounds = CRect{own.left, own.top, own.left, own.top};
    }
}

void CDirtyRectFrame::Fill(const CColor& colour)
{
    m_Chain.OfBack().drawn.MarkAll();
    m_UnionGrid.MarkAll();
    CFrame::Fill(colour);
}

void CDirtyRectFrame::FillRect(const CRect& rect, const CColor& colour)
{
    Mark(rect);
    CFrame::FillRect(rect, colour);
}

uint8_t* CDirtyRectFrame::GetPixelsForRect(const CRect& rect)
{
    // The caller writes through the pointer unseen, so the rectangle is marked here, before any
    // pixel changes.
    if (m_MarkMode == MARK_NORMAL)
        Mark(rect);
    return GetPixels();
}

void CDirtyRectFrame::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const CColor& colour)
{
    Mark(RectOfPixels(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)));
    CFrame::DrawLine(x0, y0, x1, y1, colour);
}

void CDirtyRectFrame::DrawLineAA(float x0, float y0, float x1, float y1, const CColor& colour)
{
    // Smoothing touches pixels beside the line, hence the margin: x from 10.5 to 20.25 marks from
    // floor(9.5) = 9 up to but not including ceil(22.25) = 23.
    Mark(CRect{FloorToInt(std::min(x0, x1) - 1.0f), FloorToInt(std::min(y0, y1) - 1.0f),
               CeilToInt(std::max(x0, x1) + 2.0f), CeilToInt(std::max(y0, y1) + 2.0f)});
    CFrame::DrawLineAA(x0, y0, x1, y1, colour);
}

void CDirtyRectFrame::SetPixel(int32_t x, int32_t y, const CColor& colour)
{
    Mark(RectOfPixels(x, y, x, y));
    CFrame::SetPixel(x, y, colour);
}

void CDirtyRectFrame::RemapRect(const CRect& rect, const uint8_t* map)
{
    Mark(rect);
    CFrame::RemapRect(rect, map);
}

void CDirtyRectFrame::ClearRectMarked(const CRect& rect)
{
    Mark(rect);
    CFrame::ClearRect(rect);
}

void CDirtyRectFrame::BlitClipped(CFrameInterface* source, const CRect& sourceRect, const CRect& destinationRect,
                                  CBlitType* blitType)
{
    if (m_MarkMode == MARK_ONLY_DIRTY)
    {
        // Matches the grids' cells of 32 pixels. The end column is one past the cell holding the
        // last pixel: right 64 gives (63 >> 5) + 1 = 2.
        const int32_t shift = 5;
        const uint32_t firstColumn = static_cast<uint32_t>(std::max(destinationRect.left, 0) >> shift);
        const uint32_t firstRow = static_cast<uint32_t>(std::max(destinationRect.top, 0) >> shift);
        const uint32_t endColumn = static_cast<uint32_t>(((destinationRect.right - 1) >> shift) + 1);
        const uint32_t endRow = static_cast<uint32_t>(((destinationRect.bottom - 1) >> shift) + 1);
        m_UnionGrid.ForEachRun(firstColumn, endColumn, firstRow, endRow, [&](const CRect& run) {
            CRect piece = sourceRect;
            CRect target = destinationRect;
            if (ClipBlitRectsFor(blitType, run, piece, target))
                CFrame::BlitClipped(source, piece, target, blitType);
        });
        return;
    }
    CFrame::BlitClipped(source, sourceRect, destinationRect, blitType);
    if (m_MarkMode == MARK_NORMAL)
        Mark(destinationRect);
}

// ---- restoring and presenting

void CDirtyRectFrame::Clear()
{
    CRect bounds;
    GetBounds(bounds);
    CFrame* source = RestoreSource();
    // CFrame's own methods are named outright, so restoring marks nothing: a mark would change the
    // union grid during the walk over it and add erased cells to the drawn grid. The surfaces
    // still get the erased cells, through their previous grids.
    m_UnionGrid.ForEachRun([&](const CRect& run) {
        if (source)
        {
            CRect sourceRect = run;
            CRect destination = run;
            if (ClipBlitRects(bounds, sourceRect, destination))
                CFrame::BlitClipped(source, sourceRect, destination, &GetBlitNormal());
        }
        else if (m_FillColour.m_Alpha == 0)
        {
            CFrame::ClearRect(run);
        }
        else
        {
            CFrame::FillRect(run, m_FillColour);
        }
    });
    m_UnionGrid.ClearAll();
}

void CDirtyRectFrame::PresentDirty(CFrameInterface* destination, CBlitType* blitType)
{
    Surface& back = m_Chain.OfBack();
    CDirtyCellGrid& drawn = back.drawn;
    if (destination == GetScreenFrame())
    {
        const float brightness = GetScreenFrame()->GetFadeBrightness();
        // Kept per surface: after one change of brightness each of three surfaces is marked whole
        // at its own turn.
        if (brightness != back.presentedBrightness)
        {
            drawn.MarkAll();
            back.presentedBrightness = brightness;
        }
    }
    CColor corner;
    destination->GetPixel(0, 0, corner);
    // The marker (8, 8, 8) stays above zero in 565 form, as 8 >> 3 = 1 for red and blue and 8 >> 2
    // = 2 for green, so zero means the marker is gone.
    if (corner.m_Rgb565 == 0)
        drawn.MarkAll();

    // Built before previous is overwritten below; drawn brings the new picture, previous erases
    // what this surface still shows from its last turn.
    m_PresentGrid.CopyFrom(drawn);
    m_PresentGrid.MergeFrom(back.previous);
    const int32_t width = destination->GetWidth();
    const int32_t height = destination->GetHeight();
    m_PresentGrid.ForEachRun([&](const CRect& run) {
        // Runs end on cell borders and may pass the destination's edge: with a width of 810 a run
        // to 832 is cut to 810.
        CRect source{run.left, run.top, std::min(run.right, width), std::min(run.bottom, height)};
        if (source.left >= source.right || source.top >= source.bottom)
            return;
        CRect target = source;
        destination->Blit(this, source, target, blitType);
    });
    // Takes drawn alone, not the union: cells erased by this copy now match and need no further
    // one.
    back.previous.CopyFrom(drawn);
    drawn.ClearAll();

    static const CColor marker(8, 8, 8, 255);
    // Written last, since a copied run may cover pixel (0, 0).
    destination->SetPixel(0, 0, marker);
}
