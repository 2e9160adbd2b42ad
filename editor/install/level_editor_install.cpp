/*
 * Fills the engine's table of editor hooks, and one hook of the playfield, with the editor's
 * functions, so that code holding only the tables can reach the editor. The hooks that need the
 * window ask GetLevelEditor at each call instead of keeping a pointer, so they stay valid while
 * editors open and close. With no editor open, the hooks that change its tool, selection or names
 * do nothing. Clipboard hooks go to the shared clipboard objects and need no window.
 */
#include "editor/install/level_editor_install.h"

#include "editor/clipboard/object_clipboard.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_hooks.h"
#include "editor/window/editor_marks.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/clipboard.h"
#include "engine/core/program/error_report.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/dialogs/message_box.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/round/playfield_hooks.h"

void InstallLevelEditor()
{
    CEditorHooks& hooks = GetEditorHooks();
    hooks.OpenObjectProperties = &OpenObjectProperties;
    InstallPropertyWindowHooks(hooks);
    hooks.CopyObjectToClipboard = [](CObject* object) { CObjectClipboard::Get().Copy(object); };
    hooks.PasteObjectFromClipboard = [](bool acceptText) { return CObjectClipboard::Get().Paste(acceptText); };
    hooks.ClipboardHoldsClass = [](const CClassInfo* classInfo) {
        return CObjectClipboard::Get().HoldsClass(classInfo);
    };
    hooks.SetClipboardText = [](const CString& text) { GetClipboard().SetText(text); };
    hooks.GetClipboardText = [](CString& text) { return GetClipboard().GetText(text); };
    hooks.IsLevelEditorOpen = &IsLevelEditorOpen;
    hooks.OpenLevelEditor = &OpenLevelEditor;
    hooks.DrawEditorMarks = &DrawEditorMarks;
    // The return type is spelled out because the lambda would otherwise return the derived
    // window's pointer. Null means that no editor is open.
    hooks.GetLevelEditorWindow = []() -> CJWindow* { return GetLevelEditor(); };
    // With the editor gone (a command run as it closes) the system's box
    // still tells.
    hooks.ShowEditorMessage = [](const CString& title, const CString& text) {
        CLevelEditorWindow* editor = GetLevelEditor();
        if (editor != nullptr && !editor->IsClosed())
            ShowMessageBox(editor, title, text);
        else
            ShowSystemMessageBox(title, text);
    };
    // The conversion to the base window is done here, where the property window's full class is
    // known; a caller that has it only by forward declaration could not convert the pointer.
    hooks.GetPropertyWindowFrame = [](CPropertyWindow* window) -> CJWindow* { return window; };
    hooks.SetActiveTool = [](CJWindow* tool) {
        if (CLevelEditorWindow* editor = GetLevelEditor())
            editor->SetActiveTool(tool);
    };
    hooks.ClearActiveTool = []() {
        if (CLevelEditorWindow* editor = GetLevelEditor())
            editor->ClearActiveTool();
    };
    hooks.GetSelection = [](CDynamicArray<CObject*>& objects) {
        // Emptied before the editor is looked up, so without an editor the caller gets an empty
        // list and not what the array held before.
        objects.RemoveAll();
        if (CLevelEditorWindow* editor = GetLevelEditor())
        {
            const CSelectedBricks& selection = editor->GetSelection();
            // Entries are copied as they stand, null ones included, so the indices match the
            // selection's and users of the list must test each entry.
            for (uint32_t i = 0; i < selection.GetCount(); i++)
                objects.Add(selection.Get(i));
        }
    };
    hooks.SetSelection = [](const CDynamicArray<CObject*>& objects) {
        if (CLevelEditorWindow* editor = GetLevelEditor())
            editor->SetSelection(objects);
    };
    hooks.AssignUniqueName = [](CObject* object) {
        CLevelEditorWindow* editor = GetLevelEditor();
        // The class test makes the cast below valid; an object that is no brick keeps its name.
        if (editor != nullptr && object != nullptr && object->IsKindOf(CBrickBase::SGetClassInfo()))
            editor->AssignUniqueName(static_cast<CBrickBase*>(object));
    };
    hooks.CloseOpenPropertyWindow = &CloseOpenPropertyWindow;
    hooks.ForgetTheGame = [] {
        // The history is reached through its own Get and not through the window, so it is cleared
        // here explicitly, with or without an open editor.
        CPropertyHistory::Get().Clear();
        ForgetLevelEditorRun();
    };
    hooks.EditRoundIndex = &EditRoundIndex;
    hooks.CloseLevelEditorTools = &CloseLevelEditorTools;
    hooks.RefuseRoundEdit = [] {
        if (CLevelEditorWindow* editor = GetLevelEditor())
            editor->RefuseEdit();
    };
    GetPlayfieldHooks().DrawBackgroundEditorMarks = &DrawBackgroundEditorMarks;
}
