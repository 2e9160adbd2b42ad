#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "engine/core/files/save_failure_text.h"
#include "engine/core/localization/localized_string.h"

namespace {

std::u16string UnitsOfFailure(CString text)
{
    text.MakeWide();
    return std::u16string(text.GetWideText(), text.GetLength());
}

// A file's name travels as the system's UTF-8 bytes; the person reads it
// in its own letters, never as those bytes taken for Latin-1 letters.
TEST(SaveFailureText, AFilesNameInAnyLettersReadsAsThePersonSpellsIt)
{
    const CLocalizedString text("Not saved in \"%s\": %s.");
    const struct
    {
        const char* what;
        const char* name;
        const char16_t* told;
    } cases[] = {
        {"a Cyrillic home", "/home/\xD0\x94\xD0\xBE\xD0\xBC/Stats.dat",
         u"Not saved in \"/home/\u0414\u043E\u043C/Stats.dat\": No space left on device."},
        {"a Western name", "/home/Ren\xC3\xA9/Stats.dat",
         u"Not saved in \"/home/Ren\u00E9/Stats.dat\": No space left on device."},
        {"an emoji", "/home/h\xF0\x9F\x8F\xA0/x", u"Not saved in \"/home/h\U0001F3E0/x\": No space left on device."},
    };
    for (const auto& entry : cases)
    {
        const CString told = DescribeSaveFailure(text, CFileNameView(entry.name), SaveResult::Failed(ENOSPC));
        EXPECT_EQ(UnitsOfFailure(told), std::u16string(entry.told))
            << entry.what << ": the person is not told the file's name in its own letters";
    }
}

TEST(SaveFailureText, WithoutTheSystemsReasonTheFileCouldNotBeWritten)
{
    const CLocalizedString text("Not saved in \"%s\": %s.");
    const CString told = DescribeSaveFailure(text, CFileNameView("/tmp/x"), SaveResult::Failed(0));
    EXPECT_STREQ(told.GetText(), "Not saved in \"/tmp/x\": the file could not be written.");
}

// A folder on the file's way that could not be made is the reason told,
// by its name, with the system's reason for it.
TEST(SaveFailureText, AFolderThatCouldNotBeMadeIsNamedWithTheSystemsReason)
{
    const CLocalizedString text("Not saved in \"%s\": %s.");
    const CString told = DescribeSaveFailure(text, CFileNameView("/home/ann/.config/Vantrell Pellucine/Stats.dat"),
                                             SaveResult::FolderNotMade("/home/ann/.config", EACCES));
    EXPECT_STREQ(told.GetText(), "Not saved in \"/home/ann/.config/Vantrell Pellucine/Stats.dat\": the folder "
                                 "\"/home/ann/.config\" could not be made (Permission denied).");
}

}  // namespace
