// General objects ("*.Object.txt") are settings objects of any class the
// game reads by item name ("UI Layout"). One is read through "General
// Objects" as the game reads it, whatever class its first line names;
// what loads writes a text that reads back into an object writing the very
// same text. Broken text ends in the fatal report, the end of that input.

#include <cstdint>
#include <string>

#include "engine/core/settings/paths.h"
#include "engine/platform/files/file_system.h"
#include "engine/object/libraries/general_objects.h"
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
    WriteFuzzDataFile("Resources/Fuzzed.Object.txt", std::string(reinterpret_cast<const char*>(data), size));
    LoadFuzzedLibraryItem(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS, "Fuzzed",
                          [](CObject& item) { CheckObjectTextRoundTrip(item); });
    return 0;
}
