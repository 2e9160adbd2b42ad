/*
 * Converts text between Latin-1 and UTF-8 in single passes that append to a string. Both readers
 * of UTF-8 ask one strict validator for the sequence length at a non-ASCII byte, and its 0 sends a
 * stray byte down their fallback path. They differ there: one keeps the byte, the other encodes it
 * as the code point of equal value.
 */
#include "engine/platform/files/text_encoding.h"

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char c : latin1)
    {
        if (c < 0x80)
        {
            utf8 += static_cast<char>(c);
        }
        else
        {
            // 0xE9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 | 0x29).
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

static bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence starting at text[i], or 0. Valid is
// as Unicode has it: no longer form than a character needs, no surrogate,
// nothing past U+10FFFF.
static size_t Utf8SequenceLength(const std::string& text, size_t i)
{
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // Without these limits E0 and F0 would admit overlong forms, ED surrogates (ED A0 80 is
    // U+D800) and F4 points past U+10FFFF.
    if (lead == 0xE0)
        secondLow = 0xA0;
    else if (lead == 0xED)
        secondHigh = 0x9F;
    else if (lead == 0xF0)
        secondLow = 0x90;
    else if (lead == 0xF4)
        secondHigh = 0x8F;
    // Must come before the reads below: a sequence cut short by the end of the text counts as
    // invalid.
    if (length == 0 || i + length > text.size())
        return 0;
    unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (second < secondLow || second > secondHigh)
        return 0;
    for (size_t k = 2; k < length; ++k)
    {
        if (!IsContinuationByte(static_cast<unsigned char>(text[i + k])))
            return 0;
    }
    return length;
}

std::string Utf8ToLatin1(const std::string& utf8)
{
    std::string latin1;
    latin1.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size())
    {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // ASCII is given 0 to share the last branch with invalid bytes, copied unchanged.
        size_t length = c < 0x80 ? 0 : Utf8SequenceLength(utf8, i);
        if (length == 2)
        {
            unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            // C3 A9 gives 0xE9; C4 80 gives 0x100 and so '?'.
            latin1 += code <= 0xFF ? static_cast<char>(code) : '?';
            i += 2;
        }
        else if (length > 2)
        {
            latin1 += '?';
            i += length;
        }
        else
        {
            latin1 += static_cast<char>(c);
            ++i;
        }
    }
    return latin1;
}

std::string NameAsUtf8(const std::string& bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size())
    {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t length = c < 0x80 ? 1 : Utf8SequenceLength(bytes, i);
        if (length == 0)
        {
            // Consuming one byte lets a valid sequence right after it be recognised: E9 C3 A9
            // becomes C3 A9 C3 A9.
            AppendUtf8(utf8, c);
            ++i;
            continue;
        }
        utf8.append(bytes, i, length);
        i += length;
    }
    return utf8;
}

void AppendUtf8(std::string& utf8, uint32_t point)
{
    // The first range that holds the point sets the length: 0x20AC takes three bytes, E2 82 AC.
    if (point < 0x80)
        utf8 += static_cast<char>(point);
    else if (point < 0x800)
    {
        utf8 += static_cast<char>(0xC0 | (point >> 6));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
    else if (point < 0x10000)
    {
        utf8 += static_cast<char>(0xE0 | (point >> 12));
        utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
    else
    {
        utf8 += static_cast<char>(0xF0 | (point >> 18));
        utf8 += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
}
