// Frame overlay sets ("<name>.FOO") say what a slide show writes and draws
// over a picture: text overlays with their fonts, places and colours. One
// is read through "Frame Overlay Options" as the slide show reads it;
// what loads writes a text that reads back into a set writing the very
// same text. Broken text ends in the fatal report, the end of that input.

#include <cstdint>
#include <string>

#include "engine/core/settings/paths.h"
#include "engine/platform/files/file_system.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "fuzz/support/fuzz_library_item.h"
#include "fuzz/support/fuzz_object_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentFolder(GetFuzzFolder());
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzDataFile("Resources/Fuzzed.FOO", std::string(reinterpret_cast<const char*>(data), size));
    LoadFuzzedLibraryItem(GetFrameOverlayLibrary(), LIBRARY_FRAME_OVERLAY_OPTIONS, "Fuzzed",
                          [](CObject& item) { CheckObjectTextRoundTrip(item); });
    return 0;
}
