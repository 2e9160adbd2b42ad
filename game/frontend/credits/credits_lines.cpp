/*
 * Turns a credits text file into a list of lines, each with the height it takes up in the roll.
 * The reader drops comment lines, then tries what is left as a picture line; a line that fails the
 * test is kept as plain text. Picture names are looked up at once, so the finished list carries
 * the frames themselves.
 */
#include "game/frontend/credits/credits_lines.h"

#include <cstring>

#include "engine/core/files/file.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"

namespace {

const char* const kCommentMark = "//";
const char* const kPictureMark = "FRAME:";

// Works for 8-bit and 16-bit lines alike.
bool BeginsWith(const CString& line, const char* prefix)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(prefix));
    // Tested first so that GetAt stays inside a short line; an empty line matches neither mark.
    if (line.GetLength() < length)
        return false;
    for (uint32_t i = 0; i < length; i++)
    {
        if (line.GetAt(i) != static_cast<char16_t>(prefix[i]))
            return false;
    }
    return true;
}

} // namespace

bool ParseCreditsPictureLine(const CString& line, CString& name)
{
    if (!BeginsWith(line, kPictureMark))
        return false;
    line.Mid(name, static_cast<uint32_t>(std::strlen(kPictureMark)));
    return true;
}

std::vector<CreditsLine> ReadCreditsLines(CFile& file, CFont& font)
{
    std::vector<CreditsLine> lines;
    const int32_t pointSize = font.GetPointSize();
    CString text;
    while (file.ReadLine(text))
    {
        if (BeginsWith(text, kCommentMark))
            continue;
        CreditsLine& line = lines.emplace_back();
        // Set before the line is sorted, so a picture that is not found keeps the font's height
        // too.
        line.height = pointSize;
        if (!ParseCreditsPictureLine(text, line.text))
        {
            line.text = text;
            continue;
        }
        // Picture names are 8-bit; a line beyond that names no picture.
        if (!line.text.IsWide())
            line.picture = FindNamedFrame(line.text.GetText());
        if (line.picture != nullptr)
            line.height = line.picture->GetHeight();
    }
    return lines;
}
