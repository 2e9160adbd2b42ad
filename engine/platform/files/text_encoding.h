#pragma once

#include <cstdint>
#include <string>

// An 8-bit text the engine shows (a window's title, a message, the
// clipboard's text) is Latin-1; the operating system speaks UTF-8.
std::string Latin1ToUtf8(const std::string& latin1);

// How a name reads in UTF-8: valid UTF-8 kept byte for byte, and every byte
// that is not part of a UTF-8 character (a name another program wrote in
// Latin-1) taken as the Latin-1 letter it stood for. Names are matched so
// (path_resolution.h), never renamed so: a name keeps its own bytes.
std::string NameAsUtf8(const std::string& bytes);

// UTF-8 text as such an 8-bit text: characters above 255 become '?';
// bytes that are not valid UTF-8 are kept as they are.
std::string Utf8ToLatin1(const std::string& utf8);

// The UTF-8 bytes of one code point, added at the end.
void AppendUtf8(std::string& utf8, uint32_t point);
