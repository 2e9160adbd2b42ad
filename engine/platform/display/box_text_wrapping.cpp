/*
 * Splits text at its line feeds and wraps each piece by itself, appending all to one string.
 * Widths count characters, not bytes, so a cut falls between whole UTF-8 characters.
 */
#include "engine/platform/display/box_text_wrapping.h"

namespace {

bool StartsCharacter(char byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; other bytes begin a character.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// One line (no LF) broken into the result.
void WrapLine(const std::string& line, size_t columns, std::string& result)
{
    size_t start = 0;
    while (start < line.size())
    {
        // Where the line's next columns characters end, and its last space
        // among them.
        size_t end = start;
        size_t counted = 0;
        size_t lastSpace = std::string::npos;
        // Once the count is full, this still runs over the last character's continuation bytes.
        while (end < line.size() && (counted < columns || !StartsCharacter(line[end])))
        {
            if (StartsCharacter(line[end]))
                counted++;
            if (line[end] == ' ')
                lastSpace = end;
            end++;
        }
        if (end == line.size())
        {
            result.append(line, start, end - start);
            return;
        }
        // A space just past the limit also fits: at 5 columns "hello world" stops with end 5 and
        // keeps all of "hello".
        if (line[end] == ' ')
            lastSpace = end;
        // Breaking at a space on start itself would give an empty line.
        const size_t cut = lastSpace != std::string::npos && lastSpace > start ? lastSpace : end;
        result.append(line, start, cut - start);
        result += '\n';
        start = cut < line.size() && line[cut] == ' ' ? cut + 1 : cut;
    }
}

} // namespace

std::string WrapToColumns(const std::string& text, size_t columns)
{
    std::string result;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find('\n', start);
        WrapLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), columns, result);
        if (end == std::string::npos)
            return result;
        result += '\n';
        start = end + 1;
    }
}
