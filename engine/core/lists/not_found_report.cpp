#include "engine/core/archives/skipped_archives.h"
#include "engine/file_layer_only/system_call_bytes.h"
#include "engine/core/files/file_name_text.h"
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

namespace {
// A key is a name's bytes as a file or the code spelt it; a key of letters
// beyond Latin-1 that a text gave is already the text it shows.
CString TextOfKey(const CString& key)
{
    return key.IsWide() ? key : TextOfFileName(CFileNameView(key.GetText()));
}

CString Quoted(const CString& text)
{
    CString quoted("\"");
    quoted += text;
    quoted += "\"";
    return quoted;
}
} // namespace

// The report has to let whoever meets it fix the data without a debugger:
// what was missing, which list and folder should hold it, what the list does
// hold, and which file asked for it. Every name in it reads as its person
// spelt it.
void VirtualArray::ReportNotFound(const CString& key)
{
    const CString k = Quoted(TextOfKey(key));
    const CString listName = GetListName();
    const CFileNameView folder(GetFolder());

    CString text("The game is looking for some data or a file but can not find it.  The item we are looking for is ");
    text += k;
    if (listName.HasText())
    {
        text += " which should be in the ";
        text += Quoted(listName);
        text += " list";
        if (!folder.IsEmpty() && listName.CompareNoCase(CSystemCallBytes::Of(folder.SystemBytes())) != 0)
        {
            text += " located in the ";
            text += Quoted(TextOfFileName(folder));
            text += " folder";
        }
    }
    else if (!folder.IsEmpty())
    {
        text += " which should be in the ";
        text += Quoted(TextOfFileName(folder));
        text += " folder";
    }

    const uint32_t count = GetCount();
    if (count != 0)
    {
        text += "\r\n\r\nThat list does contain the following items but ";
        text += k;
        text += " is missing:";
        for (uint32_t i = 0; i < count && i < 10; i++)
        {
            text.AppendFormat("\r\n %u) ", i);
            text += TextOfFileName(GetName(i));
        }
        if (count > 10)
            text += "\r\n ...";
    }
    else
    {
        text += "\r\n\r\n***List contains no items*** ";
    }

    const CFileName& file = CurrentFileName();
    const CString fileText = Quoted(TextOfFileName(file));
    if (file.IsEmpty())
    {
        text += "\r\n\r\nThe item was referenced by an unknown source";
    }
    else
    {
        text += "\r\n\r\nThe item was referenced by ";
        text += fileText;
    }

    // Said for whoever meets it, most often a player whose own or downloaded
    // file names what is not there.
    text += "\r\n\r\nThe game cannot go on without ";
    text += k;
    text += " and stops here.";
    if (file.IsEmpty())
    {
        text += "  Reinstalling the game brings back what is missing.";
    }
    else
    {
        text += "  If ";
        text += fileText;
        text += " is a file you made or downloaded, edit it so that it no longer names ";
        text += k;
        text += ", or remove it; if it came with the game, reinstalling the game brings back what is missing.";
    }
    // The item may have been in an archive that could not be read.
    text += DescribeSkippedArchives();

    ShowErrorReport(CString("Fatal Not Found Error"), text);
    ExitAfterFatalError();
}
