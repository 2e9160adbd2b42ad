#include "editor/tools/level_editor_tool.h"

#include "editor/window/level_editor_window.h"

CLevelEditorTool::CLevelEditorTool(CLevelEditorWindow* editor)
    : CJWindow(editor)
    , m_pEditor(editor)
{
}

void CLevelEditorTool::OnSelectionChanged()
{
}

bool CLevelEditorTool::WantsClipboard() const
{
    return false;
}
