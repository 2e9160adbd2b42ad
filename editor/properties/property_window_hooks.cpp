/*
 * Fills the editor hooks with the property window's operations, so that a holder of the hook table
 * can drive a window through it. Lambdas that capture nothing turn member functions into calls
 * taking the window as first argument, and free functions are entered by their address. The call
 * keeps no state of its own and overwrites what these entries held before.
 */
#include "editor/properties/property_window_hooks.h"

#include "editor/properties/editors/scalar_editor_factory.h"
#include "editor/properties/property_window.h"
#include "editor/properties/previews/preview_editors.h"
#include "engine/object/editor_hooks.h"

void InstallPropertyWindowHooks(CEditorHooks& hooks)
{
    hooks.AddLabelledField = [](CPropertyWindow* window, PropertyEditor* editor, const char* label) {
        window->AddLabelledField(editor, label);
    };
    // Not a pure query: asking for the page of an editor whose group has none yet makes that page.
    hooks.GetPageClient = [](CPropertyWindow* window, const PropertyEditor* editor) {
        return window->GetPageClient(editor);
    };
    // Copied first: the close ends the window's part in the rebuild.
    hooks.ReopenPropertyWindow = [](CPropertyWindow* window) {
        CObject* object = window->GetObject();
        CObject* fileContext = window->GetFileContext();
        OpenObjectPropertiesInEditor(object, fileContext);
    };
    hooks.FindEditorOnCurrentPage = [](CPropertyWindow* window) { return window->FindEditorOnCurrentPage(); };
    // A null editor is accepted here and changes nothing.
    hooks.ShowEditor = [](CPropertyWindow* window, PropertyEditor* editor) { window->ShowEditor(editor); };
    hooks.FindOpenPropertyEditor = &FindOpenPropertyEditor;
    hooks.ForgetObjectInPropertyHistory = &ForgetObjectInPropertyHistory;
    hooks.CreatePropertyEditor = &CreatePropertyEditor;
    hooks.AddImagePreviewEditor = &AddImagePreviewEditor;
    hooks.AddSequencePreviewEditor = &AddSequencePreviewEditor;
    hooks.AddFontPreviewEditor = &AddFontPreviewEditor;
    hooks.AddMenuCommand = [](CPropertyWindow* window, const char* menu, const char* item, CObject* target,
                              void (*command)(CObject * target)) {
        window->AddMenuCommand(menu, item, target, command);
    };
}
