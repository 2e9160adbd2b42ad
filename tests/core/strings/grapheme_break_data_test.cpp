#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/strings/text_characters.h"

namespace {

// Unicode's own cases for its grapheme cluster rules, installed by the
// unicode-data package: the boundaries are held to them rather than to the
// library that computes them.
constexpr const char* kGraphemeBreakCases = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";

// One line of the file: "÷ 0061 × 0301 ÷ # comment", a break (÷) or none
// (×) between code points given in hexadecimal.
struct BreakCase
{
    int line = 0;
    std::u16string text;
    std::vector<bool> boundaries; // one a unit, and one after the last
    std::string written;          // the line as the file gives it
};

bool ReadBreakCase(const std::string& line, BreakCase& out)
{
    const std::string cases = line.substr(0, line.find('#'));
    std::istringstream tokens(cases);
    std::string token;
    bool breaksBefore = false;
    while (tokens >> token)
    {
        if (token == "\u00F7" || token == "\u00D7")
        {
            breaksBefore = token == "\u00F7";
            continue;
        }
        const uint32_t code = static_cast<uint32_t>(std::stoul(token, nullptr, 16));
        const CString units = CodePointText(code);
        for (uint32_t unit = 0; unit < units.GetLength(); ++unit)
        {
            out.text += static_cast<char16_t>(units.GetAt(unit));
            out.boundaries.push_back(unit == 0 && breaksBefore);
        }
    }
    if (out.text.empty())
        return false;
    out.boundaries.push_back(breaksBefore);
    out.written = cases.substr(0, cases.find_last_not_of(" \t") + 1);
    return true;
}

std::vector<BreakCase> ReadBreakCases()
{
    std::vector<BreakCase> cases;
    std::ifstream file(kGraphemeBreakCases);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        BreakCase entry;
        entry.line = number;
        if (ReadBreakCase(line, entry))
            cases.push_back(entry);
    }
    return cases;
}

} // namespace

TEST(GraphemeBreakData, EveryBoundaryOfUnicodesOwnCasesIsACharacterBoundary)
{
    const std::vector<BreakCase> cases = ReadBreakCases();
    // Unicode 15's file holds 602 cases; a missing package holds none.
    ASSERT_GE(cases.size(), 500u) << kGraphemeBreakCases
                                  << " is missing or short: the unicode-data package is a dependency";
    for (const BreakCase& test : cases)
    {
        const CString text(test.text.c_str());
        std::vector<uint32_t> expected;
        for (uint32_t at = 0; at <= text.GetLength(); ++at)
        {
            EXPECT_EQ(IsCharacterBoundary(text, at), test.boundaries[at])
                << "line " << test.line << " (" << test.written << "): unit " << at
                << (test.boundaries[at] ? " is a boundary Unicode puts there, the rules do not"
                                        : " is inside a character, the rules cut it there");
            if (test.boundaries[at])
                expected.push_back(at);
        }
        std::vector<uint32_t> right{0};
        while (right.back() < text.GetLength())
            right.push_back(NextCharacterBoundary(text, right.back()));
        EXPECT_EQ(right, expected) << "line " << test.line << " (" << test.written << "): stepping right";
        std::vector<uint32_t> left{text.GetLength()};
        while (left.front() > 0)
            left.insert(left.begin(), PreviousCharacterBoundary(text, left.front()));
        EXPECT_EQ(left, expected) << "line " << test.line << " (" << test.written << "): stepping left";
    }
}
