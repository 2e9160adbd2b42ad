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
constexpr size_t PATH_LIMIT = 4095;

bool IsSeparator(char character)
{
    return character == '/' || character == '\\';
}

// Each folder of the location, as NameFault takes a name, and short enough
// for the file system. Empty parts (a separator at an end, or two in a
// row) name no folder.
const CLocalizedString* FoldersFault(CFileNameView location)
{
    const std::string bytes = location.SystemBytes();
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    uint32_t start = 0;
    while (start <= length)
    {
        uint32_t end = start;
        while (end < length && !IsSeparator(bytes[end]))
            ++end;
        if (const CLocalizedString* fault = NameFault(CFileName(bytes.c_str() + start, end - start), CFileNameView()))
            return fault;
        start = end + 1;
    }
    return nullptr;
}
} // namespace

const CLocalizedString* NameFault(CFileNameView name, CFileNameView extension)
{
    const std::string bytes = name.SystemBytes();
    const size_t length = bytes.size();
    if (length != 0 && (bytes[0] == '.' || bytes[0] == '-' || bytes[length - 1] == '.'))
        return &NameListedNowhereText();
    return LengthFault(name, extension);
}

const CLocalizedString* LengthFault(CFileNameView name, CFileNameView extension)
{
    return name.GetByteLength() + extension.GetByteLength() > NAME_LIMIT ? &TooLongNameText() : nullptr;
}

bool IsPathTooLong(CFileNameView path)
{
    return path.GetByteLength() > PATH_LIMIT;
}

const CLocalizedString* NewFileNameFault(CFileNameView baseFolder, CFileNameView location, CFileNameView name,
                                         CFileNameView extension)
{
    if (const CLocalizedString* fault = NameFault(name, extension))
        return fault;
    if (const CLocalizedString* fault = FoldersFault(location))
        return fault;
    CFileName relative = CFileName::Joined(location, name);
    relative.Append(extension);
    const CFileName whole = CFileName::Joined(baseFolder, relative);
    if (IsPathTooLong(CFileNameView(GetDataPath(whole.SystemBytes(), 0).GetText())))
        return &TooLongNameText();
    return nullptr;
}

bool CanMakeFilesIn(CFileNameView folder)
{
    std::string path = GetDataPath(folder.SystemBytes(), 0).GetText();
    for (;;)
    {
        while (path.size() > 1 && IsSeparator(path.back()))
            path.pop_back();
        if (path.empty())
            return CanCreateFilesIn(".");
        if (FileExists(path.c_str()))
            return CanCreateFilesIn(path);
        const size_t separator = path.find_last_of("/\\");
        if (separator == std::string::npos)
            path.clear();
        else if (separator + 1 < path.size())
            path.resize(separator + 1);
        else
            return false;
    }
}
