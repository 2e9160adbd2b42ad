/*
 * Text takes a round trip through UTF-8 to reach utf8proc's NFC composition, and the caller's own
 * text is the answer whenever a step fails.
 */
#include "engine/core/strings/text_normalization.h"

#include <cstdlib>
#include <string>

#include <utf8proc.h>

#include "engine/core/strings/utf8_text.h"

bool ComposeUtf8(const std::string& utf8, std::string& composed)
{
    utf8proc_uint8_t* bytes = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
    if (bytes == nullptr)
        return false;
    composed = reinterpret_cast<const char*>(bytes);
    // utf8proc allocates its result with malloc, so free releases it.
    std::free(bytes);
    return true;
}

CString NormalizedText(const CString& text)
{
    std::string utf8;
    std::string composed;
    if (!TextToUtf8(text, utf8) || !ComposeUtf8(utf8, composed))
        return text;
    return utf8 == composed ? text : TextFromUtf8(composed);
}
