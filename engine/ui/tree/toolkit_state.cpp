/*
 * Holds the single state object the toolkit shares, a pristine copy to reset it from, and the
 * lookups that fill its textures and icons by name. Other code reads and changes the object
 * through the reference it is given. A reset also forgets the libraries and the settings file
 * name, so both have to be set again afterwards.
 */
#include "engine/ui/tree/toolkit_state.h"

#include "engine/core/lists/resource_library_base.h"
#include "engine/graphics/frames/frame_interface.h"

namespace {
// The state as the program starts, kept to go back to: its colours were
// packed before the pixel format tables existed, which packs some
// channels a step apart from a colour made later (the default highlight's
// green among them), so a state made anew would draw otherwise.
const CToolkitState s_StartingState;
// Must stay below s_StartingState: objects in one file are initialised in the order they are
// defined, and this one copies the other.
CToolkitState s_ToolkitState = s_StartingState;

// Null when the library is null, the name is not found, or the item is missing or of another
// class.
CFrameInterface* FindFrame(CResourceLibraryBase* library, const char* name)
{
    if (library == nullptr)
        return nullptr;
    int32_t index = library->Find(name, -1);
    if (index < 0)
        return nullptr;
    CObject* item = library->GetItemEnsured(static_cast<uint32_t>(index));
    // The class is tested before the cast because static_cast checks nothing itself, and the
    // library hands out plain CObject pointers.
    if (item == nullptr || !item->IsKindOf(CFrameInterface::SGetClassInfo()))
        return nullptr;
    return static_cast<CFrameInterface*>(item);
}
} // namespace

CToolkitState::CToolkitState()
    : m_pDefaultFont(nullptr)
    , m_pDefaultTheme(nullptr)
    , m_BevelWidth(0)
    , m_BevelWidthSet(false)
    , m_HighlightColor(63, 154, 255, 255)
    , m_FocusOutline(false)
    , m_pScreenWindow(nullptr)
    , m_CursorTable{}
    , m_pFrameLibrary(nullptr)
    , m_pTextureLibrary(nullptr)
    , m_pWindowTexture(nullptr)
    , m_pWindowTitleTile(nullptr)
    , m_pInactiveWindowTexture(nullptr)
    , m_pInactiveWindowTitleTile(nullptr)
    , m_pFolderOpenIcon(nullptr)
    , m_pFolderClosedIcon(nullptr)
    , m_pFileIcon(nullptr)
{
}

CToolkitState& GetToolkitState()
{
    return s_ToolkitState;
}

void ResetToolkitState()
{
    // Assigned in place, so references from GetToolkitState stay valid and see the starting
    // values. The objects the old pointers led to are not deleted here.
    s_ToolkitState = s_StartingState;
}

void SetWindowTextureLibraries(CResourceLibraryBase* frameLibrary, CResourceLibraryBase* textureLibrary)
{
    CToolkitState& state = s_ToolkitState;
    state.m_pFrameLibrary = frameLibrary;
    state.m_pTextureLibrary = textureLibrary;
    state.m_pWindowTexture = FindFrame(textureLibrary, "Window Texture");
    state.m_pWindowTitleTile = FindFrame(textureLibrary, "Window Title Tile");
    state.m_pInactiveWindowTexture = FindFrame(textureLibrary, "Inactive Window Texture");
    // The inactive look falls back on the active one, so the active frame has to be looked up
    // first. When both are missing the pointer stays null.
    if (state.m_pInactiveWindowTexture == nullptr)
        state.m_pInactiveWindowTexture = state.m_pWindowTexture;
    state.m_pInactiveWindowTitleTile = FindFrame(textureLibrary, "Inactive Window Title Tile");
    if (state.m_pInactiveWindowTitleTile == nullptr)
        state.m_pInactiveWindowTitleTile = state.m_pWindowTitleTile;
    state.m_pFolderOpenIcon = FindFrame(frameLibrary, "Folder Open Icon");
    state.m_pFolderClosedIcon = FindFrame(frameLibrary, "Folder Closed Icon");
    state.m_pFileIcon = FindFrame(frameLibrary, "File Icon");
}

void SetEditorSettingsFileName(const char* fileName)
{
    s_ToolkitState.m_EditorSettingsFileName = fileName;
}

const char* GetEditorSettingsFileName()
{
    // An empty name counts as none, so callers need to test only for null.
    return s_ToolkitState.m_EditorSettingsFileName.HasText() ? s_ToolkitState.m_EditorSettingsFileName.GetText()
                                                             : nullptr;
}
