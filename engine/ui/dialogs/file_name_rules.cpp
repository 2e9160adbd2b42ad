/*
 * Judges the name and location typed for a new file before anything is written, and finds out
 * whether a folder can take new files. NewFileNameFault runs the whole chain, from the name
 * through each folder and the length of the full path to the backslashes, and returns the first
 * fault it meets or null. The faults are the shared texts themselves, so a caller must not free
 * them.
 */
#include "engine/ui/dialogs/file_name_rules.h"

#include <cstddef>
#include <string>

#include "engine/core/files/data_files.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/file_system.h"
#include "engine/ui/dialogs/file_name_texts.h"

namespace {
// What Linux file systems take: bytes of one name, and of a whole path.
constexpr size_t NAME_LIMIT = 255;
// Linux allows 4,096 bytes with the closing zero, which GetByteLength does not count.
constexpr size_t PATH_LIMIT = 4095;

bool IsSeparator(char character)
{
    return character == '/' || character == '\\';
}

// Each folder of the location, as NameFault takes a name, and short enough
// for the file system. Empty parts (a "/" at an end, or two in a row) name
// no folder; a backslash is a letter of a folder's name.
const CLocalizedString* FoldersFault(CFileNameView location)
{
    for (const CFileName& folder : location.PartsBetween("/"))
    {
        // A folder has no extension, so its name may fill all 255 bytes.
        if (const CLocalizedString* fault = NameFault(folder, CFileNameView()))
            return fault;
    }
    return nullptr;
}
} // namespace

const CLocalizedString* NameFault(CFileNameView name, CFileNameView extension)
{
    // The test for a leading dot also catches "." and "..".
    if (name.StartsWith(".") || name.StartsWith("-") || name.StartsWith("\\") || name.EndsWith(".") ||
        name.EndsWith("\\"))
        return &NameListedNowhereText();
    return LengthFault(name, extension);
}

const CLocalizedString* LengthFault(CFileNameView name, CFileNameView extension)
{
    // Exactly 255 bytes pass: 251 with a 4-byte extension are taken, 252 are not.
    return name.GetByteLength() + extension.GetByteLength() > NAME_LIMIT ? &TooLongNameText() : nullptr;
}

bool IsPathTooLong(CFileNameView path)
{
    return path.GetByteLength() > PATH_LIMIT;
}

const CLocalizedString* NewFileNameFault(CFileNameView baseFolder, CFileNameView location, CFileNameView name,
                                         CFileNameView extension, bool listsEveryName)
{
    if (const CLocalizedString* fault = listsEveryName ? LengthFault(name, extension) : NameFault(name, extension))
        return fault;
    if (const CLocalizedString* fault = FoldersFault(location))
        return fault;
    CFileName relative = CFileName::Joined(location, name);
    relative.Append(extension);
    const CFileName whole = CFileName::Joined(baseFolder, relative);
    // The limit holds for the path the system gets, so it is measured after GetDataPath.
    if (IsPathTooLong(CFileNameView(GetDataPath(whole.SystemBytes(), 0).GetText())))
        return &TooLongNameText();
    if (ReadsABackslashAsAFolderEnd(GetDataPath(baseFolder.SystemBytes(), 0).GetText(), relative.SystemBytes()))
        return &BackslashEndsAFolderText();
    return nullptr;
}

bool CanMakeFilesIn(CFileNameView folder)
{
    std::string path = GetDataPath(folder.SystemBytes(), 0).GetText();
    // With only "data" existing, "data/maps/new" is cut to "data/maps", then to "data", which is
    // asked. A relative path with nothing left is asked as ".".
    for (;;)
    {
        while (path.size() > 1 && IsSeparator(path.back()))
            path.pop_back();
        if (path.empty())
            return CanCreateFilesIn(".");
        if (FileExists(path.c_str()))
            return CanCreateFilesIn(path);
        const size_t separator = path.find_last_of("/\\");
        // A lone separator that does not exist cannot be shortened, so it ends the loop with
        // false.
        if (separator == std::string::npos)
            path.clear();
        else if (separator + 1 < path.size())
            path.resize(separator + 1);
        else
            return false;
    }
}
