#pragma once

#include <initializer_list>

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

// A text for a person that names files and quotes what files hold.
//
// A message is formatted as 8-bit text, where a name in other letters would
// not fit and its bytes would read as Latin-1. So each "%s" a name fills
// takes kFileNamePlace as its argument, and the names stand beside the
// format, in the order of their places: each is set where its place was
// formatted, as the person reads it (TextOfFileName, file_name_text.h). A
// place may take a text already made for the person instead (a reason that
// itself names a folder), which is set as it stands.
//
// A place is known by where it was formatted, never by a character the text
// holds: a character that marked it could come in with a text the message
// quotes (a class name read from a damaged file), and the name would land
// inside the quote. Every other "%s" is such a quoted text, and a control
// character in it (C0, DEL, C1) shows as U+FFFD, the replacement character
// the game's fonts draw, as it does in a name: a quote never breaks the
// message's lines nor hides a byte the file holds. The format's own words
// are the program's and stay as they are.
//
// The argument is told by its address, so it is the constant itself that
// marks a place; its text is empty, and a plain Format given it leaves the
// name out rather than putting in some other bytes.
inline constexpr char kFileNamePlace[] = "";

// What fills a place: a file's name, or a text made for the person. It
// borrows what it is given, for the one call it is made for.
class CNoticeFilling
{
public:
    CNoticeFilling(CFileNameView name)
        : m_Name(name)
    {
    }
    CNoticeFilling(const CString& text)
        : m_pText(&text)
    {
    }
    CString Text() const;

private:
    CFileNameView m_Name;
    const CString* m_pText = nullptr;
};

void FormatNotice(CString& text, std::initializer_list<CNoticeFilling> names, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void AppendNotice(CString& text, std::initializer_list<CNoticeFilling> names, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
