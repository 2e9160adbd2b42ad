#include "engine/core/files/file_name_text.h"

#include <string>

#include "engine/core/strings/text_normalization.h"
#include "engine/core/strings/utf8_text.h"

CString TextOfFileName(const char* name)
{
    return TextFromUtf8(name != nullptr ? name : "");
}

CString FileNameOfText(const CString& text)
{
    std::string utf8;
    TextToUtf8(NormalizedText(text), utf8);
    return CString(utf8.c_str());
}

const char* const kFileNamePlace = "\x01";

void PutFileName(CString& text, const char* name)
{
    text.ReplaceFirst(kFileNamePlace, TextOfFileName(name));
}
