/*
 * Breaks a time in seconds down to local calendar fields and prints them with English names from
 * its own tables, whose order follows tm_wday (Sunday 0) and tm_mon (January 0).
 */
#include "game/playfield/round/long_date.h"

#include <ctime>

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

} // namespace

void FormatLongDate(CString& out, int64_t secondsSinceEpoch)
{
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local = {};
    if (localtime_r(&time, &local) == nullptr)
    {
        // A time that cannot be converted gives an empty text.
        out.Empty();
        return;
    }
    // tm_year counts from 1900, so 126 prints as 2026.
    out.Format("%s, %s %d, %d", kDayNames[local.tm_wday], kMonthNames[local.tm_mon], local.tm_mday,
               local.tm_year + 1900);
}

void FormatCurrentDate(CString& out)
{
    FormatLongDate(out, static_cast<int64_t>(std::time(nullptr)));
}
