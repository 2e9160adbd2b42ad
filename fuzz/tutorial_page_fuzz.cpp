// Tutorial pages ("*.Tutorial.txt") are shown to a player once, named by
// bricks through their index. One is read through "Tutorial" as the game
// reads it; what loads writes a text that reads back into a page writing
// the very same text. Broken text ends in the fatal report, the end of
// that input.

#include <cstdint>
#include <string>

#include "engine/core/settings/paths.h"
#include "engine/platform/files/file_system.h"
#include "game/playfield/round/tutorial.h"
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
    WriteFuzzDataFile("Resources/Fuzzed.Tutorial.txt", std::string(reinterpret_cast<const char*>(data), size));
    LoadFuzzedLibraryItem(GetTutorialLibrary(), LIBRARY_TUTORIAL, "Fuzzed",
                          [](CObject& item) { CheckObjectTextRoundTrip(item); });
    return 0;
}
