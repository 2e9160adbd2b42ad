#pragma once

class CLevelEditorWindow;

// When the editor's menu rows may run; a row whose query fails is greyed
// and its hotkey refused.

// The selection is not empty and its first entry is a brick.
bool EditorHasSelection(const CLevelEditorWindow& editor);
bool EditorCanEditSelection(const CLevelEditorWindow& editor);
// More than one brick selected in an editable round.
bool EditorCanEditSeveral(const CLevelEditorWindow& editor);
// The selection may be edited and the clipboard holds a plug-in, a brick
// or a brick selection to take plug-ins from.
bool EditorHasPlugInSource(const CLevelEditorWindow& editor);
