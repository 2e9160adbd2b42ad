#include "engine/core/files/save_failure_text.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/localization/localized_string.h"

namespace {
CLocalizedString s_NoReason("the file could not be written");
// Stands for the file's name while the 8-bit text is formatted: the name
// goes in afterwards as the person reads it, in whatever letters it has.
const char* const kNamePlace = "\x01";
} // namespace

CString DescribeSaveFailure(const CLocalizedString& text, const char* fileName, const SaveResult& failed)
{
    const std::string reason = failed.Reason();
    CString described;
    described.Format(text.GetText().GetText(), kNamePlace,
                     reason.empty() ? s_NoReason.GetText().GetText() : reason.c_str());
    described.ReplaceFirst(kNamePlace, TextOfFileName(fileName));
    return described;
}
