#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/display/display_device.h"
#include "engine/platform/display/picture_placement.h"

// Turns the screen's picture (16, 24 or 32 bits a pixel) into the window's
// picture (0xFFRRGGBB words at the window's size) in one pass: each window
// pixel is widened and scaled where it is written, so no picture of the
// screen's size in the window's format is ever made and stretched after.
//
// A whole-number scale repeats each widened pixel in a square block; any
// other scale filters: a window pixel's centre is placed in the picture and
// the four picture pixels around it are mixed by their distances (weights
// in 128ths, each channel rounded down; first along the row into the
// window's width, then between the two rows). Outside the picture's area
// the window is black.
//
// A window pixel depends on the picture pixels near it alone, so a change
// of the picture is shown by redoing the window pixels that it reaches
// (`WindowAreaOf`).
class PictureScaler
{
public:
    // For pictures of this size placed so in the window.
    void Prepare(int32_t pictureWidth, int32_t pictureHeight, const PicturePlacement& placement);

    // Writes the window pixels of the rectangle (inside the window) into
    // rows that start at destination, pitch bytes apart.
    void Scale(const DisplayPicture& picture, const DisplayRect& windowRect, uint8_t* destination, int32_t pitch);

    // The window pixels that show any of the picture's pixels in the
    // rectangle (inside the picture).
    DisplayRect WindowAreaOf(const DisplayRect& pictureRect) const;

private:
    void ScaleWhole(const DisplayPicture& picture, const DisplayRect& area, uint8_t* destination, int32_t pitch);
    void ScaleFiltered(const DisplayPicture& picture, const DisplayRect& area, uint8_t* destination, int32_t pitch);
    // The picture row mixed along the row for the window columns
    // [left, right) of the area; kept for the next window row.
    const uint32_t* FilteredRow(const DisplayPicture& picture, int32_t row, int32_t left, int32_t right);

    PicturePlacement m_Placement = {};
    int32_t m_PictureWidth = 0;
    int32_t m_PictureHeight = 0;
    // Per window column and row of the area: the picture column or row
    // before the centre, and the weight of the one after it.
    std::vector<int32_t> m_ColumnSource;
    std::vector<uint8_t> m_ColumnWeight;
    std::vector<int32_t> m_RowSource;
    std::vector<uint8_t> m_RowWeight;
    // A few pixels longer than a picture row.
    std::vector<uint32_t> m_Widened;
    // The two rows mixed along last, by picture row.
    std::vector<uint32_t> m_Filtered[2];
    int32_t m_FilteredRow[2] = {-1, -1};
};

// Two rows of 0xFFRRGGBB words mixed: each channel of first x (128 -
// weight) + second x weight, over 128, rounded down. The vector form and
// the pixel-at-a-time one below give the same words.
void MixRows(const uint32_t* first, const uint32_t* second, uint32_t* out, int32_t count, int32_t weight);
void MixRowsPortable(const uint32_t* first, const uint32_t* second, uint32_t* out, int32_t count, int32_t weight);

// A row of 0xFFRRGGBB words mixed along the row: out[i] mixes widened[s]
// and widened[s + 1] (s = source[i]) as MixRows does, by weights[i]; the
// word after the last one read is there (a weight of 0 leaves it out) and
// seven more. The vector form and the pixel-at-a-time one give the same
// words.
void FilterRow(const uint32_t* widened, const int32_t* source, const uint8_t* weights, uint32_t* out, int32_t count);
void FilterRowPortable(const uint32_t* widened, const int32_t* source, const uint8_t* weights, uint32_t* out,
                       int32_t count);
