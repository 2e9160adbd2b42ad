#include "content/content_items.h"
#include "content/images/image_item.h"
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
    const CPictureColor rim{90, 100, 120};
    const CPictureColor rimLight{170, 180, 200};
    const CPictureColor plate{30, 36, 52};
    const CPictureColor well{12, 14, 22};
    frame.FillRect(0.0, 0.0, 11.0, 600.0, rim);
    frame.FillRect(0.0, 0.0, kFieldRight, 6.0, rim);
    frame.FillRect(9.0, 6.0, 11.0, 600.0, rimLight);
    // The right-hand side round the advertisement box.
    frame.FillRect(kFieldRight - 10.0, 0.0, kAdLeft, 600.0, rim);
    frame.FillRect(kAdRight, 0.0, 800.0, 600.0, rim);
    frame.FillRect(kAdLeft, 0.0, kAdRight, kAdTop, rim);
    frame.FillRect(kAdLeft, kAdBottom, kAdRight, 600.0, rim);
    frame.FillRect(kFieldRight - 10.0, 6.0, kFieldRight - 8.0, 600.0, rimLight);
    frame.FillRect(kAdLeft - 2.0, kAdBottom, kAdRight + 1.0, kAdBottom + 2.0, rimLight);
    frame.FillRect(kFieldRight + 6.0, kAdBottom + 6.0, 794.0, 588.0, plate);
    // The figures from their first label to the last value, the banner's
    // clip box and the text box.
    frame.FillRect(kFieldRight + 10.0, 184.0, 790.0, 372.0, well);
    frame.FillRect(661.0, 372.0, 780.0, 420.0, well);
    frame.FillRect(648.0, 418.0, 791.0, 584.0, well);
    frame.FillRect(kFieldRight + 10.0, 371.0, 661.0, 373.0, rimLight);
    frame.FillRect(780.0, 371.0, 790.0, 373.0, rimLight);
    AddPictureFile(tree, item, frame, item);
    // Whole, not cropped: it is drawn at the screen's corner.
    AddObjectFile(tree, "Resources/Score Board Frame.txt", "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n", item);
}

static CContentItemRegistration s_ScoreBoardFrame("Resources/Score Board Frame.TGA", MakeScoreBoardFrame);
