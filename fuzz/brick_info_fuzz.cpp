// Old brick definitions ("*.Brick") are still read, so that style sheets
// can fill themselves from one: a brick type, sequences, sounds, a score,
// a break burst and a collision polygon. One is read through "Brick Info"
// as the game reads it; what loads writes a text that reads back into a
// definition writing the very same text. Broken text ends in the fatal
// report, the end of that input.

#include <cstdint>
#include <string>

#include "engine/core/settings/paths.h"
#include "engine/platform/files/file_system.h"
#include "game/bricks/base/brick_info.h"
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
    WriteFuzzDataFile("Resources/Fuzzed.Brick", std::string(reinterpret_cast<const char*>(data), size));
    LoadFuzzedLibraryItem(GetBrickInfoLibrary(), LIBRARY_BRICK_INFO, "Fuzzed",
                          [](CObject& item) { CheckObjectTextRoundTrip(item); });
    return 0;
}
