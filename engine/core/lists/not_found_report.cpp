#include "engine/core/archives/skipped_archives.h"
#include "engine/core/program/error_report.h"
#include "engine/core/lists/virtual_array.h"

int32_t VirtualArray::FindOrFail(const CString& key, int32_t hint)
{
    const int32_t index = Find(key, hint);
    if (index == -1)
        ReportNotFound(key);
    return index;
}

int32_t VirtualArray::FindOrFail(const char* key, int32_t hint)
{
    const int32_t index = Find(key, hint);
    if (index == -1)
        ReportNotFound(CString(key));
    return index;
}

static CString NarrowCopy(const CString& text)
{
    CString narrow = text;
    narrow.MakeNarrow();
    return narrow;
}

// The report has to let whoever meets it fix the data without a debugger:
// what was missing, which list and folder should hold it, what the list does
// hold, and which file asked for it.
void VirtualArray::ReportNotFound(const CString& key)
{
    const CString keyText = NarrowCopy(key);
    const char* k = keyText.GetText();
    const CString listName = NarrowCopy(GetListName());
    const char* folder = GetFolder();
    const bool hasFolder = folder != nullptr && folder[0] != 0;

    CString text;
    text.Format("The game is looking for some data or a file but can not find it.  The item we are looking for is \"%s\"", k);
    if (listName.HasText())
    {
        text.AppendFormat(" which should be in the \"%s\" list", listName.GetText());
        if (hasFolder && listName.CompareNoCase(folder) != 0)
            text.AppendFormat(" located in the \"%s\" folder", folder);
    }
    else if (hasFolder)
    {
        text.AppendFormat(" which should be in the \"%s\" folder", folder);
    }

    const uint32_t count = GetCount();
    if (count != 0)
    {
        text.AppendFormat("\r\n\r\nThat list does contain the following items but \"%s\" is missing:", k);
        for (uint32_t i = 0; i < count && i < 10; i++)
        {
            const CString name = NarrowCopy(GetNameString(i));
            text.AppendFormat("\r\n %u) %s", i, name.GetText());
        }
        if (count > 10)
            text += "\r\n ...";
    }
    else
    {
        text += "\r\n\r\n***List contains no items*** ";
    }

    const CString fileText = NarrowCopy(CurrentFileName());
    const char* file = fileText.GetText();
    if (fileText.IsEmpty())
        text += "\r\n\r\nThe item was referenced by an unknown source";
    else
        text.AppendFormat("\r\n\r\nThe item was referenced by \"%s\"", file);

    // Said for whoever meets it, most often a player whose own or downloaded
    // file names what is not there.
    text.AppendFormat("\r\n\r\nThe game cannot go on without \"%s\" and stops here.", k);
    if (fileText.IsEmpty())
        text += "  Reinstalling the game brings back what is missing.";
    else
        text.AppendFormat("  If \"%s\" is a file you made or downloaded, edit it so that it no longer names \"%s\", or "
                          "remove it; if it came with the game, reinstalling the game brings back what is missing.",
                          file, k);
    // The item may have been in an archive that could not be read.
    text += DescribeSkippedArchives();

    ShowErrorReport("Fatal Not Found Error", text.GetText());
    ExitAfterFatalError();
}
