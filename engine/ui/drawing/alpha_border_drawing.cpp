// How an alpha skin draws a border. The background may be shaped by alpha
// corner masks: each mask is painted with the texture as it lies under its
// corner of the window and then drawn, so the window's outline follows the
// mask while the texture stays aligned with the window's top-left corner.
// Bands of plain texture fill what the corners leave, and side offsets let
// the background reach past the window's edges (for shadows or rims). The
// frame is a ring of corner highlights joined by strips repeated along the
// edges, with decals at the edges' middles.
//
// Because a border may reach outside its window, both steps draw with the
// clip widened to what shows of the parent's client area, and give the
// previous clip back afterwards. Values from the file enter every sum in 64
// bits and are bounded, so extreme offsets cannot overflow.

#include <cstdint>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_tiling.h"
#include "engine/core/maths/bounded_coordinate.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/drawing/texture_tiling.h"
#include "engine/ui/tree/window.h"

namespace {
// Takes the larger left and top and the smaller right and bottom. Rectangles that do not meet give
// a reversed result, not an empty one at zero: spans 0 to 10 and 20 to 30 yield left 20 and right
// 10.
CRect Intersection(const CRect& a, const CRect& b)
{
    return CRect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                 a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// The parent's client area in the window's coordinates, cut to what of it
// shows: a border of a control in a panel scrolled half out of view stops
// where the panel does. A window without parent keeps its own clip.
CRect ParentClip(const CJWindow& window, const CRect& current)
{
    const CJWindow* parent = window.GetParent();
    if (parent == nullptr)
        return current;
    const CWindowScrollState* parentScroll = parent->FindScrollState();
    // The window's rectangle is measured in the parent's scrolled content, so the parent's visible
    // origin lies at its scroll offset less the window's position. With the parent scrolled by 10
    // and the window at 30, a parent 200 wide spans -20 to 180 here.
    int64_t left = int64_t{parentScroll != nullptr ? parentScroll->m_ScrollX : 0} - window.GetRect().left;
    int64_t top = int64_t{parentScroll != nullptr ? parentScroll->m_ScrollY : 0} - window.GetRect().top;
    CRect area{BoundedCoordinate(left), BoundedCoordinate(top), BoundedCoordinate(left + parent->GetWidth()),
               BoundedCoordinate(top + parent->GetHeight())};

    const CWindowScrollState* ownScroll = window.FindScrollState();
    // These shifts turn the parent's visible rectangle from screen coordinates into the window's
    // own, including its scroll. With no scroll and the window at screen x 130, a visible span of
    // 100 to 300 becomes -30 to 170.
    int64_t dx = int64_t{ownScroll != nullptr ? ownScroll->m_ScrollX : 0} - window.GetScreenRect().left;
    int64_t dy = int64_t{ownScroll != nullptr ? ownScroll->m_ScrollY : 0} - window.GetScreenRect().top;
    const CRect& visible = parent->GetVisibleRect();
    CRect shown{BoundedCoordinate(visible.left + dx), BoundedCoordinate(visible.top + dy),
                BoundedCoordinate(visible.right + dx), BoundedCoordinate(visible.bottom + dy)};
    return Intersection(area, shown);
}

// Sets the parent clip on the proxy for the guard's life.
class CParentClip
{
public:
    CParentClip(const CJWindow& window, COffsetClippedProxyFrame& proxy)
        : m_Proxy(proxy)
        , m_Saved(proxy.GetClipRect())
    {
        // The new clip replaces the old one and is not cut by it, which is what lets a border
        // reach past the window's edges. The saved clip is passed along only as the answer for a
        // window without parent.
        proxy.SetClipRect(ParentClip(window, m_Saved));
    }
    ~CParentClip() { m_Proxy.SetClipRect(m_Saved); }

    // A copy would restore the saved clip a second time, at the end of its own life, over whatever
    // clip was set by then.
    CParentClip(const CParentClip&) = delete;
    CParentClip& operator=(const CParentClip&) = delete;

private:
    // Held by reference, so the proxy must outlive the guard.
    COffsetClippedProxyFrame& m_Proxy;
    CRect m_Saved;
};

// Windows draw through a clipping proxy; a plain frame (a picture drawn
// outside the tree) gets one of its own so the clip can be widened alike.
template <typename Draw>
void DrawWithParentClip(const CJWindow& window, CFrameInterface& frame, Draw draw)
{
    // The class check is what makes the cast below valid. An existing proxy is reused and its clip
    // changed in place, so the guard has to restore it before the caller draws on.
    if (frame.IsKindOf(COffsetClippedProxyFrame::SGetClassInfo()))
    {
        COffsetClippedProxyFrame& proxy = static_cast<COffsetClippedProxyFrame&>(frame);
        CParentClip clip(window, proxy);
        draw(static_cast<CFrameInterface&>(proxy));
        return;
    }
    // Declared before the guard and so destroyed after it: the guard's destructor still finds the
    // proxy when it puts the clip back.
    COffsetClippedProxyFrame proxy(&frame);
    CParentClip clip(window, proxy);
    draw(static_cast<CFrameInterface&>(proxy));
}

// A missing piece counts as an empty rectangle at the origin, so the sums on its sides need no
// test of their own.
CRect BoundsOf(const CFrame* frame)
{
    CRect bounds{0, 0, 0, 0};
    if (frame != nullptr)
        frame->GetBounds(bounds);
    return bounds;
}

// The 64-bit shift makes each sum 64 bits wide before it is bounded back to a coordinate.
CRect Moved(const CRect& rect, int64_t x, int64_t y)
{
    return CRect{BoundedCoordinate(rect.left + x), BoundedCoordinate(rect.top + y), BoundedCoordinate(rect.right + x),
                 BoundedCoordinate(rect.bottom + y)};
}

// Skips a missing piece and an empty or reversed destination. The latter arises when the window is
// smaller than its two corners together, which leaves no room for the strip between them.
void Repeat(CFrameInterface& frame, CFrame* piece, CRect source, CRect destination)
{
    if (piece != nullptr && destination.right > destination.left && destination.bottom > destination.top)
        frame.Blit(piece, source, destination, &GetBlitRepeat());
}

void DrawAt(CFrameInterface& frame, CFrame* piece, int32_t x, int32_t y)
{
    if (piece != nullptr)
        frame.BlitAt(piece, x, y, &GetBlitNormal());
}

// Insets all four sides by the margin, then tiles the texture or, when none is found, fills with
// the plain colour.
void DrawClassicBackground(CFrameInterface& frame, const CRect& rect, const CClassicSkinBorder& border)
{
    int64_t margin = border.m_TextureMargin;
    CRect inner{BoundedCoordinate(rect.left + margin), BoundedCoordinate(rect.top + margin),
                BoundedCoordinate(rect.right - margin), BoundedCoordinate(rect.bottom - margin)};
    if (CFrame* texture = FindSkinFrame(border.m_BackgroundTexture))
        TileTexture(frame, texture, inner);
    else
        frame.FillRect(inner, border.m_BackgroundColor);
}

// One corner of the background: the mask, which may be null, the window corner it is anchored to,
// and its bounds relative to that anchor. Right-hand masks inside the window therefore have a
// negative left, and bottom ones a negative top.
struct CCorner
{
    CFrame* mask;
    int32_t x;
    int32_t y;
    CRect bounds;
};

void DrawAlphaBackground(CFrameInterface& frame, int32_t width, int32_t height, const CAlphaSkinBorder& border)
{
    CFrame* texture = FindSkinFrame(border.m_BackgroundTexture);
    CCorner corners[4] = {{FindSkinFrame(border.m_TopLeftAlpha), 0, 0, {}},
                          {FindSkinFrame(border.m_TopRightAlpha), width, 0, {}},
                          {FindSkinFrame(border.m_BottomLeftAlpha), 0, height, {}},
                          {FindSkinFrame(border.m_BottomRightAlpha), width, height, {}}};
    CRect whole{0, 0, width, height};
    bool anyCorner = false;
    for (const CCorner& corner : corners)
        anyCorner = anyCorner || corner.mask != nullptr;
    // Without a texture or without a single mask there is nothing to shape, so the plain window
    // rectangle is filled and the side offsets play no part.
    if (texture == nullptr || !anyCorner)
    {
        if (texture != nullptr)
            TileTexture(frame, texture, whole);
        else
            frame.FillRect(whole, border.m_BackgroundColor);
        return;
    }
    for (CCorner& corner : corners)
    {
        // Painting changes the mask's own pixels, so each mask is drawn before the next is
        // painted; corners that name the same frame would otherwise show the last one's texture.
        // In a window 200 wide, a top right mask spanning -16 to 0 takes the texture from 184 to
        // 200.
        corner.bounds = BoundsOf(corner.mask);
        if (corner.mask == nullptr)
            continue;
        // The shared mask takes the texture under this corner, then shows it.
        TileTexture(*corner.mask, texture, Moved(corner.bounds, corner.x, corner.y), corner.bounds);
        DrawAt(frame, corner.mask, corner.x, corner.y);
    }
    const CCorner& topLeft = corners[0];
    const CCorner& topRight = corners[1];
    const CCorner& bottomLeft = corners[2];
    const CCorner& bottomRight = corners[3];

    // The middle band starts below the deeper of the two top masks and ends above the taller of
    // the bottom ones. Masks 16 high in a window 100 high leave rows 16 to 84; a missing mask
    // takes no rows.
    int32_t top = 0;
    if (topLeft.mask != nullptr && topLeft.bounds.bottom > top)
        top = topLeft.bounds.bottom;
    if (topRight.mask != nullptr && topRight.bounds.bottom > top)
        top = topRight.bounds.bottom;
    int32_t bottom = height;
    for (const CCorner* corner : {&bottomLeft, &bottomRight})
        if (corner->mask != nullptr && BoundedCoordinate(int64_t{height} + corner->bounds.top) < bottom)
            bottom = BoundedCoordinate(int64_t{height} + corner->bounds.top);

    // Positive offsets push the sides outwards: with 4 on both, a window 200 wide gets a band from
    // -4 to 204.
    CRect middle{BoundedCoordinate(-int64_t{border.m_LeftSideOffset}), top,
                 BoundedCoordinate(int64_t{width} + border.m_RightSideOffset), bottom};
    if (middle.bottom > middle.top && middle.right > middle.left)
        TileTexture(frame, texture, middle);

    // The upper band runs between the two top masks, down to where the middle band starts. Masks
    // 16 wide in a window 200 wide leave 16 to 184; where a mask is missing, the band runs on to
    // the window's side.
    CRect upper{topLeft.mask != nullptr ? topLeft.bounds.right : 0, BoundedCoordinate(-int64_t{border.m_TopSideOffset}),
                BoundedCoordinate(int64_t{width} + (topRight.mask != nullptr ? topRight.bounds.left : 0)), top};
    if (upper.bottom > upper.top && upper.right > upper.left)
        TileTexture(frame, texture, upper);

    CRect lower{bottomLeft.mask != nullptr ? bottomLeft.bounds.right : 0, bottom,
                BoundedCoordinate(int64_t{width} + (bottomRight.mask != nullptr ? bottomRight.bounds.left : 0)),
                BoundedCoordinate(int64_t{height} + border.m_BottomSideOffset)};
    if (lower.bottom > lower.top && lower.right > lower.left)
        TileTexture(frame, texture, lower);
}

// Draws two rings, each one pixel thick. The top and left lines take the corners they share with
// the right and bottom ones, which start a pixel later: at 10 by 8 the outer right line covers
// rows 1 to 7 of column 9, and the bottom line starts at column 1.
void DrawClassicFrame(CFrameInterface& frame, int32_t w, int32_t h, const CClassicSkinBorder& border)
{
    const CColor& topOuter = border.m_TopOuterColor;
    const CColor& bottomOuter = border.m_BottomOuterColor;
    const CColor& topInner = border.m_TopInnerColor;
    const CColor& bottomInner = border.m_BottomInnerColor;
    frame.FillRect(CRect{0, 0, w, 1}, topOuter);
    frame.FillRect(CRect{0, 0, 1, h}, topOuter);
    frame.FillRect(CRect{w - 1, 1, w, h - 1}, bottomOuter);
    frame.FillRect(CRect{1, h - 1, w, h}, bottomOuter);
    frame.FillRect(CRect{1, 1, w - 1, 2}, topInner);
    frame.FillRect(CRect{1, 1, 2, h - 1}, topInner);
    frame.FillRect(CRect{w - 2, 2, w - 1, h - 2}, bottomInner);
    frame.FillRect(CRect{2, h - 2, w - 1, h - 1}, bottomInner);
}

void DrawAlphaFrame(CFrameInterface& frame, int32_t width, int32_t height, const CAlphaSkinBorder& border,
                    bool closeBox)
{
    CFrame* topLeft = FindSkinFrame(border.m_TopLeftHighlight);
    // The top left highlight decides whether there is a frame at all: without it no strips, other
    // corners or decals are drawn either.
    if (topLeft == nullptr)
        return;
    // The special corner needs both a close box and an entry in the skin; otherwise the ordinary
    // one is used.
    bool special = closeBox && border.m_SpecialTopRightHighlight != 0;
    CFrame* topRight = FindSkinFrame(special ? border.m_SpecialTopRightHighlight : border.m_TopRightHighlight);
    CFrame* topCentre = FindSkinFrame(border.m_TopCenterHighlight);
    CFrame* bottomLeft = FindSkinFrame(border.m_BottomLeftHighlight);
    CFrame* bottomCentre = FindSkinFrame(border.m_BottomCenterHighlight);
    CFrame* bottomRight = FindSkinFrame(border.m_BottomRightHighlight);
    CFrame* centreLeft = FindSkinFrame(border.m_CenterLeftHighlight);
    CFrame* centreRight = FindSkinFrame(border.m_CenterRightHighlight);
    CRect tl = BoundsOf(topLeft), tc = BoundsOf(topCentre), tr = BoundsOf(topRight);
    CRect bl = BoundsOf(bottomLeft), bc = BoundsOf(bottomCentre), br = BoundsOf(bottomRight);
    CRect cl = BoundsOf(centreLeft), cr = BoundsOf(centreRight);
    bool overlap = border.m_OverlapCorners;
    int64_t amount = border.m_TopOverlapAmount;
    int64_t w = width;
    int64_t h = height;

    // Without overlap the strip starts one pixel under the left corner and ends where the right
    // one begins: for corners 10 wide and a width of 100, 9 to 90. With overlap it runs 0 to 100.
    // The overlap amount lengthens both ends of this strip alone, so 3 turns 9 to 90 into 6 to 93.
    CRect strip{BoundedCoordinate((overlap ? 0 : int64_t{tl.right} - 1) - amount), tc.top,
                BoundedCoordinate(w + (overlap ? 0 : tr.left) + amount), tc.bottom};
    Repeat(frame, topCentre, strip, strip);

    strip = CRect{BoundedCoordinate(overlap ? 0 : int64_t{bl.right} - 1), BoundedCoordinate(h + bc.top),
                  BoundedCoordinate(w + (overlap ? 0 : br.left)), BoundedCoordinate(h + bc.bottom)};
    // Only the destination moves down by the window's height; the source keeps the piece's own
    // rows. With a height of 50, rows -6 to 0 of the piece land on 44 to 50.
    Repeat(frame, bottomCentre, CRect{strip.left, bc.top, strip.right, bc.bottom}, strip);

    strip = CRect{cl.left, BoundedCoordinate(overlap ? 0 : int64_t{tl.bottom} - 1), cl.right,
                  BoundedCoordinate(h + (overlap ? 0 : bl.top))};
    Repeat(frame, centreLeft, strip, strip);

    // This strip reaches one pixel further in than its piece, and the source below is widened by
    // the same pixel so that both stay equally wide.
    strip = CRect{BoundedCoordinate(w + cr.left - 1), BoundedCoordinate(overlap ? 0 : int64_t{tr.bottom} - 1),
                  BoundedCoordinate(w + cr.right), BoundedCoordinate(h + (overlap ? 0 : br.top))};
    Repeat(frame, centreRight, CRect{BoundedCoordinate(int64_t{cr.left} - 1), strip.top, cr.right, strip.bottom},
           strip);

    // The corners come after the strips, to cover the strip ends that run beneath them.
    DrawAt(frame, topLeft, 0, 0);
    DrawAt(frame, topRight, width, 0);
    DrawAt(frame, bottomLeft, 0, height);
    DrawAt(frame, bottomRight, width, height);

    // Halves rounded down, as the decals' hot spots are placed.
    int32_t halfWidth = static_cast<int32_t>(w >> 1);
    int32_t halfHeight = static_cast<int32_t>(h >> 1);
    // Drawn last, so the decals lie over the strips. A skin may leave out any of them.
    DrawAt(frame, FindSkinFrame(border.m_TopCenterDecal), halfWidth, 0);
    DrawAt(frame, FindSkinFrame(border.m_BottomCenterDecal), halfWidth, height);
    DrawAt(frame, FindSkinFrame(border.m_LeftCenterDecal), 0, halfHeight);
    DrawAt(frame, FindSkinFrame(border.m_RightCenterDecal), width, halfHeight);
}

// Gives null for no border as well as for another kind, so callers need a single test.
const CAlphaSkinBorder* AsAlpha(const CSkinBorder* border)
{
    return border != nullptr && border->IsKindOf(CAlphaSkinBorder::SGetClassInfo())
               ? static_cast<const CAlphaSkinBorder*>(border)
               : nullptr;
}

const CClassicSkinBorder* AsClassic(const CSkinBorder* border)
{
    return border != nullptr && border->IsKindOf(CClassicSkinBorder::SGetClassInfo())
               ? static_cast<const CClassicSkinBorder*>(border)
               : nullptr;
}
} // namespace

void CJWindowAlphaTheme::DrawBorder(CJWindow* window, CFrameInterface& frame, const CRect& rect,
                                    const CSkinBorder* border, bool drawBackground, bool closeBox)
{
    // The background has to come first, because the frame is drawn over it.
    if (drawBackground)
        DrawBorderBackground(window, frame, rect, border);
    DrawBorderFrame(window, frame, rect, border, closeBox);
}

// Only an alpha border gets the wider clip; a classic one is drawn under the clip already set. A
// null border, or one of neither kind, draws nothing. The alpha path takes right and bottom as
// width and height, so it expects a rectangle starting at 0, 0.
void CJWindowAlphaTheme::DrawBorderBackground(CJWindow* window, CFrameInterface& frame, const CRect& rect,
                                              const CSkinBorder* border)
{
    if (const CClassicSkinBorder* classic = AsClassic(border))
        DrawClassicBackground(frame, rect, *classic);
    else if (const CAlphaSkinBorder* alpha = AsAlpha(border))
        DrawWithParentClip(*window, frame, [&](CFrameInterface& clipped) {
            DrawAlphaBackground(clipped, rect.right, rect.bottom, *alpha);
        });
}

// Both kinds read only right and bottom, as the window's size, and draw from 0, 0.
void CJWindowAlphaTheme::DrawBorderFrame(CJWindow* window, CFrameInterface& frame, const CRect& rect,
                                         const CSkinBorder* border, bool closeBox)
{
    if (const CClassicSkinBorder* classic = AsClassic(border))
        DrawClassicFrame(frame, rect.right, rect.bottom, *classic);
    else if (const CAlphaSkinBorder* alpha = AsAlpha(border))
        DrawWithParentClip(*window, frame, [&](CFrameInterface& clipped) {
            DrawAlphaFrame(clipped, rect.right, rect.bottom, *alpha, closeBox);
        });
}
