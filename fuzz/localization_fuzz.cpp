// "Local.txt" is written by translators. Whatever it holds, loading it either
// translates the registered texts or shows its reports and ends in the fatal
// exit; either way nothing is read out of bounds and every token check runs
// to its end. A translation taken is filled as its English text is: the
// target formats each registered text, English and translated, with the
// English text's values, which the sanitizers watch.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/localization/localization_table.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/strings/ref_string.h"
#include "fuzz/support/fuzz_input.h"

namespace {

// The table writes translations into the registered static texts; each
// input starts again from their English.
const std::vector<CString>& GetEnglishTexts()
{
    static const std::vector<CString> texts = []
    {
        std::vector<CString> english;
        LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
        for (uint32_t i = 0; i < registry.GetCount(); i++)
            english.push_back(*registry[i].pText);
        return english;
    }();
    return texts;
}

void RestoreEnglishTexts()
{
    const std::vector<CString>& english = GetEnglishTexts();
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        *registry[i].pText = english[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetEnglishTexts();
    std::string path = WriteFuzzFile("Local.txt", data, size);
    CLocalizationTable table;
    bool loaded = RunReader([&] { table.Load(path.c_str()); });
    if (loaded)
    {
        // The records notice, translated or not, takes a name and a rank.
        LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
        const std::vector<CString>& english = GetEnglishTexts();
        for (uint32_t i = 0; i < registry.GetCount(); i++)
        {
            if (english[i].Compare("Your score of %s ranks number %d in the high scores list") != 0)
                continue;
            CString notice;
            notice.Format(registry[i].pText->GetText(), "Ann", 3);
        }
        // A text made after start-up is looked up in the pairs just read,
        // then filled as the English text would be.
        CString text("%d[Quantity] balls left");
        table.TranslateOne(text, "Shown during play");
        CString shown;
        shown.Format(text.GetText(), 5);
    }
    RestoreEnglishTexts();
    return 0;
}
