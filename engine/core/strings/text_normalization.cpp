#include "engine/core/strings/text_normalization.h"

#include <cstdlib>
#include <string>

#include <utf8proc.h>

#include "engine/core/strings/text_characters.h"

namespace {

// The text as UTF-8, or false where it holds a lone surrogate.
bool TextToUtf8(const CString& text, std::string& utf8)
{
    const CTextView units = text.GetUnits();
    const uint32_t length = text.GetLength();
    for (uint32_t index = 0; index < length;) {
        uint32_t taken = 1;
        const uint32_t code = CodePointAt(units, length, index, taken);
        if (IsSurrogate(code))
            return false;
        utf8proc_uint8_t bytes[4];
        const utf8proc_ssize_t count = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes);
        utf8.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
        index += taken;
    }
    return true;
}

CString TextFromUtf8(const utf8proc_uint8_t* utf8)
{
    std::u16string units;
    bool wide = false;
    while (*utf8) {
        utf8proc_int32_t code = 0;
        utf8 += utf8proc_iterate(utf8, -1, &code);
        if (code > 0xFFFF) {
            const uint32_t above = static_cast<uint32_t>(code) - 0x10000;
            units += static_cast<char16_t>(0xD800 + (above >> 10));
            units += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        wide = wide || code > 0xFF;
    }
    if (wide)
        return CString(units.c_str());
    std::string bytes(units.begin(), units.end());
    return CString(bytes.c_str());
}

}  // namespace

CString NormalizedText(const CString& text)
{
    std::string utf8;
    if (!TextToUtf8(text, utf8))
        return text;
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
    if (!composed)
        return text;
    const bool unchanged = utf8 == reinterpret_cast<const char*>(composed);
    CString result = unchanged ? text : TextFromUtf8(composed);
    std::free(composed);
    return result;
}
