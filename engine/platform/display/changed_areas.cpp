/*
 * Keeps, for each surface of a flip chain, clipped rectangles where it may differ from the window,
 * or one rectangle over the whole. Drawing adds to the back surface's list. Showing clears that
 * list, adds the window's changes to the other surfaces and then turns the chain.
 */
#include "engine/platform/display/changed_areas.h"

#include <algorithm>

namespace {

bool Contains(const DisplayRect& outer, const DisplayRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

} // namespace

void ChangedAreas::Start(size_t surfaceCount, int32_t width, int32_t height, size_t back)
{
    // The size is set first because MakeWhole reads it.
    m_Width = width;
    m_Height = height;
    Surface whole;
    MakeWhole(whole);
    m_Chain.Start(surfaceCount, whole, back);
}

void ChangedAreas::NoteRestored()
{
    m_Chain.ForEach([this](Surface& surface) { MakeWhole(surface); });
}

void ChangedAreas::NoteChanged(const DisplayRect& area)
{
    if (!m_Chain.IsEmpty())
        Add(m_Chain.OfBack(), area);
}

void ChangedAreas::NoteChangedEverywhere()
{
    if (!m_Chain.IsEmpty())
        MakeWhole(m_Chain.OfBack());
}

void ChangedAreas::NoteShown(const std::vector<DisplayRect>& windowChanges)
{
    if (m_Chain.IsEmpty())
        return;
    m_Chain.OfBack().areas.clear();
    m_Chain.OfBack().everywhere = false;
    m_Chain.ForOthers([&](Surface& other) {
        for (const DisplayRect& change : windowChanges)
            Add(other, change);
    });
    // Turning comes last, since the steps above still mean the surface just shown when they ask
    // for the back.
    m_Chain.Turn();
}

void ChangedAreas::Add(Surface& surface, const DisplayRect& area) const
{
    // An area outside comes out empty: 700 to 900 on a width of 640 becomes 700 to 640 and is
    // dropped below.
    const DisplayRect clipped = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, m_Width),
                                 std::min(area.bottom, m_Height)};
    if (surface.everywhere || clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return;
    if (std::any_of(surface.areas.begin(), surface.areas.end(),
                    [&](const DisplayRect& noted) { return Contains(noted, clipped); }))
        return;
    if (surface.areas.size() == MOST_AREAS)
    {
        MakeWhole(surface);
        return;
    }
    surface.areas.push_back(clipped);
}

void ChangedAreas::MakeWhole(Surface& surface) const
{
    // The flag makes Add return early until NoteShown clears it.
    surface.everywhere = true;
    surface.areas.assign(1, {0, 0, m_Width, m_Height});
}
