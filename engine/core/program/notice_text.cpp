#include "engine/core/program/notice_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/files/file_name_text.h"

namespace {

constexpr char16_t kShownForControl = 0xFFFD;

bool IsControlByte(unsigned char byte)
{
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

// The message as it grows: 8-bit runs gathered and added whole, so that a
// message without a wide letter stays 8-bit text.
class CNoticeBuilder
{
public:
    explicit CNoticeBuilder(CString& text)
        : m_Text(text)
    {
    }
    ~CNoticeBuilder() { Flush(); }

    void AddWords(const char* bytes, size_t length) { m_Run.append(bytes, length); }
    void AddQuoted(const char* bytes)
    {
        for (; *bytes != 0; ++bytes)
        {
            if (IsControlByte(static_cast<unsigned char>(*bytes)))
            {
                Flush();
                m_Text.AppendRepeated(kShownForControl, 1);
            }
            else
                m_Run.push_back(*bytes);
        }
    }
    void AddText(const CString& text)
    {
        Flush();
        m_Text.Append(text);
    }

    void Flush()
    {
        m_Text.Append(m_Run.data(), static_cast<uint32_t>(m_Run.size()));
        m_Run.clear();
    }

private:
    CString& m_Text;
    std::string m_Run;
};

// One conversion of a format: "%", flags, width, precision, length and the
// conversion letter, as the C library reads them.
struct Conversion
{
    std::string format;  // as it stands in a format of its own, for snprintf
    char letter = 0;
    int lengthLongs = 0;
    char lengthOther = 0;
};

const char* ReadConversion(const char* at, Conversion& conversion, va_list& args)
{
    conversion.format = "%";
    for (++at; *at != 0 && std::strchr("-+ #0", *at) != nullptr; ++at)
        conversion.format.push_back(*at);
    // A "*" takes its number from the arguments; it is written into the
    // conversion so that the one argument after it stands alone.
    for (int part = 0; part < 2; part++)
    {
        if (part == 1)
        {
            if (*at != '.')
                break;
            conversion.format.push_back(*at++);
        }
        if (*at == '*')
        {
            conversion.format += std::to_string(va_arg(args, int));
            ++at;
        }
        for (; *at >= '0' && *at <= '9'; ++at)
            conversion.format.push_back(*at);
    }
    for (; *at != 0 && std::strchr("hljztL", *at) != nullptr; ++at)
    {
        conversion.format.push_back(*at);
        if (*at == 'l')
            conversion.lengthLongs++;
        else
            conversion.lengthOther = *at;
    }
    conversion.letter = *at;
    if (*at != 0)
        conversion.format.push_back(*at++);
    return at;
}

template <typename Value>
void AddPrinted(CNoticeBuilder& builder, const Conversion& conversion, Value value)
{
    char printed[128];
    const int length = std::snprintf(printed, sizeof printed, conversion.format.c_str(), value);
    if (length > 0)
        builder.AddWords(printed, std::min<size_t>(static_cast<size_t>(length), sizeof printed - 1));
}

void AddSigned(CNoticeBuilder& builder, const Conversion& conversion, va_list& args)
{
    if (conversion.lengthLongs >= 2)
        AddPrinted(builder, conversion, va_arg(args, long long));
    else if (conversion.lengthLongs == 1)
        AddPrinted(builder, conversion, va_arg(args, long));
    else if (conversion.lengthOther == 'j')
        AddPrinted(builder, conversion, va_arg(args, intmax_t));
    else if (conversion.lengthOther == 'z' || conversion.lengthOther == 't')
        AddPrinted(builder, conversion, va_arg(args, ptrdiff_t));
    else
        AddPrinted(builder, conversion, va_arg(args, int));
}

void AddUnsigned(CNoticeBuilder& builder, const Conversion& conversion, va_list& args)
{
    if (conversion.lengthLongs >= 2)
        AddPrinted(builder, conversion, va_arg(args, unsigned long long));
    else if (conversion.lengthLongs == 1)
        AddPrinted(builder, conversion, va_arg(args, unsigned long));
    else if (conversion.lengthOther == 'j')
        AddPrinted(builder, conversion, va_arg(args, uintmax_t));
    else if (conversion.lengthOther == 'z' || conversion.lengthOther == 't')
        AddPrinted(builder, conversion, va_arg(args, size_t));
    else
        AddPrinted(builder, conversion, va_arg(args, unsigned int));
}

void AddString(CNoticeBuilder& builder, const Conversion& conversion, const char* text, const CNoticeFilling*& name,
               const CNoticeFilling* lastName)
{
    if (text == kFileNamePlace)
    {
        if (name != lastName)
            builder.AddText((name++)->Text());
        return;
    }
    if (conversion.format == "%s" || text == nullptr)
    {
        builder.AddQuoted(text != nullptr ? text : "(null)");
        return;
    }
    // A width or a precision: printed first, then quoted.
    const int length = std::snprintf(nullptr, 0, conversion.format.c_str(), text);
    std::string printed(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(printed.data(), printed.size(), conversion.format.c_str(), text);
    builder.AddQuoted(printed.c_str());
}

void AddConversion(CNoticeBuilder& builder, const Conversion& conversion, va_list& args, const CNoticeFilling*& name,
                   const CNoticeFilling* lastName)
{
    switch (conversion.letter)
    {
    case 'd':
    case 'i':
        AddSigned(builder, conversion, args);
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        AddUnsigned(builder, conversion, args);
        break;
    case 'c':
        AddPrinted(builder, conversion, va_arg(args, int));
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (conversion.lengthOther == 'L')
            AddPrinted(builder, conversion, va_arg(args, long double));
        else
            AddPrinted(builder, conversion, va_arg(args, double));
        break;
    case 's':
        AddString(builder, conversion, va_arg(args, const char*), name, lastName);
        break;
    case 'p':
        AddPrinted(builder, conversion, va_arg(args, void*));
        break;
    case '%':
        builder.AddWords("%", 1);
        break;
    default:
        // "%n" and what is no conversion at all are written as they stand.
        builder.AddWords(conversion.format.data(), conversion.format.size());
        break;
    }
}

CString NoticeOf(std::initializer_list<CNoticeFilling> names, const char* format, va_list given)
{
    CString text;
    // Copied so that the helpers can take the arguments from it by
    // reference (a va_list parameter is a pointer on some systems).
    va_list args;
    va_copy(args, given);
    CNoticeBuilder builder(text);
    const CNoticeFilling* name = names.begin();
    const char* at = format;
    while (*at != 0)
    {
        const char* percent = std::strchr(at, '%');
        const size_t words = percent != nullptr ? static_cast<size_t>(percent - at) : std::strlen(at);
        builder.AddWords(at, words);
        if (percent == nullptr)
            break;
        Conversion conversion;
        at = ReadConversion(percent, conversion, args);
        AddConversion(builder, conversion, args, name, names.end());
    }
    va_end(args);
    builder.Flush();
    return text;
}

} // namespace

CString CNoticeFilling::Text() const
{
    return m_pText != nullptr ? *m_pText : TextOfFileName(m_Name);
}

// Both build the notice apart (NoticeOf): an argument may point into the
// text's old words.
void FormatNotice(CString& text, std::initializer_list<CNoticeFilling> names, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    text = NoticeOf(names, format, args);
    va_end(args);
}

void AppendNotice(CString& text, std::initializer_list<CNoticeFilling> names, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    text.Append(NoticeOf(names, format, args));
    va_end(args);
}
