#include "tests/support/ui/spelt_names.h"

#include <cstdint>

#include "engine/core/strings/utf8_text.h"
#include "tests/support/sessions/typed_text_steps.h"

namespace {

bool IsControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

// How many visible characters may stand for one control character.
constexpr size_t kLongestMark = 4;

bool MatchesAt(const std::u16string& text, size_t at, const std::u16string& spelt, size_t from)
{
    for (; from < spelt.size(); from++, at++)
    {
        if (IsControl(spelt[from]))
        {
            for (size_t marks = 1; marks <= kLongestMark && at + marks <= text.size(); marks++)
            {
                if (IsControl(text[at + marks - 1]))
                    return false;
                if (MatchesAt(text, at + marks, spelt, from + 1))
                    return true;
            }
            return false;
        }
        if (at >= text.size() || text[at] != spelt[from])
            return false;
    }
    return true;
}

// Whether the text holds the form; a form of "*" or "?" alone only as a run
// of its own length, not as part of a longer run.
bool Holds(const std::u16string& text, const std::u16string& form)
{
    if (form.empty())
        return false;
    const bool runOfOne = form.find_first_not_of(form[0]) == std::u16string::npos;
    for (size_t at = text.find(form); at != std::u16string::npos; at = text.find(form, at + 1))
    {
        if (!runOfOne)
            return true;
        const bool alone = (at == 0 || text[at - 1] != form[0]) &&
                           (at + form.size() == text.size() || text[at + form.size()] != form[0]);
        if (alone)
            return true;
    }
    return false;
}

std::u16string Latin1Reading(const std::string& bytes)
{
    std::u16string read;
    for (char byte : bytes)
        read += static_cast<char16_t>(static_cast<uint8_t>(byte));
    return read;
}

// Each unit past Latin-1 made the stand-in, as an 8-bit narrowing does.
std::u16string Narrowed(const std::u16string& spelt, char16_t standIn)
{
    std::u16string narrowed = spelt;
    for (char16_t& unit : narrowed)
        unit = unit > 0xFF ? standIn : unit;
    return narrowed;
}

std::u16string WithoutControls(const std::u16string& spelt)
{
    std::u16string kept;
    for (char16_t unit : spelt)
        if (!IsControl(unit))
            kept += unit;
    return kept;
}

// The letters the name's bytes that are no UTF-8 stood for, each made the
// stand-in (none: dropped). Such a byte is a Latin-1 letter of 0x80 and
// above that neither starts nor continues a UTF-8 character here.
std::u16string LoneBytesAs(const SpeltName& name, const std::u16string& standIn)
{
    if (Latin1Reading(name.bytes) != name.spelt)
        return std::u16string();
    std::u16string shown;
    bool replaced = false;
    for (char16_t unit : name.spelt)
    {
        if (unit >= 0x80 && unit <= 0xFF)
        {
            shown += standIn;
            replaced = true;
        }
        else
        {
            shown += unit;
        }
    }
    return replaced ? shown : std::u16string();
}

struct Mark
{
    const char* how;
    std::u16string form;
};

std::vector<Mark> MarksOf(const SpeltName& name)
{
    std::vector<Mark> marks;
    const auto add = [&](const char* how, const std::u16string& form) {
        if (!form.empty() && form != name.spelt)
            marks.push_back({how, form});
    };
    add("its UTF-8 bytes read as Latin-1", Latin1Reading(name.bytes));
    // A name of Latin-1 bytes is listed in UTF-8, which may be misread too.
    add("its UTF-8 bytes read as Latin-1", Latin1Reading(ShownAsUtf8(CString(name.spelt.c_str()))));
    add("its letters past Latin-1 narrowed to \"*\"", Narrowed(name.spelt, u'*'));
    add("its letters past Latin-1 narrowed to \"?\"", Narrowed(name.spelt, u'?'));
    if (WithoutControls(name.spelt) != name.spelt)
    {
        marks.push_back({"its tab or line feed let through as it is", name.spelt});
        add("its tab or line feed dropped", WithoutControls(name.spelt));
    }
    add("its Latin-1 byte read as no character", LoneBytesAs(name, u"\uFFFD"));
    add("its Latin-1 byte dropped", LoneBytesAs(name, u""));
    return marks;
}

// How the text misshows the name by a mark longer than the one given
// (which becomes its length); empty when by none.
std::string LongestMarkIn(const std::u16string& text, const SpeltName& name, size_t& longest)
{
    std::string how;
    for (const Mark& mark : MarksOf(name))
    {
        if (mark.form.size() > longest && Holds(text, mark.form))
        {
            how = mark.how;
            longest = mark.form.size();
        }
    }
    return how;
}

} // namespace

const std::vector<SpeltName>& NamesInEveryScript()
{
    static const std::vector<SpeltName> names = {
        {"a Latin-1 accented name", "Caf\xC3\xA9", u"Caf\u00E9"},
        {"Cyrillic", "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8", u"\u0423\u0440\u043E\u0432\u043D\u0438"},
        {"Greek", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", u"\u03A9\u03BC\u03AD\u03B3\u03B1"},
        {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        {"an emoji", "\xF0\x9F\x8E\xB2 Dice", u"\U0001F3B2 Dice"},
        {"a flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", u"\U0001F1EB\U0001F1F7"},
        {"a name with a tab", "tab\tname", u"tab\tname"},
        {"a name with a line feed", "new\nline", u"new\nline"},
        {"a Latin-1 byte that is no UTF-8", "Gr\xFCn", u"Gr\u00FCn"},
    };
    return names;
}

bool ShowsAsSpelt(const std::u16string& text, const SpeltName& name)
{
    for (size_t at = 0; at < text.size(); at++)
    {
        if (MatchesAt(text, at, name.spelt, 0))
            return true;
    }
    return name.spelt.empty();
}

bool ReadsAsName(const std::u16string& text, const SpeltName& name)
{
    if (text == name.spelt || (ShowsAsSpelt(text, name) && WithoutControls(text).size() <= name.spelt.size() + kLongestMark))
        return true;
    for (const Mark& mark : MarksOf(name))
    {
        if (text == mark.form)
            return true;
    }
    return false;
}

std::string MisspellingIn(const std::u16string& text, const SpeltName& name)
{
    size_t longest = 0;
    return LongestMarkIn(text, name, longest);
}

std::vector<std::string> MisspeltTexts(const std::vector<ShownText>& texts, const std::vector<SpeltName>& names)
{
    std::vector<std::string> found;
    for (const ShownText& text : texts)
    {
        if (text.text.find(u"UNICODE-HEX<") != std::u16string::npos)
            found.push_back(text.where + " shows the escape of a wide text: " + Shown(text.text));
        // The name whose mark is longest: a short name's mark may stand
        // inside a longer one's ("**" in "** Dice").
        const SpeltName* misshown = nullptr;
        std::string how;
        size_t longest = 0;
        for (const SpeltName& name : names)
        {
            const std::string mark = LongestMarkIn(text.text, name, longest);
            if (!mark.empty())
            {
                misshown = &name;
                how = mark;
            }
        }
        if (misshown != nullptr)
            found.push_back(text.where + " shows " + misshown->what + " " + Shown(misshown->spelt) + " with " + how +
                            ": " + Shown(text.text));
    }
    return found;
}

std::string MisspeltNames(const std::vector<ShownText>& texts, const std::vector<SpeltName>& names)
{
    std::string found;
    for (const std::string& line : MisspeltTexts(texts, names))
        found += "\n  " + line;
    return found;
}
