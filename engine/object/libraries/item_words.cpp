#include "engine/object/libraries/item_words.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// One word for each library, in the catalogue's order.
const char* const kItemWords[LIBRARY_INSTANCE_COUNT] = {
    "picture",    "picture overlay", "font",     "tutorial",    "object",    "picture",
    "commercial", "module",          "power-up", "brick style", "animation", "brick",
    "background", "round",           "window skin", "round set", "particle effect",
};

// A library's file in a path as the readers name what they read: the
// file's path, and after a ":" the object being read within it.
struct FileOfLibrary
{
    int32_t library = -1;
    // The file's name: from the last separator to the dot of its extension.
    std::string name;
};

// Whether the text at the point is the extension, ending the path or
// followed by the object's path.
bool EndsWithExtension(const char* at, const char* extension, size_t length)
{
    return strncasecmp(at, extension, length) == 0 && (at[length] == '\0' || at[length] == ':');
}

FileOfLibrary FindFileOfLibrary(const char* path)
{
    FileOfLibrary found;
    const char* start = path;
    for (const char* c = path; *c != '\0'; c++)
    {
        if (*c == '/' || *c == '\\')
            start = c + 1;
        if (*c != '.')
            continue;
        for (int32_t i = 0; i < LIBRARY_INSTANCE_COUNT; i++)
        {
            const char* extensions = GetLibraryCatalogueEntry(static_cast<ELibraryInstance>(i)).parameters.extensions;
            const size_t length = std::strcspn(extensions, ",");
            if (length != 0 && EndsWithExtension(c + 1, extensions, length))
            {
                found.library = i;
                found.name.assign(start, c);
                return found;
            }
        }
    }
    return found;
}

} // namespace

const char* ItemWordOfList(const char* listName)
{
    for (int32_t i = 0; i < LIBRARY_INSTANCE_COUNT; i++)
    {
        if (std::strcmp(GetLibraryCatalogueEntry(static_cast<ELibraryInstance>(i)).displayName, listName) == 0)
            return kItemWords[i];
    }
    return "item";
}

const char* ItemWordOfFile(CFileNameView path)
{
    const int32_t library = FindFileOfLibrary(CSystemCallBytes::Of(path.SystemBytes())).library;
    return library < 0 ? "file" : kItemWords[library];
}

CFileName ItemNameOfFile(CFileNameView path)
{
    FileOfLibrary file = FindFileOfLibrary(CSystemCallBytes::Of(path.SystemBytes()));
    return file.library < 0 ? CFileName(path) : CFileName(file.name);
}
