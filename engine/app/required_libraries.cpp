/*
 * Stops start-up with a fatal report when an armed library turned out empty, putting the item that
 * is needed and the likeliest fault of the data into one text.
 */
#include "engine/app/required_libraries.h"

#include <string>

#include "engine/core/archives/archive_tree.h"
#include "engine/core/archives/skipped_archives.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/settings/paths.h"
#include "engine/core/program/error_report.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/platform/files/file_system.h"

namespace {

// Why the data holds nothing, as far as it can be told: a data folder that
// cannot be read, archives left out as unreadable, else missing files.
CString DescribeDataFault()
{
    CString text;
    const char* dataFolder = GetDataFolder();
    std::string why;
    // An unreadable folder is named as the cause only while no archives are mounted either; with
    // some mounted, its state goes unmentioned.
    if (!CanListFolder(dataFolder, &why) && !AreArchivesMounted())
    {
        FormatNotice(text, {CFileNameView(dataFolder)}, "The data folder \"%s\" cannot be read: %s.", kFileNamePlace,
                     why.c_str());
    }
    const CString skipped = DescribeSkippedArchives();
    if (skipped.HasText())
        text += skipped;
    // The general advice appears only when neither check above found a cause.
    if (text.IsEmpty())
        text = "The data folder is incomplete: generate it again or reinstall the game.";
    return text;
}

} // namespace

void RequireLibraryItems(VirtualArray& library, const char* itemWord, const char* where)
{
    const CString name = library.GetListName();
    if (name.IsEmpty() || library.GetCount() != 0)
        return;
    CString text;
    // The closing space lets the sentence about the data fault follow on. For fonts the first line
    // reads "no font in Fonts" when that is the list's name.
    text.Format("no %s in %s\n\nThe game needs at least one, %s. ", itemWord, name.GetText(), where);
    text += DescribeDataFault();
    ShowErrorReport(CString("Fatal Error"), text);
    ExitAfterFatalError();
}

void RequireEngineLibraries()
{
    RequireLibraryItems(GetFontLibrary(), "font", "a \"<name>.FONT.TXT\" object file in \"Resources/Fonts\"");
}
