#include "engine/core/files/read_bound.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/program/error_report.h"
#include "engine/core/strings/ref_string.h"

void TellFileOverBound(const char* name)
{
    CString notice;
    notice.Format("\"%s\" is damaged (it is larger than any file of its kind) and is not used.", kFileNamePlace);
    PutFileName(notice, CFileNameView(name));
    ShowDataNoticeOnce(notice, NoticeForFileBeingRead());
}
