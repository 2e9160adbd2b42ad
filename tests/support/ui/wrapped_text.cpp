#include "tests/support/ui/wrapped_text.h"

namespace {
// Where in wrapped the match of text begun at start ends, or npos. A line
// break stands for the blanks of text at that point, or for none.
size_t MatchFrom(const std::string& wrapped, size_t start, const std::string& text)
{
    size_t at = start;
    size_t read = 0;
    while (read < text.size())
    {
        if (at == wrapped.size())
            return std::string::npos;
        if (wrapped[at] == text[read])
            read++;
        else if (wrapped[at] == '\n')
            while (read < text.size() && text[read] == ' ')
                read++;
        else
            return std::string::npos;
        at++;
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
