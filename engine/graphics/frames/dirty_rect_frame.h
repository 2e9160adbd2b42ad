#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/dirty_cell_grid.h"
#include "engine/graphics/frames/frame.h"
#include "engine/platform/display/flip_chain.h"

// The off-screen frame that a whole picture is drawn into, which remembers
// what each drawing touched so that only that is restored from the
// background and copied to the screen.
//
// The screen's surfaces are a flip chain (FlipChain, the one model of the
// chain's turns), and the frame keeps two grids for each on it. A surface
// presented every N frames holds the picture of N frames ago. It differs
// from the new picture exactly in the cells drawn now (the surface's drawn
// grid) and in the cells drawn for it last time (its previous grid),
// provided everything drawn is drawn anew every frame and everything
// lasting lies in the background frame. So each present copies the union
// of the two. The display's record of where a surface may differ from the
// window (every change shown since its last turn) would copy more: it
// cannot know that a sprite drawn in between was erased again before this
// surface's turn. A lasting change (a new background) goes into every
// surface's drawn grid, so each copies it at its next turn and, as its
// last turn's cells (which the grid does not tell from that turn's
// sprites), at the turn after.
//
// A picture held still (one the screen showed, with the game stopped behind
// it) is such a lasting change: while it is held, cells are restored from it
// instead of the background, so what is drawn over it goes without a
// trace; every surface is given it whole, and the background whole again
// once it is let go. Drawn in as a sprite it would go at the next restore
// while the surfaces of the chain not presented since still showed it.
//
// A surface gets a full copy when the screen's brightness or fade changed
// since it was last presented, or when its pixel (0, 0) reads black: the
// present leaves a dark grey marker there, which only a cleared or lost
// surface is without.
//
// Mark mode 2 draws only into cells already dirty and marks nothing: a
// layer that only needs refreshing where something else changed.
class CDirtyRectFrame : public CFrame
{
    VP_DECLARE_CLASS(CDirtyRectFrame)
public:
    enum MarkMode
    {
        MARK_NORMAL = 0,
        MARK_ONLY_DIRTY = 2
    };

    CDirtyRectFrame();
    ~CDirtyRectFrame() override;

    uint32_t GetInstanceSize() const override;

    // Restores every cell drawn since the last restore from the background
    // frame, or with the fill colour (cleared when its alpha is 0).
    void Clear() override;
    void Fill(const CColor& colour) override;
    void FillRect(const CRect& rect, const CColor& colour) override;
    using CFrameInterface::FillRect;
    uint8_t* GetPixelsForRect(const CRect& rect) override;
    // The override when set, held within the frame.
    void GetBounds(CRect& bounds) const override;
    void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const CColor& colour) override;
    void DrawLineAA(float x0, float y0, float x1, float y1, const CColor& colour) override;
    using CFrameInterface::DrawLineAA;
    void SetPixel(int32_t x, int32_t y, const CColor& colour) override;
    void RemapRect(const CRect& rect, const uint8_t* map) override;
    using CFrameInterface::RemapRect;
    void BlitClipped(CFrameInterface* source, const CRect& sourceRect, const CRect& destinationRect,
                     CBlitType* blitType) override;
    // For every surface: a change that lasts.
    virtual void MarkRectAllBuffers(const CRect& rect);
    virtual void ClearRectMarked(const CRect& rect);

    // New pixels, every cell of every surface dirty.
    void Create(int32_t width, int32_t height, int32_t bitsPerPixel);
    // At least 1; starts again at surface 0 with clean grids.
    void SetBufferCount(uint32_t count);
    // Not owned; null restores with the fill colour.
    void SetBackgroundFrame(CFrame* background);
    CFrame* GetBackgroundFrame() const { return m_pBackground; }
    // The source's pixels from (0, 0), as far as the frame reaches, become
    // the picture the frame shows at once and restores from until let go.
    void HoldStill(CFrameInterface* source);
    void ReleaseStill();
    bool IsHoldingStill() const { return m_pStill != nullptr; }
    void SetColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    // Not owned; null clears it.
    void SetBoundsOverride(const CRect* bounds) { m_pBoundsOverride = bounds; }
    const CRect* GetBoundsOverride() const { return m_pBoundsOverride; }
    void SetMarkMode(int32_t mode) { m_MarkMode = mode; }
    int32_t GetMarkMode() const { return m_MarkMode; }
    void InvalidateAll();
    // Copies the dirty cells of the current surface onto the destination.
    void PresentDirty(CFrameInterface* destination, CBlitType* blitType);
    void AdvanceBuffer();

    // The names the game's draw uses.
    void AddDirtyRect(const CRect& rect) { MarkRectAllBuffers(rect); }
    void RestoreDirtyCells() { Clear(); }
    void NextBuffer() { AdvanceBuffer(); }

    uint32_t GetBufferCount() const { return static_cast<uint32_t>(m_Chain.Count()); }
    uint32_t GetCurrentBuffer() const { return static_cast<uint32_t>(m_Chain.Back()); }
    const CDirtyCellGrid& GetDrawnGrid(uint32_t buffer) const { return m_Chain.Of(buffer).drawn; }
    const CDirtyCellGrid& GetPreviousGrid(uint32_t buffer) const { return m_Chain.Of(buffer).previous; }
    const CDirtyCellGrid& GetUnionGrid() const { return m_UnionGrid; }

private:
    struct Surface
    {
        // Drawn since the surface's last turn: what it is given at its next.
        CDirtyCellGrid drawn;
        // Drawn for its last turn: what it still shows.
        CDirtyCellGrid previous;
        // The screen's brightness at its last turn.
        float presentedBrightness = 1.0f;
    };

    void Mark(const CRect& rect);
    void MarkEverything();
    void ResizeGrids();
    // What restored cells come from: the still, else the background.
    CFrame* RestoreSource() const { return m_pStill != nullptr ? m_pStill.get() : m_pBackground; }

    CColor m_FillColour;
    CFrame* m_pBackground = nullptr;
    std::unique_ptr<CFrame> m_pStill;
    FlipChain<Surface> m_Chain;
    CDirtyCellGrid m_UnionGrid;
    CDirtyCellGrid m_PresentGrid;
    const CRect* m_pBoundsOverride = nullptr;
    int32_t m_MarkMode = MARK_NORMAL;
};
