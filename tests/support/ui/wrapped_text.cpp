#include "tests/support/ui/wrapped_text.h"

namespace {
size_t CountBlanks(const std::string& text, size_t from)
{
    size_t count = 0;
    while (from + count < text.size() && text[from + count] == ' ')
        count++;
    return count;
}

// Where in wrapped the match of text begun at start ends, or npos. A line
// break stands for the blanks of text at that point, or for none; the
// wrapper may also keep some of those blanks at the start of the next line.
size_t MatchFrom(const std::string& wrapped, size_t start, const std::string& text)
{
    size_t at = start;
    size_t read = 0;
    while (read < text.size())
    {
        if (at == wrapped.size())
            return std::string::npos;
        if (wrapped[at] == text[read])
        {
            read++;
            at++;
        }
        else if (wrapped[at] == '\n')
        {
            const size_t blanks = CountBlanks(text, read);
            const size_t kept = CountBlanks(wrapped, at + 1);
            if (kept > blanks)
                return std::string::npos;
            read += blanks;
            at += 1 + kept;
        }
        else
            return std::string::npos;
    }
    return at;
}
} // namespace

bool ReadsAsWrapped(const std::string& wrapped, const std::string& text)
{
    return MatchFrom(wrapped, 0, text) == wrapped.size();
}

bool HoldsWrapped(const std::string& wrapped, const std::string& part)
{
    for (size_t start = 0; start <= wrapped.size(); start++)
        if (MatchFrom(wrapped, start, part) != std::string::npos)
            return true;
    return false;
}
