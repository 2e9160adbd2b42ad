#pragma once

#include <gtest/gtest.h>

#include <string>

// Taking a saved round's text apart again, to compare an edited round with
// the one it was made from. Object text ends its lines with CR LF.

inline void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Cuts the brick's block that starts at the given place (its
// "\t\tBrick=" line) out of the text and answers it; empty when the block
// has no end.
inline std::string TakeOutBrickBlock(std::string& text, size_t start)
{
    const std::string end = "\r\n\t\t}\r\n";
    const size_t at = text.find(end, start);
    if (at == std::string::npos)
        return std::string();
    const std::string block = text.substr(start, at + end.size() - start);
    text.erase(start, block.size());
    return block;
}
