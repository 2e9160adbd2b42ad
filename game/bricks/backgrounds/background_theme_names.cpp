/*
 * Splits a library item name into its last folder and its file name, then translates old theme
 * names into current ones.
 */
#include "game/bricks/backgrounds/background_theme_names.h"

#include "engine/core/files/file_name_text.h"

namespace {

struct ThemeRename
{
    const char* oldName;
    const char* newName;
};

// Only the whole folder name is matched, ignoring case: "space" becomes "Chrome Blue", but "Space
// 2" stays.
const ThemeRename kThemeRenames[] = {
    {"Cosmos", "Red"},
    {"Space", "Chrome Blue"},
    {"Tech", "Purple Bricks"},
    {"Water", "Yellow"},
};

} // namespace

void DeriveBackgroundThemeNames(CFileNameView item, CString& themeName, CString& ownName)
{
    const CFileNameView own = item.FilePart();
    // An empty part leaves the caller's string untouched, so callers should pass in empty strings.
    if (!own.IsEmpty())
        ownName = TextOfFileName(own);
    const CFileName folder = item.FolderPart();
    const CFileNameView theme = folder.FilePart();
    if (theme.IsEmpty())
        return;
    themeName = TextOfFileName(theme);
    for (const ThemeRename& rename : kThemeRenames)
    {
        if (themeName.CompareNoCase(rename.oldName) == 0)
        {
            themeName = rename.newName;
            // Stopping at the first match keeps a new name from being translated again.
            return;
        }
    }
}
