#pragma once

#include "engine/object/libraries/resource_library.h"
#include "engine/ui/skins/skin_theme.h"

// The skin files under "Resources" ("JWindowSkin"): one theme object each,
// loaded on first use. Windows and painters keep plain pointers to the
// themes, so an item is never unloaded while windows live; previews of its
// items are live sample dialogs.
class CSkinLibrary : public CResourceLibrary<CSkinTheme>
{
public:
    CSkinLibrary();

    // Does nothing: see above.
    void UnloadItem(uint32_t index) override;
    // A skin file that holds anything but a skin is the fault of a missing
    // one: windows drawn with it would get no theme, so the start ends with
    // one report naming the file.
    CObject* LoadItemFile(const char* folder, const char* fileName, CObject** out) override;
    ReferenceFactory GetReferenceFactory() override;

    // Deletes every loaded theme, keeping the items listed. Only once the
    // window tree is gone.
    void ReleaseThemes();

    // The theme of that name; when it is missing or holds no skin the start
    // ends with the report above.
    CSkinTheme* GetRequiredTheme(const char* name);

private:
    // Where the skin of that name is read from.
    CString SkinFilePath(const char* folder, const char* name);
};

CSkinLibrary& GetSkinLibrary();

// After the window tree: the default skin theme is cleared and the themes
// are deleted.
void ReleaseSkins();
