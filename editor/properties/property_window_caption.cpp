/*
 * Prefers the file name's stem over the class name as the caption's main part.
 * "-Torch/Properties.txt" with class "X" gives "Torch : X", since the stem alone would name
 * nothing.
 */
#include "editor/properties/property_window_caption.h"

#include "engine/core/files/file_name_text.h"

CString MakePropertyWindowCaption(CFileNameView fileName, const char* className)
{
    if (fileName.IsEmpty())
        return CString(className);
    CFileName name = fileName.Stem();
    if (name.IsSameItemName(CFileNameView("Properties")))
    {
        const CFileName folder = fileName.FolderPart();
        name = CFileName(folder.FilePart().WithoutPrefix("-"));
    }
    CString caption = TextOfFileName(name);
    caption += " : ";
    caption += className;
    return caption;
}
