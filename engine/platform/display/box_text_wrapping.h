#pragma once

#include <cstddef>
#include <string>

// The text (UTF-8, LF lines) with each line longer than columns characters
// broken at its last space within them, the space dropped; a word longer
// than a line is broken inside. Lines already short enough stay as they are.
std::string WrapToColumns(const std::string& text, size_t columns);
