#pragma once

#include <string>

// A wrapped text puts a line break where a line ended: in place of the
// blanks there, or inside a word too long for a line (a long file name).
// These compare such a text with the unwrapped one it was made from, so a
// test does not depend on where the lines happened to end.

// Whether wrapped is text with line breaks put in.
bool ReadsAsWrapped(const std::string& wrapped, const std::string& text);

// Whether some stretch of wrapped is part with line breaks put in.
bool HoldsWrapped(const std::string& wrapped, const std::string& part);
