/*
 * Searches and compares strings of 8-bit and 16-bit characters without converting either side.
 * ViewOf turns a CString or a plain C text into a view that answers units by index, so the shared
 * routines need no version per width. Find and FindNoCase end in FindText, the full comparisons in
 * CompareTexts and the length-limited ones in CompareTextsN. Positions count units, not bytes, and
 * -1 means nothing was found.
 */
#include <cstring>

#include "engine/core/strings/ref_string.h"
#include "engine/core/strings/string_units.h"

namespace {

// The empty rules hold for every comparison: an empty text sorts first.
bool CompareEmpty(CTextView a, CTextView b, int* result)
{
    if (a[0] == 0) {
        *result = b[0] == 0 ? 0 : -1;
        return true;
    }
    if (b[0] == 0) {
        *result = 1;
        return true;
    }
    return false;
}

// Two 8-bit texts order as unsigned bytes (lower-case folded) and answer
// -1, 0 or 1; once a 16-bit text is involved the answer is the difference of
// the first differing units (upper-case folded), which named lists sorted
// with one rule keep relying on.
int CompareTexts(CTextView a, CTextView b, bool ignoreCase)
{
    int result;
    if (CompareEmpty(a, b, &result))
        return result;
    // The width picks the folding, and with it the place of the signs between "Z" and "a":
    // ignoring case, "_" (95) against "a" gives -1 for two 8-bit texts (95 < 97), but 95 - 65 = 30
    // when one is 16-bit.
    bool bytes = !a.m_Wide && !b.m_Wide;
    for (uint32_t i = 0;; ++i) {
        uint32_t x = a[i];
        uint32_t y = b[i];
        if (ignoreCase) {
            x = bytes ? FoldToLower(x) : FoldToUpper(x);
            y = bytes ? FoldToLower(y) : FoldToUpper(y);
        }
        if (x != y) {
            if (bytes)
                return x < y ? -1 : 1;
            return static_cast<int>(x) - static_cast<int>(y);
        }
        if (x == 0)
            return 0;
    }
}

// CompareUnits answers a difference for every width, so "a" against "c" is -2 here but -1 from
// CompareTexts when both are 8-bit.
int CompareTextsN(CTextView a, CTextView b, uint32_t n, bool ignoreCase)
{
    int result;
    if (CompareEmpty(a, b, &result))
        return result;
    return CompareUnits(a, b, n, ignoreCase);
}

int32_t FindText(CTextView text, CTextView needle, uint32_t start, bool ignoreCase)
{
    uint32_t length = UnitLength(text);
    if (start >= length)
        return -1;
    uint32_t needleLength = UnitLength(needle);
    // The check above starts position below length and the loop ends before passing it, so the
    // unsigned subtraction cannot wrap. An empty needle matches at start.
    for (uint32_t position = start; needleLength <= length - position; ++position) {
        uint32_t i = 0;
        while (i < needleLength) {
            uint32_t x = text[position + i];
            uint32_t y = needle[i];
            if (ignoreCase ? FoldToLower(x) != FoldToLower(y) : x != y)
                break;
            ++i;
        }
        if (i == needleLength)
            return static_cast<int32_t>(position);
    }
    return -1;
}

CTextView ViewOf(const CString& text)
{
    return text.GetUnits();
}

// A null text is read as an empty one, so it compares and searches like "".
CTextView ViewOf(const char* text)
{
    return {text != nullptr ? text : "", false};
}

} // namespace

int32_t CString::FindChar(char16_t character, uint32_t start, bool forward) const
{
    uint32_t length = GetLength();
    if (start >= length)
        return -1;
    CTextView text = ViewOf(*this);
    if (forward) {
        for (uint32_t i = start; i < length; ++i) {
            if (text[i] == character)
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    // Begins at start + 1 because the test lowers i before the body runs: start 2 looks at 2, 1
    // and 0.
    for (uint32_t i = start + 1; i-- > 0;) {
        if (text[i] == character)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CString::Find(const char* needle, uint32_t start) const
{
    return FindText(ViewOf(*this), ViewOf(needle), start, false);
}

int32_t CString::Find(const CString& needle, uint32_t start) const
{
    return FindText(ViewOf(*this), ViewOf(needle), start, false);
}

int32_t CString::FindNoCase(const char* needle, uint32_t start) const
{
    return FindText(ViewOf(*this), ViewOf(needle), start, true);
}

int32_t CString::FindNoCase(const CString& needle, uint32_t start) const
{
    return FindText(ViewOf(*this), ViewOf(needle), start, true);
}

uint32_t CString::CountLines(uint32_t start) const
{
    uint32_t lines = 1;
    int32_t position = FindChar('\n', start, true);
    while (position >= 0) {
        ++lines;
        // After a line feed at the very end the next start equals the length, where FindChar
        // answers -1; a text of "a", line feed, "b", line feed counts 3 lines.
        position = FindChar('\n', static_cast<uint32_t>(position) + 1, true);
    }
    return lines;
}

int CString::Compare(const CString& other) const
{
    return CompareTexts(ViewOf(*this), ViewOf(other), false);
}

int CString::Compare(const char* other) const
{
    return CompareTexts(ViewOf(*this), ViewOf(other), false);
}

int CString::CompareNoCase(const CString& other) const
{
    return CompareTexts(ViewOf(*this), ViewOf(other), true);
}

int CString::CompareNoCase(const char* other) const
{
    return CompareTexts(ViewOf(*this), ViewOf(other), true);
}

int CString::CompareN(const CString& other, uint32_t n) const
{
    return CompareTextsN(ViewOf(*this), ViewOf(other), n, false);
}

int CString::CompareN(const char* other, uint32_t n) const
{
    return CompareTextsN(ViewOf(*this), ViewOf(other), n, false);
}

int CString::CompareNoCaseN(const CString& other, uint32_t n) const
{
    // Decided ahead of the empty rules: with n 0, "" and "a" are equal here, while CompareN gives
    // -1.
    if (n == 0)
        return 0;
    return CompareTextsN(ViewOf(*this), ViewOf(other), n, true);
}

int CString::CompareNoCaseN(const char* other, uint32_t n) const
{
    if (n == 0)
        return 0;
    return CompareTextsN(ViewOf(*this), ViewOf(other), n, true);
}

bool CString::IsBlank() const
{
    CTextView text = ViewOf(*this);
    // An empty text never enters the loop and counts as blank.
    for (uint32_t i = 0; text[i] != 0; ++i) {
        if (!IsBlankUnit(text[i]))
            return false;
    }
    return true;
}
