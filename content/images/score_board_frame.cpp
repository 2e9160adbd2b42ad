#include "content/content_items.h"
#include "content/images/image_item.h"
#include "content/images/lit_shapes.h"
#include "content/images/picture.h"
#include "content/objects/object_item.h"

// The frame drawn over the whole screen while the score board shows: clear
// over the field, so play shows through, with a metal rim round the field
// and the panel at the right. The panel leaves the advertisement box clear
// (the box is painted beneath it) and frames the wells of the layout's
// default boxes: the figures, the round banner and the text box.
static void MakeScoreBoardFrame(CContentTree& tree, const char* item)
{
    constexpr double kFieldRight = 637.0;
    constexpr double kAdLeft = 649.0;
    constexpr double kAdTop = 16.0;
    constexpr double kAdRight = kAdLeft + 144.0;
    constexpr double kAdBottom = kAdTop + 146.0;
    CPicture frame(800, 600);
    // Brushed metal lit from above: the rim darkens towards the bottom of
    // the screen, the wells are sunk (shadow along their top, light along
    // their bottom), rivets hold the panel, and the grain is the noise
    // over every opaque pixel (the clear parts stay clear).
    const CPictureColor rimTop{120, 130, 155};
    const CPictureColor rimBottom{62, 70, 90};
    const CPictureColor rimLight{170, 180, 200};
    const auto rim = [&](double left, double top, double right, double bottom) {
        FillShadedRect(frame, left, top, right, bottom, MixColours(rimTop, rimBottom, top / 600.0),
                       MixColours(rimTop, rimBottom, bottom / 600.0));
    };
    const auto well = [&](double left, double top, double right, double bottom) {
        FillShadedRect(frame, left, top, right, bottom, {6, 8, 14}, {18, 20, 32});
        frame.FillRect(left, top, right, top + 2.0, {0, 0, 0, 140});
        frame.FillRect(left, bottom - 1.0, right, bottom, {170, 180, 200, 70});
    };
    rim(0.0, 0.0, 11.0, 600.0);
    rim(0.0, 0.0, kFieldRight, 6.0);
    frame.FillRect(9.0, 6.0, 11.0, 600.0, rimLight);
    // The right-hand side round the advertisement box.
    rim(kFieldRight - 10.0, 0.0, kAdLeft, 600.0);
    rim(kAdRight, 0.0, 800.0, 600.0);
    rim(kAdLeft, 0.0, kAdRight, kAdTop);
    rim(kAdLeft, kAdBottom, kAdRight, 600.0);
    frame.FillRect(kFieldRight - 10.0, 6.0, kFieldRight - 8.0, 600.0, rimLight);
    frame.FillRect(kAdLeft - 2.0, kAdBottom, kAdRight + 1.0, kAdBottom + 2.0, rimLight);
    FillShadedRect(frame, kFieldRight + 6.0, kAdBottom + 6.0, 794.0, 588.0, {40, 48, 70}, {22, 26, 40});
    // The figures from their first label to the last value, the banner's
    // clip box and the text box.
    well(kFieldRight + 10.0, 184.0, 790.0, 372.0);
    well(661.0, 372.0, 780.0, 420.0);
    well(648.0, 418.0, 791.0, 584.0);
    frame.FillRect(kFieldRight + 10.0, 371.0, 661.0, 373.0, rimLight);
    frame.FillRect(780.0, 371.0, 790.0, 373.0, rimLight);
    for (const double x : {kFieldRight + 4.0, 796.5})
    {
        FillLitEllipse(frame, x, 8.0, 2.5, 2.5, {50, 56, 72}, {220, 225, 240});
        FillLitEllipse(frame, x, 594.0, 2.5, 2.5, {50, 56, 72}, {220, 225, 240});
    }
    frame.AddNoise(0x5C0AEB0Au, 4);
    AddPictureFile(tree, item, frame, item);
    // Whole, not cropped: it is drawn at the screen's corner.
    AddObjectFile(tree, "Resources/Score Board Frame.txt", "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n", item);
}

static CContentItemRegistration s_ScoreBoardFrame("Resources/Score Board Frame.TGA", MakeScoreBoardFrame);
