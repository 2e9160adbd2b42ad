/*
 * Prepares the picture, overlay and font libraries at start-up, and later puts the logo picture on
 * a slide show.
 */
#include "engine/app/interface_libraries.h"

#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show.h"
#include "engine/object/libraries/library_catalogue.h"

void InitInterfaceLibraries()
{
    InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
    InitCatalogueLibrary(GetFrameOverlayLibrary(), LIBRARY_FRAME_OVERLAY_OPTIONS);
    BuildFontFileList();
    InitCatalogueLibrary(GetFontLibrary(), LIBRARY_FONTS);
}

void ShowCompanyLogo(CSlideShow* slideShow)
{
    CFrame* logo = nullptr;
    CFrameOverlayOptions* overlays = nullptr;
    // The null test comes first, so without a slide show the picture is not even looked up.
    if (slideShow != nullptr && FindPictureWithOverlays("CompanyLogo", logo, overlays))
        slideShow->ShowFrame(logo, overlays);
}
