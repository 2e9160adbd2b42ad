#include "editor/palette/style_offer.h"

#include <cstring>
#include <strings.h>

#include "game/bricks/styles/brick_style_sheet.h"

bool IsCommonStyleSheet(int32_t styleIndex)
{
    const char* name = GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(styleIndex));
    if (name == nullptr)
        return false;
    const char* slash = std::strrchr(name, '/');
    if (slash == nullptr)
        return false;
    const char* folder = slash;
    while (folder > name && folder[-1] != '/' && folder[-1] != '\\')
        folder--;
    return slash - folder == 6 && strncasecmp(folder, "Common", 6) == 0;
}

bool IsStyleUsable(int32_t styleIndex)
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    return styleIndex > 0 && static_cast<uint32_t>(styleIndex) < library.GetCount() &&
           library.GetItemObject(static_cast<uint32_t>(styleIndex)) != nullptr;
}

bool IsStyleOfferedFor(int32_t styleIndex, int32_t background)
{
    return IsStyleUsable(styleIndex) &&
           (IsCommonStyleSheet(styleIndex) ||
            GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(styleIndex))->GetTheme() == background);
}
