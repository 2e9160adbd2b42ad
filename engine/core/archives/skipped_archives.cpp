/*
 * Keeps one process-wide list of finished notice lines: noting an archive formats and stores a
 * line, and the description joins them until the list is cleared.
 */
#include "engine/core/archives/skipped_archives.h"

#include <cstdio>
#include <vector>

#include "engine/core/program/notice_text.h"
#include "engine/core/strings/utf8_text.h"

namespace {

std::vector<CString>& SkippedArchives()
{
    // Built on the first call, so it is ready however early that comes.
    static std::vector<CString> skipped;
    return skipped;
}

} // namespace

void NoteSkippedArchive(const char* archivePath, const char* fault)
{
    CString line;
    // No full stop here: each user of the line adds its own ending.
    FormatNotice(line, {CFileNameView(archivePath)}, "\"%s\" %s", kFileNamePlace, fault);
    SkippedArchives().push_back(line);
    std::fprintf(stderr, "%s; it was skipped.\n", ShownAsUtf8(line).c_str());
}

CString DescribeSkippedArchives()
{
    CString text;
    if (SkippedArchives().empty())
        return text;
    text = "\r\n\r\nThese archives could not be read and were skipped:";
    for (const CString& line : SkippedArchives())
    {
        text += "\r\n ";
        text += line;
        text += ".";
    }
    return text;
}

void ForgetSkippedArchives()
{
    SkippedArchives().clear();
}
