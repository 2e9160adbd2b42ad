#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/x_server/xdotool_waits.h"

namespace {

struct IdleWaitCase
{
    const char* what;
    std::optional<CPoint> pointer;
    const char* sent;
    const char* expected;
};

const IdleWaitCase kCases[] = {
    {"a move to where the pointer is", CPoint{400, 300}, "mousemove --sync 400 300 key F9", "mousemove 400 300 key F9"},
    {"a move elsewhere", CPoint{400, 300}, "mousemove --sync 401 300 key F9", "mousemove --sync 401 300 key F9"},
    {"a pointer not known", std::nullopt, "mousemove --sync 400 300 key F9", "mousemove --sync 400 300 key F9"},
    {"a second move to where the first left it", CPoint{0, 0},
     "mousemove --sync 11 20 mousemove --sync 10 20 mousemove --sync 10 20 key a",
     "mousemove --sync 11 20 mousemove --sync 10 20 mousemove 10 20 key a"},
    {"a move beside the pointer, then onto it", CPoint{10, 20}, "mousemove --sync 11 20 mousemove --sync 10 20",
     "mousemove --sync 11 20 mousemove --sync 10 20"},
    {"a move without a wait", CPoint{400, 300}, "mousemove 400 300 key a", "mousemove 400 300 key a"},
    {"a move that clears the modifiers", CPoint{5, 6}, "mousemove --clearmodifiers --sync 5 6 key a",
     "mousemove --clearmodifiers 5 6 key a"},
    {"a move after one relative to the pointer", CPoint{5, 6}, "mousemove_relative 1 0 mousemove --sync 5 6",
     "mousemove_relative 1 0 mousemove --sync 5 6"},
    {"a move after one into a window", CPoint{5, 6}, "mousemove --window 42 5 6 mousemove --sync 5 6",
     "mousemove --window 42 5 6 mousemove --sync 5 6"},
    {"a move where a drag's step left the pointer", CPoint{1, 1},
     "mousemove --sync 30 40 mousedown 1 mousemove --sync 30 40 mouseup 1",
     "mousemove --sync 30 40 mousedown 1 mousemove 30 40 mouseup 1"},
    {"keys alone", CPoint{1, 1}, "key --delay 80 alt+Return", "key --delay 80 alt+Return"},
    {"a click that ends the line", std::nullopt, "mousemove --sync 5 6 click 3", "mousemove --sync 5 6 click --delay 0 3"},
    {"a click followed by a key", std::nullopt, "click 1 key Return", "click 1 key Return"},
    {"a double click", std::nullopt, "click --repeat 2 --delay 80 1", "click --repeat 2 --delay 80 1"},
    {"a move onto the pointer, then a click", CPoint{5, 6}, "mousemove --sync 5 6 click 1",
     "mousemove 5 6 click --delay 0 1"},
};

} // namespace

// A move to where the pointer already is loses its wait, which would end
// only at xdotool's own timeout, and a click that ends the line its wait
// after the click; every other move and click keeps its wait, and the rest
// of the line stays as it was.
TEST(XdotoolWaits, OnlyWaitsThatServeNothingGo)
{
    for (const IdleWaitCase& row : kCases)
        EXPECT_EQ(WithoutIdleWaits(row.sent, row.pointer), row.expected) << row.what;
}
