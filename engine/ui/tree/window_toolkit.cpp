/*
 * Fills two tables of functions, through which callers create and run the root window and open
 * file dialogs without naming the toolkit's classes. The root made by one hook is the pointer
 * handed to those that update, draw, fill and delete it. InstallWindowToolkit has to run before
 * anything calls through either table.
 */
#include "engine/ui/tree/window_toolkit.h"

#include "engine/app/window_tree_hooks.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/new_object_dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/toolkit_state.h"

namespace {

CScreenWindow* CreateRoot(CFrameInterface& frame, CFont* font)
{
    return new CScreenWindow(frame, font);
}

void DeleteRoot(CScreenWindow* root)
{
    {
        // The inner block closes this scope before the skins are released, so windows marked as
        // dying are gone by then.
        CDeferredDestroyScope scope;
        root->Destroy();
    }
    // No window keeps a theme pointer now.
    ReleaseSkins();
}

// With no window in front, the opacity is 0.
float FrontWindowOpacity(CScreenWindow* root)
{
    const CJWindow* front = root->GetFrontChild();
    return front != nullptr ? front->GetOpacity() : 0.0f;
}

void AddTopLevel(CScreenWindow* root, CJWindow* window, bool centred)
{
    // Code 0 leaves the window where it already stands.
    root->AddChildFront(window, centred ? place::CENTRED : 0);
}
} // namespace

void InstallWindowToolkit()
{
    CWindowTreeHooks& hooks = GetWindowTreeHooks();
    hooks.CreateScreenWindow = CreateRoot;
    hooks.UpdateScreenWindow = [](CScreenWindow* root, float step) { root->Update(step); };
    hooks.DrawScreenWindow = [](CScreenWindow* root) { root->DrawAll(); };
    hooks.DeleteScreenWindow = DeleteRoot;
    hooks.HasTopLevelWindows = [](CScreenWindow* root) { return root->HasChildren(); };
    hooks.GetFrontWindowOpacity = FrontWindowOpacity;
    hooks.AddTopLevelWindow = AddTopLevel;
    hooks.SetDefaultFont = [](CFont* font) { GetToolkitState().m_pDefaultFont = font; };
    hooks.SetWindowTextureLibraries = SetWindowTextureLibraries;
    hooks.ResetToolkit = ResetToolkitState;

    GetFileNameDialogMakers().MakeFileNameDialog = [](CJWindow* parent, CFileNameRequest* request) {
        return new CFileNameDialog(parent, request);
    };
    GetFileNameDialogMakers().MakeNewObjectDialog = [](CJWindow* parent, CNewObjectRequest* request) {
        // The cast gives both makers the same return type.
        return static_cast<CFileNameDialog*>(new CNewObjectDialog(parent, request));
    };
}
