#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/display/display_device.h"
#include "engine/platform/display/flip_chain.h"

// Where each surface a display presents in turn may differ from the
// picture its window shows: the one record of where the picture changed.
// The screen notes what it draws into the back surface, each present looks
// for the new picture there alone, and what the present changed in the
// window is noted against every other surface, which a later present shows
// again. So a surface of a flip chain is compared where it was drawn on and
// where the presents since its last one changed the window, and a still
// picture costs nothing.
//
// A surface noted past MOST_AREAS areas (a fade's clears, a list drawn row
// by row) is looked at whole: beyond that a search costs more than it
// saves. An area inside one already noted adds nothing: the surfaces of a
// chain bring the same areas again and again.
class ChangedAreas
{
public:
    static constexpr size_t MOST_AREAS = 256;

    // This many surfaces of this size, each to be shown whole (made); the
    // one numbered back is presented first. None forgets them all.
    void Start(size_t surfaceCount, int32_t width, int32_t height, size_t back = 0);
    // Every surface to be shown whole (restored), the turns kept.
    void NoteRestored();

    // The surface presented next.
    size_t Back() const { return m_Chain.Back(); }

    // The back surface changed in the area (clipped to the surface), or
    // anywhere.
    void NoteChanged(const DisplayRect& area);
    void NoteChangedEverywhere();

    // Where the back surface may differ from the window's picture.
    const std::vector<DisplayRect>& Candidates() const { return m_Chain.OfBack().areas; }

    // The back surface is shown, and the window's picture changed in the
    // areas given: the other surfaces may now differ from it there. The
    // next surface is the back.
    void NoteShown(const std::vector<DisplayRect>& windowChanges);

private:
    struct Surface
    {
        std::vector<DisplayRect> areas;
        bool everywhere = false;
    };

    void Add(Surface& surface, const DisplayRect& area) const;
    void MakeWhole(Surface& surface) const;

    FlipChain<Surface> m_Chain;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
