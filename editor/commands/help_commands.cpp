// The Help menu's rows.

#include "editor/commands/document_opener.h"
#include "editor/commands/editor_commands.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/program/outside_programs.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/dialogs/document_opening.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"

namespace {

// Shared by both documentation commands; SetEditorDocumentOpener replaces it for the two at once.
EditorDocumentOpener s_OpenDocument = &OpenDocument;

const char kGameManual[] = "readme.htm";
const char kDocumentationSetting[] = "Level Editor Documentation URL";

} // namespace

void SetEditorDocumentOpener(EditorDocumentOpener opener)
{
    // Null brings the default back, so the commands below can pass s_OpenDocument on without
    // testing it.
    s_OpenDocument = opener != nullptr ? opener : &OpenDocument;
}

CString GetEditorDocumentationAddress()
{
    CString address;
    GetChannelSettings().ReadString(kDocumentationSetting, address);
    return address;
}

void EditorCommandQuickStart(CLevelEditorWindow&)
{
    CResourceLibrary<CTutorial>& pages = GetTutorialLibrary();
    // ShowTutorial is given an index, so the page is found by name first and then turned into its
    // place in the library.
    GetPlayfieldHooks().ShowTutorial(pages.IndexOfObject(pages.GetByName("Editor")), true);
}

// A document the desktop cannot open is said so over the editor, which
// goes on.
void EditorCommandEditorDocumentation(CLevelEditorWindow& editor)
{
    const CString address = GetEditorDocumentationAddress();
    // An empty address makes the command do nothing; AddHelpMenu leaves the row out by the same
    // test.
    if (!address.IsEmpty())
        OpenAddressFromSetting(&editor, kDocumentationSetting, address, s_OpenDocument);
}

void EditorCommandGameDocumentation(CLevelEditorWindow& editor)
{
    OpenDocumentOrSay(&editor, CFileNameView(kGameManual), s_OpenDocument);
}
