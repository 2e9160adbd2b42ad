#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

// The one meeting of a file's name (file_name.h) and a text a person reads
// or types.
//
// A name is bytes as the system spells them, in UTF-8 for every name the
// engine makes (engine/platform/files/path_resolution.h), so that it leads
// back to its file byte for byte whatever its letters. A text is the
// engine's own (Latin-1 bytes, or UTF-16 units where a letter does not fit
// a byte). A name is shown, compared with a typed one or kept as a record's
// key as its text; a typed text becomes a name only here.

// The name as a person reads it: "Уровни" for the bytes of "Уровни", 8-bit
// when every letter fits a byte, so a name of Western letters reads as the
// same text it always did. A byte that is no part of a UTF-8 character is
// its Latin-1 letter. A control character (a tab, a line feed, any of C0,
// DEL and C1) shows as U+FFFD, the replacement character the game's fonts
// draw: a name never cuts a list's tab-separated row into cells nor breaks
// a line, and the person sees that something is there.
CString TextOfFileName(CFileNameView name);

// Every character of a name as it holds them, control characters too, so
// that two names never give one text: for a text that is kept or handed on
// and read back (a copied name a paste finds again), never for the screen.
// A type of its own, which no control, label or notice takes: what a person
// reads shows a control character as U+FFFD (TextOfFileName).
class CExactNameText
{
public:
    explicit CExactNameText(const CString& text)
        : m_Text(text)
    {
    }
    // The text as it is kept or handed on.
    const CString& KeptText() const { return m_Text; }

private:
    CString m_Text;
};

CExactNameText ExactTextOfFileName(CFileNameView name);

// The name a typed text makes: composed first (NFC, text_normalization.h),
// so that an accent typed apart from its letter makes the same file, then
// in UTF-8. A lone surrogate (no character at all) becomes U+FFFD.
CFileName FileNameOfText(const CString& text);
