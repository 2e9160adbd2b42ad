/*
 * Puts the file's name into a damage notice and passes it to the data notices, which show it once.
 */
#include "engine/core/files/read_bound.h"

#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/strings/ref_string.h"

void TellFileOverBound(const char* name)
{
    CString notice;
    FormatNotice(notice, {CFileNameView(name)},
                 "\"%s\" is damaged (it is larger than any file of its kind) and is not used.", kFileNamePlace);
    ShowDataNoticeOnce(notice, NoticeForFileBeingRead());
}
