/*
 * Turns pictures into planes of doubles so that two can be compared with a tolerance.
 * StoredPicture gives a round's thumbnail, PartShowing cuts out what one screen area covers, and
 * ShareOffByMoreThanAStep measures how far the cut is from a reference.
 */
#include "tests/support/pictures/thumbnail_planes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/frame.h"
#include "game/bricks/layout/brick_layout.h"

Planes ReadPlanes(const CFrameInterface& frame, const CRect& rect)
{
    Planes planes;
    planes.width = rect.right - rect.left;
    planes.height = rect.bottom - rect.top;
    for (std::vector<double>& channel : planes.channels)
        channel.resize(static_cast<size_t>(planes.width) * static_cast<size_t>(planes.height));
    for (int32_t y = 0; y < planes.height; y++)
        for (int32_t x = 0; x < planes.width; x++)
        {
            CColor colour;
            // A failed read is reported but does not stop the loop.
            EXPECT_TRUE(frame.GetPixel(rect.left + x, rect.top + y, colour));
            planes.At(0, x, y) = colour.m_Red;
            planes.At(1, x, y) = colour.m_Green;
            planes.At(2, x, y) = colour.m_Blue;
        }
    return planes;
}

// Draws the thumbnail into a plain 16-bit frame first, since ReadPlanes needs a frame that answers
// GetPixel.
Planes StoredPicture(CBrickLayout& round)
{
    CFrame plain;
    plain.Create(kThumbnailWidth, kThumbnailHeight, 16);
    plain.BlitAt(round.GetThumbnail(), 0, 0, &GetBlitNormal());
    return ReadPlanes(plain, CRect{0, 0, kThumbnailWidth, kThumbnailHeight});
}

Planes PartShowing(Planes& picture, const CRect& capture, const CRect& area)
{
    const int32_t width = capture.right - capture.left;
    const int32_t height = capture.bottom - capture.top;
    // Multiplies before dividing, as whole numbers would lose the fraction: with a capture 640
    // wide, an area starting 160 in begins at 160 * 105 / 640 = 26. Both edges round down for
    // areas inside the capture.
    const CRect part{(area.left - capture.left) * kThumbnailWidth / width,
                     (area.top - capture.top) * kThumbnailHeight / height,
                     (area.right - capture.left) * kThumbnailWidth / width,
                     (area.bottom - capture.top) * kThumbnailHeight / height};
    Planes cut;
    cut.width = part.right - part.left;
    cut.height = part.bottom - part.top;
    for (int32_t channel = 0; channel < 3; channel++)
        for (int32_t y = part.top; y < part.bottom; y++)
            for (int32_t x = part.left; x < part.right; x++)
                cut.channels[channel].push_back(picture.At(channel, x, y));
    return cut;
}

double ShareOffByMoreThanAStep(Planes& picture, Planes& reference)
{
    const double steps[3] = {31.0, 63.0, 31.0};
    size_t off = 0;
    for (int32_t channel = 0; channel < 3; channel++)
        for (size_t i = 0; i < picture.channels[channel].size(); i++)
        {
            const double apart = std::fabs(picture.channels[channel][i] - reference.channels[channel][i]);
            // The limit lies between one step and two: a red difference of 8 is 0.97 steps and
            // passes, 16 is 1.95 and counts.
            if (apart * steps[channel] / 255.0 > 1.5)
                off++;
        }
    return static_cast<double>(off) / (3.0 * static_cast<double>(picture.channels[0].size()));
}
