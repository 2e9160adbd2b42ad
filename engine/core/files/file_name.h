#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/system_bytes.h"

// A file's name, or an item's name in a named list (most items are files,
// the rest keys that files hold), kept apart from the texts a person reads.
//
// A name is bytes as the system spells them (UTF-8 for every name the
// engine makes, engine/platform/files/path_resolution.h); a text is the
// engine's CString (Latin-1 bytes or UTF-16 units). The two look alike for
// a name of ASCII letters and nothing else: given to a text unconverted,
// "Café" shows as "CafÃ©" and "Уровни" as mojibake. So the name types have
// no conversion to a CString or a C string: a name is shown only through
// TextOfFileName (file_name_text.h), and its bytes come out only through
// SystemBytes(), for the file layer, the system, or a file format that
// stores the name. Both types have a copy constructor of their own, which
// makes them no trivially copyable value: the compiler refuses them as an
// argument to "..." (a printf "%s"), gcc through the build's
// -Werror=conditionally-supported, clang by itself.
//
// CFileNameView borrows bytes held elsewhere (a list's item, a C string),
// for the rows a list draws each frame and the names a search compares; it
// is valid while what it borrows from is unchanged. CFileName owns its
// bytes and is a view of them.
//
// Paths separate their parts with "/". A "\" is a letter of a name, as the
// system spells it ("AC\DC.VantrellZK" is one file); a stored reference
// that parts its folders with "\" is read so where it is read, or by the
// file system where no entry is spelt with it (path_resolution.h).

class CFileName;

class CFileNameView
{
public:
    CFileNameView()
        : m_pBytes("")
    {
    }
    // The bytes as the system or a file gave them; null is an empty name.
    explicit CFileNameView(const char* systemBytes)
        : m_pBytes(systemBytes != nullptr ? systemBytes : "")
    {
    }
    // Written out: see the note atop.
    CFileNameView(const CFileNameView& other)
        : m_pBytes(other.m_pBytes)
    {
    }
    CFileNameView& operator=(const CFileNameView& other)
    {
        m_pBytes = other.m_pBytes;
        return *this;
    }

    // The name for the file layer, the system or a stored file, in a type
    // no text takes (system_bytes.h); TextOfFileName shows it.
    CSystemBytes SystemBytes() const { return CSystemBytes(m_pBytes); }
    uint32_t GetByteLength() const;
    bool IsEmpty() const { return m_pBytes[0] == 0; }

    // After the last "/", or the whole name.
    CFileNameView FilePart() const;
    // After the last "/" or "\": the file a stored reference names, which
    // data written elsewhere parts from its folders with "\". For a key a
    // file holds, never for a name the system gave.
    CFileNameView ReferencedFilePart() const;
    // Before the last separator; empty when there is none or it comes first.
    CFileName FolderPart() const;
    bool HasFolder() const;
    // The file part without its extension.
    CFileName Stem() const;
    // The whole name without the file part's extension.
    CFileName WithoutExtension() const;
    // The name past the prefix when it starts with it, else the whole name
    // (a dashed file's name, "-Red", without its dash).
    CFileNameView WithoutPrefix(const char* prefix) const;
    // Whether the name's bytes begin, or end, with these (".", "-").
    bool StartsWith(const char* bytes) const;
    bool EndsWith(const char* bytes) const;
    // The parts between any of the separator bytes, empty ones too ("a//b"
    // gives "a", "" and "b"): a typed location, read at "/" and "\" alike.
    std::vector<CFileName> PartsBetween(const char* separators) const;
    // The file part's last "." and what follows it; empty without one.
    CFileNameView Extension() const;
    // Whether the extension is the one given (".txt"), in any ASCII case.
    bool HasExtension(const char* extension) const;
    // Whether the name is a list's placeholder item's ("!None"), which
    // starts with "!" and stands at the list's front.
    bool IsPlaceholder() const { return m_pBytes[0] == '!'; }
    // Whether the name holds the text anywhere, ASCII letter case aside
    // ("none" in "!None", a folder's name in a path).
    bool ContainsNoCase(const char* text) const;
    // Whether the name starts with that folder and a "/".
    bool LiesIn(CFileNameView folder) const;

    // As item names sort and are found: bytes, ASCII letters folded to
    // lower case (CompareItemNames).
    int CompareAsItemNames(CFileNameView other) const;
    bool IsSameItemName(CFileNameView other) const { return CompareAsItemNames(other) == 0; }
    // Byte for byte, in byte order.
    int CompareBytes(CFileNameView other) const;

protected:
    void Borrow(const char* bytes) { m_pBytes = bytes; }

private:
    friend class CFileName;
    friend class CExactNameText ExactTextOfFileName(CFileNameView name);

    const char* m_pBytes;
};

// Byte for byte: two names are one file only when they are spelt alike.
bool operator==(CFileNameView a, CFileNameView b);

class CFileName : public CFileNameView
{
public:
    CFileName();
    explicit CFileName(const char* systemBytes);
    CFileName(const char* systemBytes, uint32_t length);
    explicit CFileName(const std::string& systemBytes);
    explicit CFileName(CFileNameView name);
    // The name the file layer was given.
    explicit CFileName(CSystemBytes systemBytes);
    CFileName(const CFileName& other);
    CFileName& operator=(const CFileName& other);
    CFileName& operator=(CFileNameView name);

    // folder + "/" + part; no "/" after an empty name or one that ends in
    // a separator.
    static CFileName Joined(CFileNameView folder, CFileNameView part);
    void AppendPath(CFileNameView part);
    // The bytes as they stand ("." + an extension, a suffix).
    void Append(CFileNameView bytes);
    void Empty();

private:
    void BorrowOwn() { Borrow(m_Bytes.GetText()); }

    CString m_Bytes;
};
