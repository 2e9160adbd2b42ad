/*
 * Carries drawing and pixel calls over to a target frame after moving their coordinates, cutting
 * them to a clip, or both. An operation asks the concrete class for its mapping through
 * GetMapping, subtracts the offset, clips in target coordinates and calls the target only if
 * something is left. The mapping is built anew for each operation, so a changed offset, clip or
 * target size counts from the next call on. The combined proxy keeps its state in two embedded
 * proxies and needs its offset set before its clip, because SetClipRect converts by the offset of
 * that moment.
 */
#include "engine/graphics/frames/mapped_proxy_frames.h"

#include <algorithm>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame_clipping.h"

// The base given is CProxyFrame: CMappedProxyFrame, which stands between them in C++, declares no
// class info of its own.
VP_IMPLEMENT_CLASS(CClippedProxyFrame, CProxyFrame, 1.0f)
VP_IMPLEMENT_CLASS(COffsetProxyFrame, CProxyFrame, 1.0f)
VP_IMPLEMENT_CLASS(COffsetClippedProxyFrame, CProxyFrame, 1.0f)

void CClippedProxyFrame::RegisterProperties(CClassInfo*)
{
}

void COffsetProxyFrame::RegisterProperties(CClassInfo*)
{
}

void COffsetClippedProxyFrame::RegisterProperties(CClassInfo*)
{
}

namespace {

// Coordinates far out stop at the integers' ends instead of overflowing,
// and stay out there for the clip or the target to refuse.
int32_t Moved(int32_t value, int32_t offset)
{
    // Subtracted in 64 bits: 10 with offset 30 gives -20, and INT32_MIN with offset 1 stays
    // INT32_MIN instead of wrapping round to the far right.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} - offset, INT32_MIN, INT32_MAX));
}

bool Inside(const CRect& clip, int32_t x, int32_t y)
{
    // Right and bottom are exclusive: in a clip from 0 to 40, 39 is inside and 40 is not. A clip
    // of no width or height therefore holds no point.
    return clip.left <= x && x < clip.right && clip.top <= y && y < clip.bottom;
}

CRect MovedRect(const CRect& rect, int32_t x, int32_t y)
{
    return CRect{Moved(rect.left, x), Moved(rect.top, y), Moved(rect.right, x), Moved(rect.bottom, y)};
}

} // namespace

// ---- the shared mapping

bool CMappedProxyFrame::MapPoint(int32_t& x, int32_t& y) const
{
    const Mapping mapping = GetMapping();
    // The coordinates are overwritten even when the answer is false, so callers pass their own
    // copies.
    x = Moved(x, mapping.offsetX);
    y = Moved(y, mapping.offsetY);
    return !mapping.clipped || Inside(mapping.clip, x, y);
}

bool CMappedProxyFrame::MapRect(CRect& rect) const
{
    const Mapping mapping = GetMapping();
    rect = MovedRect(rect, mapping.offsetX, mapping.offsetY);
    return !mapping.clipped || ClipRect(mapping.clip, rect);
}

bool CMappedProxyFrame::Blit(CFrameInterface* source, CRect& sourceRect, CRect& destinationRect, CBlitType* blitType)
{
    if (m_pTarget == nullptr)
        return false;
    const Mapping mapping = GetMapping();
    // The caller's rectangles are changed in place: afterwards they hold moved and cut values in
    // target coordinates, and must be set again before another blit through this proxy.
    destinationRect = MovedRect(destinationRect, mapping.offsetX, mapping.offsetY);
    if (mapping.clipped && !ClipBlitRectsFor(blitType, mapping.clip, sourceRect, destinationRect))
        return false;
    return m_pTarget->Blit(source, sourceRect, destinationRect, blitType);
}

void CMappedProxyFrame::FillRect(const CRect& rect, const CColor& colour)
{
    // A copy, because MapRect moves and cuts its argument in place.
    CRect mapped = rect;
    if (m_pTarget && MapRect(mapped))
        m_pTarget->FillRect(mapped, colour);
}

void CMappedProxyFrame::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const CColor& colour)
{
    if (m_pTarget == nullptr)
        return;
    const Mapping mapping = GetMapping();
    x0 = Moved(x0, mapping.offsetX);
    x1 = Moved(x1, mapping.offsetX);
    y0 = Moved(y0, mapping.offsetY);
    y1 = Moved(y1, mapping.offsetY);
    if (mapping.clipped && !ClipLine(mapping.clip, x0, y0, x1, y1))
        return;
    m_pTarget->DrawLine(x0, y0, x1, y1, colour);
}

void CMappedProxyFrame::DrawLineAA(float x0, float y0, float x1, float y1, const CColor& colour)
{
    if (m_pTarget == nullptr)
        return;
    const Mapping mapping = GetMapping();
    // Floats cannot wrap round, so they are moved without the stop that Moved applies.
    x0 -= static_cast<float>(mapping.offsetX);
    x1 -= static_cast<float>(mapping.offsetX);
    y0 -= static_cast<float>(mapping.offsetY);
    y1 -= static_cast<float>(mapping.offsetY);
    const CRectF clip{static_cast<float>(mapping.clip.left), static_cast<float>(mapping.clip.top),
                      static_cast<float>(mapping.clip.right), static_cast<float>(mapping.clip.bottom)};
    if (mapping.clipped && !ClipLineF(clip, x0, y0, x1, y1))
        return;
    m_pTarget->DrawLineAA(x0, y0, x1, y1, colour);
}

bool CMappedProxyFrame::GetPixel(int32_t x, int32_t y, CColor& colour) const
{
    if (m_pTarget && MapPoint(x, y))
        return m_pTarget->GetPixel(x, y, colour);
    // Reached without a target and for points outside the clip; the colour is still written, so
    // the caller does not read a stale one.
    colour = ColorTransparent;
    return false;
}

uint32_t CMappedProxyFrame::GetPixelValue(int32_t x, int32_t y) const
{
    return m_pTarget && MapPoint(x, y) ? m_pTarget->GetPixelValue(x, y) : 0;
}

void CMappedProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& colour)
{
    if (m_pTarget && MapPoint(x, y))
        m_pTarget->SetPixel(x, y, colour);
}

bool CMappedProxyFrame::HitTestPixel(int32_t x, int32_t y) const
{
    return m_pTarget && MapPoint(x, y) && m_pTarget->HitTestPixel(x, y);
}

void CMappedProxyFrame::RemapRect(const CRect& rect, const uint8_t* map)
{
    CRect mapped = rect;
    if (m_pTarget && MapRect(mapped))
        m_pTarget->RemapRect(mapped, map);
}

// ClearRect itself is inherited from CProxyFrame and passes its rectangle on unmoved; this one
// takes the proxy's coordinates.
void CMappedProxyFrame::ClearRectMapped(const CRect& rect)
{
    CRect mapped = rect;
    if (m_pTarget && MapRect(mapped))
        m_pTarget->ClearRect(mapped);
}

// ---- clipped

CClippedProxyFrame::CClippedProxyFrame()
    : CClippedProxyFrame(nullptr)
{
}

CClippedProxyFrame::CClippedProxyFrame(CFrameInterface* target)
    : CMappedProxyFrame(target)
    , m_ClipRect{0, 0, 0, 0}
{
    if (target)
        target->GetBounds(m_ClipRect);
    ConstructProperties(SGetClassInfo());
}

CClippedProxyFrame::~CClippedProxyFrame()
{
    DestroyProperties(SGetClassInfo());
}

void CClippedProxyFrame::GetBounds(CRect& bounds) const
{
    CRect target;
    CProxyFrame::GetBounds(target);
    bounds = m_ClipRect;
    // A clip of 10..50 on a target of 0..40 answers 10..40. A clip of 60..80 misses it and
    // collapses to 60..60, in which Inside finds no point.
    if (!ClipRect(target, bounds))
    {
        bounds.right = bounds.left;
        bounds.bottom = bounds.top;
    }
}

int32_t CClippedProxyFrame::GetHeight() const
{
    CRect bounds;
    // Taken from the cut bounds, not from the target's height, so that size and bounds agree.
    GetBounds(bounds);
    return bounds.bottom - bounds.top;
}

int32_t CClippedProxyFrame::GetWidth() const
{
    CRect bounds;
    GetBounds(bounds);
    return bounds.right - bounds.left;
}

void CClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    // A clip set earlier is lost here: call SetClipRect after SetTarget, not before.
    m_ClipRect = CRect{0, 0, 0, 0};
    if (target)
        target->GetBounds(m_ClipRect);
    CProxyFrame::SetTarget(target);
}

CMappedProxyFrame::Mapping CClippedProxyFrame::GetMapping() const
{
    Mapping mapping{0, 0, true, {}};
    // GetBounds instead of m_ClipRect, so a clip reaching past the target is cut to it before
    // anything is drawn.
    GetBounds(mapping.clip);
    return mapping;
}

// ---- offset

COffsetProxyFrame::COffsetProxyFrame()
    : COffsetProxyFrame(nullptr)
{
}

COffsetProxyFrame::COffsetProxyFrame(CFrameInterface* target)
    : CMappedProxyFrame(target)
    , m_OffsetX(0)
    , m_OffsetY(0)
{
    ConstructProperties(SGetClassInfo());
}

COffsetProxyFrame::~COffsetProxyFrame()
{
    DestroyProperties(SGetClassInfo());
}

void COffsetProxyFrame::GetBounds(CRect& bounds) const
{
    CProxyFrame::GetBounds(bounds);
    // The inverse of the mapping, hence the minus signs: with offset 30 a target of 0..100 answers
    // 30..130, and point 30 maps back to 0. Without a target the zero rectangle stays unmoved.
    if (m_pTarget)
        bounds = MovedRect(bounds, -m_OffsetX, -m_OffsetY);
}

CMappedProxyFrame::Mapping COffsetProxyFrame::GetMapping() const
{
    return Mapping{m_OffsetX, m_OffsetY, false, {}};
}

// ---- offset and clipped

COffsetClippedProxyFrame::COffsetClippedProxyFrame()
    : COffsetClippedProxyFrame(nullptr)
{
}

// m_Offset is constructed before m_Clipped, in the order of their declaration, and only keeps the
// pointer it is given. COffsetProxyFrame's constructor must therefore not call its target.
COffsetClippedProxyFrame::COffsetClippedProxyFrame(CFrameInterface* target)
    : CMappedProxyFrame(target)
    , m_Offset(&m_Clipped)
    , m_Clipped(target)
{
    ConstructProperties(SGetClassInfo());
}

COffsetClippedProxyFrame::~COffsetClippedProxyFrame()
{
    DestroyProperties(SGetClassInfo());
}

void COffsetClippedProxyFrame::GetBounds(CRect& bounds) const
{
    m_Clipped.GetBounds(bounds);
    bounds = MovedRect(bounds, -m_Offset.GetUpperLeftXOffset(), -m_Offset.GetUpperLeftYOffset());
}

int32_t COffsetClippedProxyFrame::GetHeight() const
{
    return m_Clipped.GetHeight();
}

int32_t COffsetClippedProxyFrame::GetWidth() const
{
    return m_Clipped.GetWidth();
}

int32_t COffsetClippedProxyFrame::GetUpperLeftXOffset() const
{
    // Includes the target's own offset, which GetMapping leaves out: a target that moves
    // coordinates does so itself when called, and its offset would count twice.
    return CProxyFrame::GetUpperLeftXOffset() + m_Offset.GetUpperLeftXOffset();
}

int32_t COffsetClippedProxyFrame::GetUpperLeftYOffset() const
{
    return CProxyFrame::GetUpperLeftYOffset() + m_Offset.GetUpperLeftYOffset();
}

void COffsetClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    m_Clipped.SetTarget(target);
    m_Offset.SetTarget(&m_Clipped);
    CProxyFrame::SetTarget(target);
}

void COffsetClippedProxyFrame::SetClipRect(const CRect& clip)
{
    // With offset 100 a clip edge at 120 is stored as 20. A later SetOffset leaves the 20 alone,
    // so the clip stays where it is on the target.
    m_Clipped.SetClipRect(MovedRect(clip, m_Offset.GetUpperLeftXOffset(), m_Offset.GetUpperLeftYOffset()));
}

CRect COffsetClippedProxyFrame::GetClipRect() const
{
    return MovedRect(m_Clipped.GetClipRect(), -m_Offset.GetUpperLeftXOffset(), -m_Offset.GetUpperLeftYOffset());
}

CMappedProxyFrame::Mapping COffsetClippedProxyFrame::GetMapping() const
{
    Mapping mapping{m_Offset.GetUpperLeftXOffset(), m_Offset.GetUpperLeftYOffset(), true, {}};
    m_Clipped.GetBounds(mapping.clip);
    return mapping;
}
