#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/display/display_device.h"

// A copy of the picture the window shows, to tell which parts of the next
// picture are new: only those are scaled into the window again. Finding
// them costs a comparison of the two pictures, a small part of scaling
// the whole.
class ShownPicture
{
public:
    // The window shows something else now (a new texture, another size).
    void Forget();

    // The rectangles where the picture differs from the one shown, in bands
    // of rows; the picture is kept as the one shown. A picture of another
    // size or format than the one kept, or none kept, differs everywhere.
    void TakeChanges(const DisplayPicture& picture, std::vector<DisplayRect>& changes);

private:
    std::vector<uint8_t> m_Pixels;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    int32_t m_BitsPerPixel = 0;
    bool m_FiveFiveFive = false;
};
