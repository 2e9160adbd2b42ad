#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/display/display_device.h"

// A copy of the picture the window shows, to tell which parts of the next
// picture are new: only those are scaled into the window again. Only the
// parts where the next picture may differ (ChangedAreas) are compared: a still picture costs
// nothing, and a moving sprite the comparison of what it covered.
class ShownPicture
{
public:
    // The window shows something else now (a new texture, another size).
    void Forget();

    // The rectangles where the picture differs from the one shown, in bands
    // of rows, looked for inside the candidates alone (outside them the
    // picture must be the one shown); the picture is kept as the one shown.
    // A picture of another size or format than the one kept, or none kept,
    // differs everywhere.
    void TakeChanges(const DisplayPicture& picture, const std::vector<DisplayRect>& candidates,
                     std::vector<DisplayRect>& changes);

private:
    std::vector<uint8_t> m_Pixels;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    int32_t m_BitsPerPixel = 0;
    bool m_FiveFiveFive = false;
};
