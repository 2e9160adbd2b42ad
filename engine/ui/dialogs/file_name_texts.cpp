#include "engine/ui/dialogs/file_name_texts.h"

namespace {
CLocalizedString s_ErrorTitle("Error");
CLocalizedString s_NoFileName("You must specify a file name.");
CLocalizedString s_FileExists("Can not create file.  File with same name already exists.");
CLocalizedString s_UnusableName("Can not create file.  This name can not be used.");
CLocalizedString s_CancelCaption("Cancel");
CLocalizedString s_RefusedInName("A name can not hold any of these characters:  / \\ : ; * ? \" < > |");
} // namespace

const CLocalizedString& ErrorTitleText()
{
    return s_ErrorTitle;
}

const CLocalizedString& NoFileNameText()
{
    return s_NoFileName;
}

const CLocalizedString& FileExistsText()
{
    return s_FileExists;
}

const CLocalizedString& UnusableNameText()
{
    return s_UnusableName;
}

const CLocalizedString& CancelCaptionText()
{
    return s_CancelCaption;
}

const CLocalizedString& RefusedInNameText()
{
    return s_RefusedInName;
}
