#pragma once

#include "engine/core/strings/ref_string.h"

// Whether two names stand for one entry of a list: the lists find their
// items in any letter case, and a name typed with a decomposed accent
// ("e" then U+0301) is the one typed with "é". A new file under a name
// that matches a listed one would stand as a row no one can tell from the
// other, or take its place.
bool IsSameListedName(const CString& a, const CString& b);
