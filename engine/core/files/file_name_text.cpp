/*
 * Turns a name's UTF-8 bytes into text, and typed text back into a name. The shown form is built
 * from the exact one, so the two differ in control characters alone.
 */
#include "engine/core/files/file_name_text.h"

#include <string>

#include "engine/core/strings/text_normalization.h"
#include "engine/core/strings/utf8_text.h"

namespace {
constexpr char16_t kShownForControl = 0xFFFD;

bool IsControlCharacter(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}
} // namespace

CString TextOfFileName(CFileNameView name)
{
    CString text = ExactTextOfFileName(name).KeptText();
    const uint32_t length = text.GetLength();
    for (uint32_t i = 0; i < length; i++)
    {
        // One unit replaces one unit, so the length read before the loop stays right.
        if (IsControlCharacter(text.GetAtUnchecked(i)))
            text.SetAt(i, kShownForControl);
    }
    return text;
}

CExactNameText ExactTextOfFileName(CFileNameView name)
{
    return CExactNameText(TextFromUtf8(name.m_pBytes));
}

CFileName FileNameOfText(const CString& text)
{
    std::string utf8;
    TextToUtf8(NormalizedText(text), utf8);
    return CFileName(utf8);
}
