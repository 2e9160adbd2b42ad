/*
 * Holds the texts shared by the dialogs that name a new file, and builds the two refusals that
 * need more than a fixed text. The plain accessors return references to objects that live until
 * the program ends, so the name rules can hand out their addresses as faults. Another file's
 * static initializer must not read them, since they may not be constructed yet.
 */
#include "engine/ui/dialogs/file_name_texts.h"

namespace {
CLocalizedString s_ErrorTitle("Error");
CLocalizedString s_NoFileName("You must specify a file name.");
// A translation must keep exactly one %s, which NameTakenRefusal fills.
CLocalizedString s_NameTaken("Can not create file.  One with the same name is already listed in \"%s\".",
                             "The list the new file would join");
CLocalizedString s_UnusableName("Can not create file.  This name can not be used.");
CLocalizedString
    s_NameListedNowhere("A name that begins with a dot, a dash or a backslash, or ends with a dot or a backslash, "
                        "is passed over when the game lists its files, and what is saved under it would not be "
                        "found again.");
CLocalizedString s_BackslashEndsAFolder("A backslash after the name of a folder that stands there is read as the "
                                        "end of that folder's name, so the file would not be made under the name "
                                        "as typed.");
CLocalizedString s_TooLongName("The name is longer than a file's name may be.");
CLocalizedString s_CancelCaption("Cancel");
// The backslash is not listed because NameFault takes it inside a name and refuses it only at
// either end.
CLocalizedString s_RefusedInName("A name can not hold any of these characters:  / : ; * ? \" < > |");
CLocalizedString s_BlankEndsDropped("Spaces at the ends of a name are dropped.");
} // namespace

const CLocalizedString& ErrorTitleText()
{
    return s_ErrorTitle;
}

const CLocalizedString& NoFileNameText()
{
    return s_NoFileName;
}

CString NameTakenRefusal(const CString& listName)
{
    CString text;
    // The list's name goes in as an argument, so a percent sign in it stays plain text.
    text.Format(s_NameTaken.GetText().GetText(), listName.GetText());
    return text;
}

const CLocalizedString& UnusableNameText()
{
    return s_UnusableName;
}

const CLocalizedString& NameListedNowhereText()
{
    return s_NameListedNowhere;
}

const CLocalizedString& BackslashEndsAFolderText()
{
    return s_BackslashEndsAFolder;
}

const CLocalizedString& TooLongNameText()
{
    return s_TooLongName;
}

CString UnusableNameRefusal(const CLocalizedString& fault)
{
    // The text is copied first, so appending the fault leaves the shared one unchanged.
    CString text = s_UnusableName.GetText();
    text += "  ";
    text += fault.GetText();
    return text;
}

const CLocalizedString& CancelCaptionText()
{
    return s_CancelCaption;
}

const CLocalizedString& RefusedInNameText()
{
    return s_RefusedInName;
}

const CLocalizedString& BlankEndsDroppedText()
{
    return s_BlankEndsDropped;
}
