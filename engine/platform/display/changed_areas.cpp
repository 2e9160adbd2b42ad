#include "engine/platform/display/changed_areas.h"

#include <algorithm>

namespace {

bool Contains(const DisplayRect& outer, const DisplayRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

} // namespace

void ChangedAreas::Start(size_t surfaceCount, int32_t width, int32_t height)
{
    m_Width = width;
    m_Height = height;
    m_Surfaces.assign(surfaceCount, Surface{});
    for (Surface& surface : m_Surfaces)
        MakeWhole(surface);
}

void ChangedAreas::NoteChanged(size_t surface, const DisplayRect& area)
{
    if (surface < m_Surfaces.size())
        Add(m_Surfaces[surface], area);
}

void ChangedAreas::NoteChangedEverywhere(size_t surface)
{
    if (surface < m_Surfaces.size())
        MakeWhole(m_Surfaces[surface]);
}

void ChangedAreas::NoteShown(size_t surface, const std::vector<DisplayRect>& windowChanges)
{
    if (surface >= m_Surfaces.size())
        return;
    m_Surfaces[surface].areas.clear();
    m_Surfaces[surface].everywhere = false;
    for (size_t other = 0; other < m_Surfaces.size(); other++)
        if (other != surface)
            for (const DisplayRect& change : windowChanges)
                Add(m_Surfaces[other], change);
}

void ChangedAreas::Add(Surface& surface, const DisplayRect& area)
{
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

void ChangedAreas::MakeWhole(Surface& surface)
{
    surface.everywhere = true;
    surface.areas.assign(1, {0, 0, m_Width, m_Height});
}
