#include "engine/core/files/save_failure_text.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/localization/localized_string.h"

namespace {
CLocalizedString s_NoReason("the file could not be written");
} // namespace

CString DescribeSaveFailure(const CLocalizedString& text, CFileNameView fileName, const SaveResult& failed)
{
    const std::string reason = failed.Reason();
    CString described;
    described.Format(text.GetText().GetText(), kFileNamePlace,
                     reason.empty() ? s_NoReason.GetText().GetText() : reason.c_str());
    PutFileName(described, fileName);
    return described;
}
