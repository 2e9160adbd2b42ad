#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/strings/ref_string.h"

class CFile;
class CFont;
class CFrame;

// One line of the credits roll: a text line, or a picture line ("FRAME:"
// followed by a name of the "Frames" library).
struct CreditsLine
{
    // The line as read; for a picture line the picture's name.
    CString text;
    // The picture found by that name; none for text, and for a name the
    // library lacks (the name is then shown as text).
    CFrame* picture = nullptr;
    // The picture's height, else the font's point size.
    int32_t height = 0;
};

// The picture name of a "FRAME:" line; false for any other line.
bool ParseCreditsPictureLine(const CString& line, CString& name);

// Reads the credits file line by line (8-bit or UTF-16) into the roll:
// "//" lines are comments and are dropped, every other line (an empty one
// too) is kept. Whatever the bytes, the answer is a roll, possibly empty.
std::vector<CreditsLine> ReadCreditsLines(CFile& file, CFont& font);
