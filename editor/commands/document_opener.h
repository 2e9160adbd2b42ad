#pragma once

#include "engine/core/strings/ref_string.h"
#include "engine/ui/dialogs/document_opening.h"

// How the editor's Help rows open a document or an address: the desktop's
// usual program, or what a test puts in its place (a test never starts a
// program). Null puts the desktop's back.
using EditorDocumentOpener = DocumentOpener;
void SetEditorDocumentOpener(EditorDocumentOpener opener);

// The channel settings' "Level Editor Documentation URL"; empty when not
// set, since there is no built-in address.
CString GetEditorDocumentationAddress();
