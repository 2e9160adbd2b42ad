#include <gtest/gtest.h>

#include <string>

#include "engine/platform/display/box_text_wrapping.h"

// The boxes shown outside the game's windows ("Settings Not Saved",
// "Player Records") are as wide as their longest line: a long line is
// broken at its spaces so that the box fits the screen.
TEST(BoxTextWrapping, LongLinesBreakAtTheirLastSpaceWithinTheColumns)
{
    struct Case
    {
        const char* text;
        const char* wrapped;
    };
    const Case cases[] = {
        {"short line", "short line"},
        {"one two three four", "one two\nthree four"},
        {"exactly ten", "exactly\nten"},
        {"0123456789 next", "0123456789\nnext"},
        {"firstline\none two three four", "firstline\none two\nthree four"},
        {"averyveryverylongword end", "averyveryv\nerylongwor\nd end"},
        // Characters, not bytes: ten letters of two bytes fill a line.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 x",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\nx"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(WrapToColumns(c.text, 10), c.wrapped) << "\"" << c.text << "\" broken for a box ten characters wide";
    }
}

// The text the person saw cut at the screen's edge, at the box's
// own width: no line is longer, and no word is lost.
TEST(BoxTextWrapping, ARecordsNoticeFitsSeventyTwoColumns)
{
    const std::string notice =
        "The player records could not be saved in \"/home/ines/.config/Vantrell Pellucine/Stats.dat\": "
        "Permission denied. They are kept, and saving them is tried again after the next game.";
    const std::string wrapped = WrapToColumns(notice, 72);
    size_t lineStart = 0;
    for (size_t end = wrapped.find('\n');; end = wrapped.find('\n', lineStart))
    {
        const size_t length = (end == std::string::npos ? wrapped.size() : end) - lineStart;
        EXPECT_LE(length, 72u) << "a line wider than the box: " << wrapped.substr(lineStart, length);
        if (end == std::string::npos)
            break;
        lineStart = end + 1;
    }
    std::string joined = wrapped;
    for (char& c : joined)
        c = c == '\n' ? ' ' : c;
    EXPECT_EQ(joined, notice);
}
