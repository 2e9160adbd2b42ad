#pragma once

class CLevelEditorWindow;

// The editor's ways into its browsers (keys 'A', 'L', 'B' and the Edit
// menu): each opens a new browser at the front of the open editor, where
// it takes the keys; several may be open at once.

// The asset dependency browser, its owner the editor's palette.
void EditorCommandAssetDependencyBrowser(CLevelEditorWindow& editor);
// The list browser, its owner the editor's palette.
void EditorCommandListBrowser(CLevelEditorWindow& editor);
// "Image Browser" over the sequences, with the selector of every list.
void EditorCommandImageBrowser(CLevelEditorWindow& editor);
