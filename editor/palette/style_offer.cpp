/*
 * Decides by library index which styles can be used at all and which go with a given background,
 * asking the style sheet library afresh at each call. A usable style passes if it is common or its
 * sheet's theme equals the background.
 */
#include "editor/palette/style_offer.h"

#include "game/bricks/styles/brick_style_sheet.h"

bool IsCommonStyleSheet(int32_t styleIndex)
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    if (styleIndex < 0 || static_cast<uint32_t>(styleIndex) >= library.GetCount())
        return false;
    const CFileName folder = library.GetName(static_cast<uint32_t>(styleIndex)).FolderPart();
    return folder.FilePart().IsSameItemName(CFileNameView("Common"));
}

bool IsStyleUsable(int32_t styleIndex)
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    return styleIndex > 0 && static_cast<uint32_t>(styleIndex) < library.GetCount() &&
           library.GetItemObject(static_cast<uint32_t>(styleIndex)) != nullptr;
}

bool IsStyleOfferedFor(int32_t styleIndex, int32_t background)
{
    // The usable test must stay first: it rules out a null sheet before GetTheme is called on it.
    return IsStyleUsable(styleIndex) &&
           (IsCommonStyleSheet(styleIndex) ||
            GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(styleIndex))->GetTheme() == background);
}
