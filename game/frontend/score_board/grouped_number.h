#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

// A score or a count as the score board and the statistics show it, its
// thousands grouped: 1234567 gives "1,234,567".
inline CString GroupedNumber(int64_t value)
{
    CString text;
    text.FormatGrouped(value);
    return text;
}
