/*
 * Finds a style's background by comparing its innermost folder with names derived from each
 * background's item name. The search is linear and the lowest matching index wins.
 */
#include "game/bricks/styles/brick_style_theme.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/strings/ref_string.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/backgrounds/background_theme_names.h"

namespace {

// The last folder of an item name, as a person reads it; empty without one.
CString LastFolderOf(CFileNameView item)
{
    // "B/A/Red" gives the folder "B/A", whose file part is "A".
    return TextOfFileName(item.FolderPart().FilePart());
}

} // namespace

int32_t FindThemeOfStyleItem(CFileNameView styleItem)
{
    const CString folder = LastFolderOf(styleItem);
    // Without this, an empty folder would match a background with an empty derived name.
    if (folder.IsEmpty())
        return 0;
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    for (uint32_t i = 0; i < backgrounds.GetCount(); i++)
    {
        CString themeName;
        CString ownName;
        DeriveBackgroundThemeNames(backgrounds.GetName(i), themeName, ownName);
        if (themeName.CompareNoCase(folder) == 0 || ownName.CompareNoCase(folder) == 0)
            return static_cast<int32_t>(i);
    }
    return 0;
}
