#include "engine/core/strings/text_normalization.h"

#include <cstdlib>
#include <string>

#include <utf8proc.h>

#include "engine/core/strings/utf8_text.h"

CString NormalizedText(const CString& text)
{
    std::string utf8;
    if (!TextToUtf8(text, utf8))
        return text;
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
    if (!composed)
        return text;
    const bool unchanged = utf8 == reinterpret_cast<const char*>(composed);
    CString result = unchanged ? text : TextFromUtf8(reinterpret_cast<const char*>(composed));
    std::free(composed);
    return result;
}
