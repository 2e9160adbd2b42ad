#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/libraries/resource_library.h"
#include "fuzz/support/fuzz_input.h"

// An item file whose picture or frames come with it: the input up to its
// first 0 byte is the text, the bytes after it the picture (empty when the
// input holds no 0).
std::pair<std::string, std::string> SplitTextAndPicture(const uint8_t* data, size_t size);

// Writes the bytes below the fuzz folder's "Data/" folder.
void WriteFuzzDataFile(const std::string& dataName, const std::string& bytes);

// Loads one item as the game does, through its library armed afresh over
// the fuzz folder's "Data/" folder (a compiled cache of an earlier input is
// removed first, so that every input is read from its sources), and hands
// what loaded to the check. A fatal report is an accepted end of an input;
// the library is emptied either way.
template <typename T, typename Check>
void LoadFuzzedLibraryItem(CResourceLibrary<T>& library, ELibraryInstance instance, const char* item, Check check)
{
    std::filesystem::remove_all(GetFuzzFolder() + "Data/Cache");
    library.DeleteAllItems();
    InitCatalogueLibrary(library, instance);
    const int32_t index = library.Find(item, -1);
    FuzzCheck(index != -1, "the item's file was not listed");
    T* object = nullptr;
    if (RunReader([&] { object = library.GetItemObject(static_cast<uint32_t>(index)); }) && object != nullptr)
        RunReader([&] { check(*object); });
    library.DeleteAllItems();
}
