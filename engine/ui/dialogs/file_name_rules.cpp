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

bool IsSeparator(char16_t character)
{
    return character == '/' || character == '\\';
}

// Each folder of the location, as NameFault takes a name, and short enough
// for the file system. Empty parts (a separator at an end, or two in a
// row) name no folder.
const CLocalizedString* FoldersFault(const CString& location)
{
    const uint32_t length = location.GetLength();
    uint32_t start = 0;
    while (start <= length)
    {
        uint32_t end = start;
        while (end < length && !IsSeparator(location.GetAt(end)))
            ++end;
        CString folder;
        location.Mid(folder, start, end - start);
        if (const CLocalizedString* fault = NameFault(folder, CString()))
            return fault;
        start = end + 1;
    }
    return nullptr;
}
} // namespace

const CLocalizedString* NameFault(const CString& name, const CString& extension)
{
    const uint32_t length = name.GetLength();
    if (length != 0)
    {
        const char16_t first = name.GetAt(0);
        if (first == '.' || first == '-' || name.GetAt(length - 1) == '.')
            return &NameListedNowhereText();
    }
    if (name.GetByteLength() + extension.GetByteLength() > NAME_LIMIT)
        return &TooLongNameText();
    return nullptr;
}

bool IsPathTooLong(const CString& path)
{
    return path.GetByteLength() > PATH_LIMIT;
}

const CLocalizedString* NewFileNameFault(const CString& baseFolder, const CString& location, const CString& name,
                                         const CString& extension)
{
    if (const CLocalizedString* fault = NameFault(name, extension))
        return fault;
    if (const CLocalizedString* fault = FoldersFault(location))
        return fault;
    CString relative;
    relative.AssignPath(location.GetText(), name.GetText(), extension.GetText());
    CString whole;
    whole.AssignPath(baseFolder.GetText(), relative.GetText());
    if (IsPathTooLong(GetDataPath(whole.GetText(), 0)))
        return &TooLongNameText();
    return nullptr;
}

bool CanMakeFilesIn(const CString& folder)
{
    std::string path = GetDataPath(folder.GetText(), 0).GetText();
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
