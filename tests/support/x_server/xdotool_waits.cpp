/*
 * Cuts the command line into words that remember where they stand, walks them once from left to
 * right while following the pointer through each absolute move, and notes the waits that can go.
 * The edits are made afterwards on a copy of the line, from its end towards its start, so the
 * positions taken from the unedited text stay right for the edits still to come.
 */
#include "tests/support/x_server/xdotool_waits.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The text is a view into the parsed line and copies nothing, so that line must outlive the word
// and stay unchanged.
struct Word
{
    size_t at;
    std::string_view text;
};

// Only spaces part words and quotes mean nothing here. "click  1" gives "click" at 0 and "1" at 7,
// the run of spaces being skipped.
std::vector<Word> WordsOf(std::string_view line)
{
    std::vector<Word> words;
    for (size_t at = line.find_first_not_of(' '); at != std::string_view::npos; at = line.find_first_not_of(' ', at))
    {
        const size_t end = std::min(line.find(' ', at), line.size());
        words.push_back({at, line.substr(at, end - at)});
        at = end;
    }
    return words;
}

// The word's whole text read as a number into number; false when it is
// not one.
bool ReadNumber(const std::vector<Word>& words, size_t word, int32_t& number)
{
    // An index past the last word counts as no number, so the caller may ask for the words after a
    // move without checking that the line goes on.
    if (word >= words.size())
        return false;
    const std::string_view text = words[word].text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Reading must reach the end of the word: "400px" stops at the p and is refused, as is a
    // number too large for 32 bits.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string WithoutIdleWaits(const std::string& arguments, std::optional<CPoint> start)
{
    const std::vector<Word> words = WordsOf(arguments);
    // Where the pointer is at each word; known is false where it is not.
    bool known = start.has_value();
    CPoint pointer = start.value_or(CPoint{0, 0});
    std::vector<size_t> dropped;
    for (size_t i = 0; i < words.size(); i++)
    {
        if (words[i].text == "mousemove_relative")
            known = false;
        if (words[i].text != "mousemove")
            continue;
        // Its options, then X and Y on the screen: "--window ID", "--screen
        // N" and "--polar" place them otherwise.
        size_t sync = 0;
        // A sync of 0 means that none was seen: word 0 can never be an option found after a
        // mousemove.
        bool onTheScreen = true;
        size_t next = i + 1;
        for (; next < words.size() && words[next].text.starts_with("--"); next++)
        {
            if (words[next].text == "--sync")
                sync = next;
            else if (words[next].text != "--clearmodifiers")
                onTheScreen = false;
            // These two take a value, which is stepped over so that a window's ID is not read as
            // X.
            if (words[next].text == "--window" || words[next].text == "--screen")
                next++;
        }
        CPoint target{0, 0};
        if (!onTheScreen || !ReadNumber(words, next, target.x) || !ReadNumber(words, next + 1, target.y))
        {
            known = false;
            continue;
        }
        // With the pointer at 400 300, "mousemove --sync 400 300 click 1" loses word 1 here and
        // ends as "mousemove 400 300 click --delay 0 1".
        if (sync != 0 && known && pointer.x == target.x && pointer.y == target.y)
            dropped.push_back(sync);
        known = true;
        pointer = target;
    }
    std::string line = arguments;
    const size_t count = words.size();
    // Only a bare "click" followed by one digit from 1 to 9 matches. In "click --repeat 3 1" the
    // word before the last is "3", so that line keeps its delay.
    const bool endsInAClick = count >= 2 && words[count - 2].text == "click" && words[count - 1].text.size() == 1 &&
                              words[count - 1].text[0] >= '1' && words[count - 1].text[0] <= '9';
    if (endsInAClick)
        line.insert(words[count - 1].at, "--delay 0 ");
    // Last word first: erasing an earlier one would shift the later ones away from their recorded
    // positions. The insertion above comes before this loop for the same reason, as it lies behind
    // all the dropped words.
    for (auto word = dropped.rbegin(); word != dropped.rend(); ++word)
    {
        const size_t at = words[*word].at;
        const size_t end = line.find_first_not_of(' ', at + words[*word].text.size());
        line.erase(at, (end == std::string::npos ? line.size() : end) - at);
    }
    return line;
}
