/*
 * Builds a hidden window without parent that carries the skin of the given index, when the library
 * yields one, for other windows to take over.
 */
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/skins/skin_library.h"

CJSkinWindow::CJSkinWindow(int32_t skinIndex)
    : CJWindow(nullptr)
{
    if (CSkinTheme* skin = GetSkinLibrary().GetItemObject(static_cast<uint32_t>(skinIndex)))
        SetTheme(skin);
    Show(false, false);
}
