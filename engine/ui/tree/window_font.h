#pragma once

#include <cstdint>

class CFont;
class CString;

// A window may have no font (none was set before the first window); it
// then measures nothing.
int32_t GetFontHeight(CFont* font);
int32_t GetFontTextWidth(CFont* font, const CString& text);
// What FitTextToWidth puts after the start of a text it cut.
constexpr char kCutMark[] = "...";
constexpr uint32_t kCutMarkLength = sizeof(kCutMark) - 1;

// The text as it fits the width: whole when it does, else as much of its
// start as fits followed by "...", so that what is cut shows as cut. A text
// of several lines, or one of which not a letter would fit beside the dots,
// is left whole.
CString FitTextToWidth(CFont* font, const CString& text, int32_t width);
