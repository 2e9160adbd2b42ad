/*
 * Words a failed save from the inside out: the system's reason, or a stock one when that is empty,
 * is wrapped in the folder's text if a folder could not be made, then set beside the file name in
 * the caller's text.
 */
#include "engine/core/files/save_failure_text.h"

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"

namespace {
CLocalizedString s_NoReason("the file could not be written");
CLocalizedString s_FolderNotMade("the folder \"%s\" could not be made (%s)",
                                 "Why a file could not be saved: a folder on its way could not be made, the "
                                 "system's reason in brackets");
} // namespace

CString DescribeSaveFailure(const CLocalizedString& text, CFileNameView fileName, const SaveResult& failed)
{
    const std::string reason = failed.Reason();
    CString why(reason.empty() ? s_NoReason.GetText().GetText() : reason.c_str());
    if (!failed.UnmadeFolder().empty())
    {
        // A separate string, because why is still read as an argument while this one is formatted.
        CString folderWhy;
        FormatNotice(folderWhy, {CFileNameView(failed.UnmadeFolder().c_str())}, s_FolderNotMade.GetText().GetText(),
                     kFileNamePlace, why.GetText());
        why = folderWhy;
    }
    // The file's place comes first in every text, the reason's after it.
    CString described;
    // The reason fills a file name's place too, since by now it may hold a folder's path.
    FormatNotice(described, {fileName, why}, text.GetText().GetText(), kFileNamePlace, kFileNamePlace);
    return described;
}
