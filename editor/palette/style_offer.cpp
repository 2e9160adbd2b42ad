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

bool IsStyleOfferedFor(int32_t styleIndex, int32_t background)
{
    if (styleIndex <= 0 || static_cast<uint32_t>(styleIndex) >= GetBrickStyleSheetLibrary().GetCount())
        return false;
    CBrickStyleSheet* sheet = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(styleIndex));
    return sheet != nullptr && (IsCommonStyleSheet(styleIndex) || sheet->GetTheme() == background);
}
