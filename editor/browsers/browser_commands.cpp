/*
 * Opens the editor's browsers in answer to commands. The three editor commands first try to raise
 * a shown browser of their kind and build a new one only if that fails. OpenAssetDependencyBrowser
 * instead makes a new browser on each call and points it at a given item.
 */
#include "editor/browsers/browser_commands.h"

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/list_browser.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"

namespace {
CLocalizedString s_ImageBrowserTitle("Image Browser", "Editor dialog: the pictures of a list, folder by folder");

CJWindow* PaletteOf(CLevelEditorWindow& editor)
{
    // Falls back to the editor itself, so a browser has an owner even without a palette.
    CJWindow* palette = editor.GetToolPalette();
    return palette != nullptr ? palette : &editor;
}
} // namespace

void OpenAssetDependencyBrowser(CJWindow* owner, int32_t listIndex, int32_t itemIndex)
{
    auto* browser = new CAssetDependencyBrowser(owner);
    owner->AddChildFront(browser);
    // Comes last because it searches at once, with the browser already in its owner's tree.
    browser->SelectItem(listIndex, itemIndex);
}

void EditorCommandAssetDependencyBrowser(CLevelEditorWindow& editor)
{
    if (!editor.RaiseShownWindow<CAssetDependencyBrowser>())
        editor.AddChildFront(new CAssetDependencyBrowser(PaletteOf(editor)));
}

void EditorCommandListBrowser(CLevelEditorWindow& editor)
{
    if (!editor.RaiseShownWindow<CListBrowser>())
        editor.AddChildFront(new CListBrowser(PaletteOf(editor)));
}

void EditorCommandImageBrowser(CLevelEditorWindow& editor)
{
    // With no confirm text and no command this is a plain browser: opening an item shows its
    // properties instead of choosing it.
    if (!editor.RaiseShownWindow<CImageBrowser>())
        editor.AddChildFront(new CImageBrowser(&editor, s_ImageBrowserTitle.GetText(), CImageBrowser::kWithListSelector,
                                               nullptr, nullptr, &GetSequenceList()));
}
