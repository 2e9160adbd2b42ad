/*
 * Finds folder entries whose names differ in bytes but read as the same text, keeps one of each
 * group and reports the others. Each name is brought to one composed UTF-8 reading, which serves
 * as the key under which twins meet. PassedOverTwinNotice then words the message for one such
 * pair.
 */
#include "engine/core/lists/file_name_twins.h"

#include <algorithm>
#include <map>

#include "engine/core/program/notice_text.h"
#include "engine/core/strings/text_normalization.h"
#include "engine/platform/files/text_encoding.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// The order of preference among spellings that read alike.
enum class Spelling
{
    // IsPreferred compares these by value, so moving an enumerator changes which file is kept.
    NotUtf8,
    ComposedUtf8,
    OtherUtf8,
};

// The reading has to be the ComposedReading of the same name, or the composed case is misjudged.
Spelling SpellingOf(const std::string& name, const std::string& reading)
{
    if (NameAsUtf8(name) != name)
        return Spelling::NotUtf8;
    return reading == name ? Spelling::ComposedUtf8 : Spelling::OtherUtf8;
}

const char* SpellingWords(Spelling spelling)
{
    switch (spelling)
    {
    case Spelling::NotUtf8:
        return "in Latin-1";
    case Spelling::ComposedUtf8:
        return "in UTF-8";
    case Spelling::OtherUtf8:
        break;
    }
    return "in decomposed UTF-8";
}

struct Candidate
{
    bool named;
    Spelling spelling;
    const std::string* name;
};

// A name in use elsewhere wins, then the spelling decides. Byte order comes last, so the choice
// does not hang on the order in which the folder was listed.
bool IsPreferred(const Candidate& a, const Candidate& b)
{
    if (a.named != b.named)
        return a.named;
    if (a.spelling != b.spelling)
        return a.spelling < b.spelling;
    return *a.name < *b.name;
}

} // namespace

bool MayBeSpeltOtherwise(const std::string& name)
{
    for (const char c : name)
    {
        // Where char is signed, bytes from 0x80 up are negative and would fail the comparison
        // without the cast.
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// An accented e stored as the byte E9 in Latin-1, as C3 A9, or as a plain e followed by CC 81 has
// the one reading C3 A9. If composing fails, the uncomposed UTF-8 form serves as the reading.
std::string ComposedReading(const std::string& name)
{
    if (!MayBeSpeltOtherwise(name))
        return name;
    const std::string utf8 = NameAsUtf8(name);
    std::string composed;
    return ComposeUtf8(utf8, composed) ? composed : utf8;
}

std::vector<PassedOverTwin> KeepOneOfEachReading(std::vector<FolderEntry>& entries,
                                                 const IsEntryNamedElsewhere& isNamed)
{
    // Names of ASCII alone read as they are spelt: a folder holds no two.
    if (std::none_of(entries.begin(), entries.end(),
                     [](const FolderEntry& entry) { return MayBeSpeltOtherwise(entry.name); }))
        return {};
    std::vector<std::string> readings;
    readings.reserve(entries.size());
    std::map<std::string, size_t> keptOf;
    for (size_t i = 0; i < entries.size(); i++)
    {
        readings.push_back(ComposedReading(entries[i].name));
        // When the reading is already present, emplace changes nothing and found leads to the
        // entry kept so far.
        const auto [found, first] = keptOf.emplace(readings[i], i);
        if (first)
            continue;
        const size_t kept = found->second;
        const auto candidateOf = [&](size_t at) {
            return Candidate{isNamed != nullptr && isNamed(entries[at].name), SpellingOf(entries[at].name, readings[at]),
                             &entries[at].name};
        };
        if (IsPreferred(candidateOf(i), candidateOf(kept)))
            found->second = i;
    }
    std::vector<PassedOverTwin> passedOver;
    if (keptOf.size() == entries.size())
        return passedOver;
    std::vector<FolderEntry> listed;
    listed.reserve(keptOf.size());
    // A second pass is needed because the kept index of a reading may change up to the last entry.
    // It also leaves the kept entries in their old order.
    for (size_t i = 0; i < entries.size(); i++)
    {
        const size_t kept = keptOf[readings[i]];
        if (kept == i)
            listed.push_back(entries[i]);
        else
            passedOver.push_back(PassedOverTwin{entries[i].name, entries[kept].name});
    }
    entries = std::move(listed);
    return passedOver;
}

CString PassedOverTwinNotice(const std::string& passedOver, const std::string& kept)
{
    // The spelling is judged on the file part alone, so accents in a folder's name do not sway the
    // wording.
    const std::string passedName = CSystemCallBytes::Of(CFileNameView(passedOver.c_str()).FilePart().SystemBytes());
    const std::string keptName = CSystemCallBytes::Of(CFileNameView(kept.c_str()).FilePart().SystemBytes());
    CString notice;
    FormatNotice(notice, {CFileNameView(passedOver.c_str()), CFileNameView(kept.c_str())},
                 "\"%s\" is passed over: its name, spelt %s, reads as that of \"%s\", spelt %s, and the game lists "
                 "only one of two names that read alike. Rename one of the two files to reach both.",
                 kFileNamePlace, SpellingWords(SpellingOf(passedName, ComposedReading(passedName))), kFileNamePlace,
                 SpellingWords(SpellingOf(keptName, ComposedReading(keptName))));
    return notice;
}
