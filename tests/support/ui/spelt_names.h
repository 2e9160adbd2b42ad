#pragma once

#include <string>
#include <vector>

#include "tests/support/ui/shown_texts.h"

// Names people give files, and the ways a text shows one otherwise than it
// was spelt.
//
// A file's name is the system's bytes (UTF-8 for what the game makes); a
// person reads it in its letters. A name reaches a text wrongly by a few
// roads, each leaving its own mark: its bytes read one for one as Latin-1
// letters ("CafÃ©" for "Café"), its letters past Latin-1 narrowed to "*"
// ("******" for "Уровни") or "?", a tab or a line feed let through as it is
// (a list's row cut into cells, a title broken over lines) or dropped
// ("newline"), a Latin-1 byte that is no UTF-8 lost or made U+FFFD, or the
// engine's escape for wide text stored in 8-bit files shown as it is. Each
// mark is looked for in every text; a name shows as spelt where its letters
// stand whole, a control character made any visible character of its own.

struct SpeltName
{
    // "Cyrillic", for a failure's message.
    const char* what;
    // The file's name on disk, without its folder or extension.
    std::string bytes;
    // The name as a person reads it.
    std::u16string spelt;
};

// A Latin-1 accented name, Cyrillic, Greek, CJK, an emoji, a flag, a name
// with a tab, one with a line feed, and a Latin-1 byte that is no UTF-8.
const std::vector<SpeltName>& NamesInEveryScript();

// Whether the text holds the name as spelt: every letter as it is, a tab
// or a line feed as one to four visible characters in its place.
bool ShowsAsSpelt(const std::u16string& text, const SpeltName& name);

// Whether the text is the name and nothing else, as spelt or misshown.
bool ReadsAsName(const std::u16string& text, const SpeltName& name);

// How the text misshows the name ("its UTF-8 bytes read as Latin-1"), or
// empty when it shows no mark of the name.
std::string MisspellingIn(const std::u16string& text, const SpeltName& name);

// Each text that misshows one of the names (where it stands, the name, the
// mark, the text), or shows the engine's escape for wide text.
std::vector<std::string> MisspeltTexts(const std::vector<ShownText>& texts, const std::vector<SpeltName>& names);
// The same as a failure's lines, empty when no text misshows a name.
std::string MisspeltNames(const std::vector<ShownText>& texts, const std::vector<SpeltName>& names);
