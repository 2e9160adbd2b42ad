/*
 * Accepts a name only as a relative path that never steps upward, by checking its first character,
 * searching it for a NUL and then measuring each part between separators.
 */
#include "engine/core/archives/member_name_safety.h"

#include <cstring>

static bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsMemberNameBelowMount(const char* name, uint32_t length)
{
    if (length == 0)
        return true;
    if (IsSeparator(name[0]) || std::memchr(name, '\0', length) != nullptr)
        return false;
    uint32_t partStart = 0;
    // Running to length itself tests the last part too, which no separator ends: "a/.." is
    // refused, "a/..b" kept.
    for (uint32_t i = 0; i <= length; i++)
    {
        if (i < length && !IsSeparator(name[i]))
            continue;
        if (i - partStart == 2 && name[partStart] == '.' && name[partStart + 1] == '.')
            return false;
        partStart = i + 1;
    }
    return true;
}

bool IsNameBelowItsRoot(const char* name)
{
    return IsMemberNameBelowMount(name, static_cast<uint32_t>(std::strlen(name)));
}
