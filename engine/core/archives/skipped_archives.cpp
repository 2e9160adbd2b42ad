#include "engine/core/archives/skipped_archives.h"

#include <cstdio>
#include <vector>

namespace {

std::vector<CString>& SkippedArchives()
{
    static std::vector<CString> skipped;
    return skipped;
}

} // namespace

void NoteSkippedArchive(const char* archivePath, const char* fault)
{
    CString line;
    line.Format("\"%s\" %s", archivePath, fault);
    SkippedArchives().push_back(line);
    std::fprintf(stderr, "%s; it was skipped.\n", line.GetText());
}

CString DescribeSkippedArchives()
{
    CString text;
    if (SkippedArchives().empty())
        return text;
    text = "\r\n\r\nThese archives could not be read and were skipped:";
    for (const CString& line : SkippedArchives())
        text.AppendFormat("\r\n %s.", line.GetText());
    return text;
}

void ForgetSkippedArchives()
{
    SkippedArchives().clear();
}
