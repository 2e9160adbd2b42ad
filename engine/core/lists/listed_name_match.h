#pragma once

#include <string>

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

// Whether two names stand for one entry of a list: the lists find their
// items in any letter case, and a name typed with a decomposed accent
// ("e" then U+0301) is the one typed with "é". A new file under a name that
// matches a listed one would stand as a row no one can tell from the
// other, or take its place. Letter case is Unicode's: "Ǆ", "ǅ" and "ǆ" are
// one letter, as are "Ω" and "ω", "É" and "é".

// The text composed (NFC) and case folded by Unicode's rules, in UTF-8:
// two texts of one key stand for one entry.
std::string ListedNameKey(const CString& text);
// Texts a person reads or types.
bool IsSameListedName(const CString& a, const CString& b);
// Files' names (bytes, engine/core/files/file_name_text.h), as their texts.
bool IsSameListedFileName(CFileNameView a, CFileNameView b);
