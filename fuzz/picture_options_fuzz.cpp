// A picture of "Frames" keeps its load options in "<name>.txt" beside its
// source image: the options pick the steps of the image chain the picture
// is loaded through (depth change, dithering, cropping, run-length
// encoding, hot spot). The input up to its first 0 byte is the options
// file, the bytes after it the TGA picture; the picture is loaded through
// the list as the game loads it, into a fresh compiled cache, and drawn
// into a 16-bit frame. Broken options end in the fatal report, which is
// the end of that input.

#include <cstdint>

#include "engine/core/settings/paths.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/image_pixel_limit.h"
#include "engine/platform/files/file_system.h"
#include "fuzz/support/fuzz_library_item.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    SetDisplayBitDepth(16);
    SetImagePixelLimit(1 << 16);
    SetCurrentFolder(GetFuzzFolder());
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [options, picture] = SplitTextAndPicture(data, size);
    WriteFuzzDataFile("Resources/Fuzzed.txt", options);
    WriteFuzzDataFile("Resources/Fuzzed.TGA", picture);
    LoadFuzzedLibraryItem(GetFrameList(), LIBRARY_FRAMES, "Fuzzed", [](CFrame& frame) {
        CRect bounds;
        frame.GetBounds(bounds);
        FuzzCheck(bounds.right - bounds.left == frame.GetWidth(), "a picture's bounds are not its width");
    });
    return 0;
}
