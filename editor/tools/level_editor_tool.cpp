/*
 * Gives tools an empty rectangle and neutral defaults, so a tool overrides selection and clipboard
 * handling where it needs them.
 */
#include "editor/tools/level_editor_tool.h"

#include "editor/window/level_editor_window.h"

CLevelEditorTool::CLevelEditorTool(CLevelEditorWindow* editor)
    : CJWindow(editor, "A Level Editor Tool")
    , m_pEditor(editor)
{
    SetRect(CRect{0, 0, 0, 0});
}

void CLevelEditorTool::OnSelectionChanged()
{
}

bool CLevelEditorTool::WantsClipboard() const
{
    return false;
}
