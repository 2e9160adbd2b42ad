// Sequence folders are authored by hand: "-<name>/" holds a
// "Properties.txt" object text and the source pictures of the frames. The
// input up to its first 0 byte is the properties, the bytes after it the
// one source picture; the sequence is loaded through the "Sequences" list
// as the game loads it, from its sources into a fresh compiled cache, and
// every frame it answers is measured. Broken properties end in the fatal
// report, which is the end of that input; a picture that does not read
// leaves the sequence without it.

#include <cstdint>

#include "engine/core/geometry/rect.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_pixel_limit.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/platform/files/file_system.h"
#include "fuzz/support/fuzz_library_item.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    SetDisplayBitDepth(16);
    // Pictures of any declared size are refused above this, as at start-up.
    SetImagePixelLimit(1 << 16);
    SetCurrentFolder(GetFuzzFolder());
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [properties, picture] = SplitTextAndPicture(data, size);
    WriteFuzzDataFile("Resources/-Fuzzed/Properties.txt", properties);
    WriteFuzzDataFile("Resources/-Fuzzed/Frame.tga", picture);
    LoadFuzzedLibraryItem(GetSequenceList(), LIBRARY_SEQUENCES, "Fuzzed", [](CSequence& sequence) {
        for (uint32_t i = 0; i < sequence.GetFrameCount(); i++)
        {
            CFrame* frame = sequence.GetFrame(i);
            if (frame == nullptr)
                continue;
            CRect bounds;
            frame->GetBounds(bounds);
            FuzzCheck(bounds.right - bounds.left == frame->GetWidth(), "a frame's bounds are not its width");
        }
    });
    return 0;
}
