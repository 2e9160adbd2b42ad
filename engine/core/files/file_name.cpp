/*
 * Cuts, compares and joins file names as plain bytes. A CFileNameView borrows a terminated string,
 * so a part that runs to the end of the name is a view into the same bytes, while a part that
 * stops earlier is copied into a CFileName with its own end. A CFileName is itself a view of the
 * bytes it owns in m_Bytes, so BorrowOwn must follow every change to them. Views taken from a name
 * earlier must not be used after such a change.
 */
#include "engine/core/files/file_name.h"

#include <cstring>

#include "engine/core/lists/virtual_array.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// A "\" is a letter of a name here (file_name.h).
bool IsNameSeparator(char c)
{
    return c == '/';
}

// Index of the last separator, or -1.
int32_t LastSeparator(const char* bytes)
{
    int32_t last = -1;
    for (int32_t i = 0; bytes[i] != 0; i++)
    {
        if (IsNameSeparator(bytes[i]))
            last = i;
    }
    return last;
}

bool EqualIgnoringAsciiCase(const char* a, const char* b)
{
    return CompareItemNames(a, b) == 0;
}

char FoldedAscii(char c)
{
    // Folds A to Z alone, whatever the locale, so bytes of multi-byte characters compare exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const char* bytes, const char* text)
{
    for (; *text != 0; ++bytes, ++text)
    {
        // When the name ends first, its terminator differs from the remaining text and stops the
        // loop before it reads past the end.
        if (FoldedAscii(*bytes) != FoldedAscii(*text))
            return false;
    }
    return true;
}

} // namespace

uint32_t CFileNameView::GetByteLength() const
{
    return static_cast<uint32_t>(std::strlen(m_pBytes));
}

CFileNameView CFileNameView::FilePart() const
{
    // Without a separator, -1 + 1 gives the whole name; "a/b/" gives an empty part.
    return CFileNameView(m_pBytes + LastSeparator(m_pBytes) + 1);
}

CFileNameView CFileNameView::ReferencedFilePart() const
{
    // For "a/c\d.tga" this gives "d.tga", where FilePart gives "c\d.tga".
    const char* file = m_pBytes;
    for (const char* at = m_pBytes; *at != 0; ++at)
    {
        if (*at == '/' || *at == '\\')
            file = at + 1;
    }
    return CFileNameView(file);
}

CFileName CFileNameView::FolderPart() const
{
    const int32_t separator = LastSeparator(m_pBytes);
    // "a/b/c.tga" gives "a/b". A separator at index 0 counts as no folder, so "/x" gives an empty
    // name just as "x" does.
    return separator > 0 ? CFileName(m_pBytes, static_cast<uint32_t>(separator)) : CFileName();
}

bool CFileNameView::HasFolder() const
{
    return LastSeparator(m_pBytes) > 0;
}

CFileName CFileNameView::Stem() const
{
    const CFileNameView file = FilePart();
    // Only the last extension goes: "a/b.tar.gz" gives "b.tar".
    return CFileName(file.m_pBytes, file.GetByteLength() - file.Extension().GetByteLength());
}

CFileName CFileNameView::WithoutExtension() const
{
    return CFileName(m_pBytes, GetByteLength() - Extension().GetByteLength());
}

CFileNameView CFileNameView::Extension() const
{
    const char* file = FilePart().m_pBytes;
    // Searched in the file part, so the dot in "a.b/c" does not count. The extension includes its
    // dot, and ".cfg" is all extension with an empty stem. Without a dot the view points at the
    // terminator, still inside the name's own bytes.
    const char* dot = std::strrchr(file, '.');
    return CFileNameView(dot != nullptr ? dot : file + std::strlen(file));
}

CFileNameView CFileNameView::WithoutPrefix(const char* prefix) const
{
    return CFileNameView(StartsWith(prefix) ? m_pBytes + std::strlen(prefix) : m_pBytes);
}

bool CFileNameView::StartsWith(const char* bytes) const
{
    return std::strncmp(m_pBytes, bytes, std::strlen(bytes)) == 0;
}

bool CFileNameView::EndsWith(const char* bytes) const
{
    const size_t length = std::strlen(m_pBytes);
    const size_t ending = std::strlen(bytes);
    // The length test comes first, or the subtraction would point before the start of a short
    // name.
    return ending <= length && std::memcmp(m_pBytes + length - ending, bytes, ending) == 0;
}

std::vector<CFileName> CFileNameView::PartsBetween(const char* separators) const
{
    std::vector<CFileName> parts;
    const char* start = m_pBytes;
    for (;;)
    {
        // Empty parts are kept: "a;;b" split at ";" gives "a", "" and "b", and an empty name gives
        // one empty part.
        const size_t length = std::strcspn(start, separators);
        parts.emplace_back(start, static_cast<uint32_t>(length));
        if (start[length] == 0)
            return parts;
        start += length + 1;
    }
}

bool CFileNameView::HasExtension(const char* extension) const
{
    // The extension is given with its dot, as in ".tga"; null or "" asks for a name without one.
    return EqualIgnoringAsciiCase(Extension().m_pBytes, extension != nullptr ? extension : "");
}

bool CFileNameView::ContainsNoCase(const char* text) const
{
    for (const char* at = m_pBytes; *at != 0; ++at)
    {
        if (StartsWithNoCase(at, text))
            return true;
    }
    // Reached with an empty text only when the name is empty too; an empty text counts as found in
    // both cases.
    return *text == 0;
}

bool CFileNameView::LiesIn(CFileNameView folder) const
{
    const char* name = m_pBytes;
    for (const char* path = folder.m_pBytes; *path != 0; ++name, ++path)
    {
        if (*name != *path)
            return false;
    }
    // The next character must be a separator, so "data/maps" holds "data/maps/a" but neither
    // "data/mapsets/a" nor itself. The folder is given without a closing "/", and case matters.
    return IsNameSeparator(*name);
}

int CFileNameView::CompareAsItemNames(CFileNameView other) const
{
    return CompareItemNames(m_pBytes, other.m_pBytes);
}

int CFileNameView::CompareBytes(CFileNameView other) const
{
    return std::strcmp(m_pBytes, other.m_pBytes);
}

bool operator==(CFileNameView a, CFileNameView b)
{
    return a.CompareBytes(b) == 0;
}

CFileName::CFileName()
{
    BorrowOwn();
}

CFileName::CFileName(const char* systemBytes)
    : m_Bytes(systemBytes)
{
    BorrowOwn();
}

CFileName::CFileName(const char* systemBytes, uint32_t length)
{
    // The bytes need no terminator at length, which lets FolderPart and Stem copy from the middle
    // of a name.
    m_Bytes.Assign(systemBytes, length);
    BorrowOwn();
}

CFileName::CFileName(const std::string& systemBytes)
    : CFileName(systemBytes.c_str())
{
}

CFileName::CFileName(CSystemBytes systemBytes)
    : CFileName(CSystemCallBytes::Of(systemBytes))
{
}

CFileName::CFileName(CFileNameView name)
    : m_Bytes(name.m_pBytes)
{
    BorrowOwn();
}

CFileName::CFileName(const CFileName& other)
    : CFileNameView(other)
    , m_Bytes(other.m_Bytes)
{
    // The base copy still points at the other name's bytes, which may go away before this one
    // does.
    BorrowOwn();
}

CFileName& CFileName::operator=(const CFileName& other)
{
    m_Bytes = other.m_Bytes;
    BorrowOwn();
    return *this;
}

CFileName& CFileName::operator=(CFileNameView name)
{
    // Held first: the view may borrow this name's own bytes.
    const CString bytes(name.m_pBytes);
    m_Bytes = bytes;
    BorrowOwn();
    return *this;
}

CFileName CFileName::Joined(CFileNameView folder, CFileNameView part)
{
    CFileName joined(folder);
    joined.AppendPath(part);
    return joined;
}

void CFileName::AppendPath(CFileNameView part)
{
    // Copied first, since the part may be a view into m_Bytes, as when a name's own FilePart is
    // appended to it.
    const CString bytes(part.m_pBytes);
    m_Bytes.AppendPath(bytes);
    BorrowOwn();
}

void CFileName::Append(CFileNameView bytes)
{
    const CString held(bytes.m_pBytes);
    m_Bytes.Append(held);
    BorrowOwn();
}

void CFileName::Empty()
{
    m_Bytes.Empty();
    BorrowOwn();
}
