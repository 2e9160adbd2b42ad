/*
 * Turns a script's text into a list of commands, and a command back into text. Each line is cut
 * into words; the first becomes the command's name and the rest are checked against the form that
 * name allows before the command is appended. The first line that fails ends the reading with its
 * number and a reason, and the commands of the lines before it stay in the caller's list. The
 * checks cover word counts, fixed keywords and numbers, not whether a named window, key or file
 * exists. Nothing is kept between calls.
 */
#include "game/frontend/autopilot/autopilot_script.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// Splits at blanks; "..." is one word (no escapes: the texts scripts name
// are window captions and file names).
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    size_t at = 0;
    while (at < line.size())
    {
        // The carriage return counts as a blank because std::getline cuts only at the line feed,
        // so a script with CRLF endings would otherwise carry it into its last word.
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')
        {
            at++;
            continue;
        }
        // Reached only where a word would begin: in a#b the sign is part of the bare word, which
        // runs on to the next blank.
        if (line[at] == '#')
            break;
        if (line[at] == '"')
        {
            const size_t end = line.find('"', at + 1);
            if (end == std::string::npos)
            {
                error = "unclosed quote";
                return false;
            }
            // An empty pair of quotes gives an empty word, which still counts as one. A closing
            // quote ends the word even with no blank after it, so "ab"cd gives the two words ab
            // and cd.
            words.push_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        const size_t end = line.find_first_of(" \t\r", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? line.size() : end;
    }
    return true;
}

// Checks the words from index from up to, not including, to. Words past the end are passed over
// rather than refused, so the callers test the count as well.
bool AreNumbers(const std::vector<std::string>& words, size_t from, size_t to)
{
    int32_t value = 0;
    for (size_t i = from; i < to && i < words.size(); i++)
    {
        if (!ParseScriptNumber(words[i], value))
            return false;
    }
    return true;
}

bool IsButtonName(const std::string& word)
{
    return word == "left" || word == "right" || word == "middle";
}

// The condition's words start at index first.
bool CheckCondition(const std::vector<std::string>& words, size_t first, size_t& used, std::string& error)
{
    if (words.size() <= first)
    {
        error = "missing condition";
        return false;
    }
    const std::string& kind = words[first];
    int32_t value = 0;
    // Counts the words the condition takes, its kind included. Two, the kind and one value, suits
    // most kinds; the others set their own count.
    used = 2;
    if (kind == "no-window")
        used = 1;
    else if (kind == "state" || kind == "round")
    {
        if (words.size() <= first + 1 || !ParseScriptNumber(words[first + 1], value))
        {
            error = "condition needs a number";
            return false;
        }
    }
    else if (kind == "window" || kind == "no-window-named" || kind == "front-window" || kind == "text" ||
             kind == "round-name" || kind == "file" || kind == "whole-caption")
    {
        if (words.size() <= first + 1)
        {
            error = "condition needs a text";
            return false;
        }
    }
    else if (kind == "score")
    {
        used = 3;
        if (words.size() <= first + 2 || words[first + 1] != ">" || !ParseScriptNumber(words[first + 2], value))
        {
            error = "score condition is \"score > N\"";
            return false;
        }
    }
    else if (kind == "setting")
    {
        used = 4;
        if (words.size() <= first + 3)
        {
            error = "setting condition is \"setting SECTION KEY VALUE\"";
            return false;
        }
    }
    else if (kind == "recorder")
    {
        if (words.size() <= first + 1 ||
            (words[first + 1] != "idle" && words[first + 1] != "recording" && words[first + 1] != "playing"))
        {
            error = "recorder condition is idle, recording or playing";
            return false;
        }
    }
    else
    {
        error = "unknown condition \"" + kind + "\"";
        return false;
    }
    return true;
}

// Every branch tests the word count before it looks at a word, and the short-circuit keeps the
// indexing in range. Keep that order when adding a command.
bool CheckCommand(const AutopilotCommand& command, std::string& error)
{
    const std::vector<std::string>& w = command.words;
    const std::string& name = command.name;
    const size_t n = w.size();
    bool fits = false;
    if (name == "wait" || name == "wheel")
        fits = n == 1 && AreNumbers(w, 0, 1);
    else if (name == "wait-until" || name == "expect")
    {
        size_t used = 0;
        // Returns at once so that the condition's own, more exact reason is not replaced by the
        // general one at the end.
        if (!CheckCondition(w, 0, used, error))
            return false;
        // A wait-until may carry one number after its condition: in "wait-until score > 500 600"
        // the condition uses 3 words, n is 4 and the word at index 3 is checked as a number. An
        // expect must end with its condition.
        fits = name == "wait-until" ? (n == used || (n == used + 1 && AreNumbers(w, used, n))) : n == used;
    }
    else if (name == "key")
        fits = (n == 1 || (n == 2 && AreNumbers(w, 1, 2)));
    else if (name == "hold" || name == "release" || name == "type" || name == "click-window" || name == "screenshot" ||
             name == "crc-log")
        fits = n == 1;
    else if (name == "window-rect")
        fits = n == 2;
    else if (name == "move" || name == "double-click")
        fits = n == 2 && AreNumbers(w, 0, 2);
    else if (name == "click")
        fits = (n == 2 || (n == 3 && IsButtonName(w[2]))) && AreNumbers(w, 0, 2);
    else if (name == "drag")
        fits = n >= 4 && n <= 6 && AreNumbers(w, 0, 4) && (n < 5 || w[4] == "left" || w[4] == "right") &&
               (n < 6 || AreNumbers(w, 5, 6));
    else if (name == "follow-ball")
        fits = n == 1 && (w[0] == "on" || w[0] == "off");
    else if (name == "quit")
        fits = n == 0;
    else if (name == "tutorials")
        fits = n == 1 && w[0] == "dismiss";
    else if (name == "random")
        fits = n == 3 && AreNumbers(w, 0, 2);
    else if (name == "window")
        fits = (n == 1 && (w[0] == "focus" || w[0] == "minimise" || w[0] == "close")) ||
               (n == 3 && (w[0] == "move" || w[0] == "size") && AreNumbers(w, 1, 3));
    else
    {
        error = "unknown command \"" + name + "\"";
        return false;
    }
    if (!fits)
        error = "wrong words for \"" + name + "\"";
    return fits;
}

} // namespace

bool ParseScriptNumber(const std::string& word, int32_t& value)
{
    // Eleven characters are the length of -2147483648, the longest plain 32-bit number. The empty
    // word is refused here because strtol would stop at its terminator and it would pass as 0.
    if (word.empty() || word.size() > 11)
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // A long may have 32 or 64 bits: with 32 an overflow shows only in errno, with 64 the
    // comparisons catch it. The test of *end refuses trailing characters, as in 12a, and words
    // without digits. The caller's value is left untouched on failure.
    if (errno != 0 || *end != 0 || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool ParseAutopilotScript(const std::string& text, std::vector<AutopilotCommand>& commands, int32_t& errorLine,
                          std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(in, line))
    {
        // Blank and comment lines are counted too, so the number matches the line in the script
        // file, starting at 1.
        number++;
        std::vector<std::string> words;
        if (!SplitWords(line, words, error))
        {
            errorLine = number;
            return false;
        }
        if (words.empty())
            continue;
        AutopilotCommand command;
        command.line = number;
        command.name = words[0];
        command.words.assign(words.begin() + 1, words.end());
        if (!CheckCommand(command, error))
        {
            errorLine = number;
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

std::string FormatAutopilotCommand(const AutopilotCommand& command)
{
    std::string line = command.name;
    for (const std::string& word : command.words)
    {
        // Quotes are added just where reading back would go wrong: an empty word would vanish, a
        // blank would split the word, and a leading # would start a comment. The word # of a type
        // command is thus written as type "#".
        const bool quoted = word.empty() || word.find_first_of(" \t\r#") != std::string::npos;
        line += quoted ? " \"" + word + "\"" : " " + word;
    }
    return line;
}
