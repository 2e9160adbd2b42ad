/*
 * Reads the credits text line by line and looks up each picture it names among the loaded frames,
 * reporting those not found; a file that does not open yields no report.
 */
#include "content/lint/lint_credits.h"

#include <string>

#include "content/lint/lint_report.h"
#include "engine/core/files/file.h"
#include "engine/core/files/stream.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/frontend/credits/credits_lines.h"

void LintCreditsPictures(CLintReport& report)
{
    const char* const fileName = "Credits.txt";
    CFile file;
    // As the roll opens it: UTF-16 lines are read from memory only.
    if (!file.Open(fileName, OPEN_READ | OPEN_WHOLE_FILE | OPEN_NO_REPORT))
        return;
    CString line;
    CString name;
    while (file.ReadLine(line))
    {
        if (!ParseCreditsPictureLine(line, name))
            continue;
        // The wide test comes first, so GetText and the lookup are reached only by a name that is
        // not wide.
        if (name.IsWide() || FindNamedFrame(name.GetText()) == nullptr)
            report.Add(fileName, ShownAsUtf8(name), "\"Frames\" holds no picture of this name");
    }
}
