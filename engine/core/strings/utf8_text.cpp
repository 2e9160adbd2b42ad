/*
 * Converts between the engine's text and UTF-8 one code point at a time, joining and splitting
 * surrogate pairs on the way. Malformed input does not stop a conversion: a lone surrogate or a
 * stray byte gets a substitute and the walk goes on.
 */
#include "engine/core/strings/utf8_text.h"

#include <utf8proc.h>

#include "engine/core/strings/text_characters.h"

namespace {
constexpr utf8proc_int32_t kReplacementCharacter = 0xFFFD;

void AppendCodePoint(std::string& utf8, utf8proc_int32_t code)
{
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t count = utf8proc_encode_char(code, bytes);
    utf8.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
}
}  // namespace

// The result is added after whatever utf8 already holds.
bool TextToUtf8(const CString& text, std::string& utf8)
{
    const CTextView units = text.GetUnits();
    const uint32_t length = text.GetLength();
    bool whole = true;
    for (uint32_t index = 0; index < length;) {
        uint32_t taken = 1;
        const uint32_t code = CodePointAt(units, length, index, taken);
        // CodePointAt joins proper pairs, so a surrogate seen here is a lone one; whole then stays
        // false while the rest is still converted.
        whole = whole && !IsSurrogate(code);
        AppendCodePoint(utf8, IsSurrogate(code) ? kReplacementCharacter : static_cast<utf8proc_int32_t>(code));
        index += taken;
    }
    return whole;
}

CString TextFromUtf8(const std::string& utf8, LoneByte lone)
{
    std::u16string units;
    bool wide = false;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t code = 0;
        utf8proc_ssize_t taken = utf8proc_iterate(bytes, left, &code);
        if (taken <= 0) {
            // Bytes below 0x80 always decode, so the kept-apart units run from 0xDC80 to 0xDCFF.
            // Taking a single byte lets decoding resume at the next one.
            code = lone == LoneByte::KeptApart ? kLoneByteBase + *bytes : *bytes;
            taken = 1;
        }
        if (code > 0xFFFF) {
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            const uint32_t above = static_cast<uint32_t>(code) - 0x10000;
            units += static_cast<char16_t>(0xD800 + (above >> 10));
            units += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        wide = wide || code > 0xFF;
        bytes += taken;
        left -= taken;
    }
    if (wide)
        return CString(units.c_str());
    // Each unit is at most 0xFF here, so narrowing loses nothing.
    const std::string narrow(units.begin(), units.end());
    return CString(narrow.c_str());
}

std::string ShownAsUtf8(const CString& text)
{
    std::string utf8;
    TextToUtf8(text, utf8);
    return utf8;
}
