// The Help menu's rows.

#include "editor/commands/document_opener.h"
#include "editor/commands/editor_commands.h"
#include "engine/core/program/outside_programs.h"
#include "engine/core/settings/settings.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"

namespace {

EditorDocumentOpener s_OpenDocument = &OpenDocument;

const char kGameManual[] = "readme.htm";

} // namespace

void SetEditorDocumentOpener(EditorDocumentOpener opener)
{
    s_OpenDocument = opener != nullptr ? opener : &OpenDocument;
}

CString GetEditorDocumentationAddress()
{
    CString address;
    GetChannelSettings().ReadString("Level Editor Documentation URL", address);
    return address;
}

void EditorCommandQuickStart(CLevelEditorWindow&)
{
    CResourceLibrary<CTutorial>& pages = GetTutorialLibrary();
    GetPlayfieldHooks().ShowTutorial(pages.IndexOfObject(pages.GetByName("Editor")), true);
}

// A document the desktop cannot open is passed over: the editor goes on.
void EditorCommandEditorDocumentation(CLevelEditorWindow&)
{
    const CString address = GetEditorDocumentationAddress();
    if (!address.IsEmpty())
        s_OpenDocument(address.GetText());
}

void EditorCommandGameDocumentation(CLevelEditorWindow&)
{
    s_OpenDocument(kGameManual);
}
