#pragma once

#include "editor/tools/level_editor_tool.h"

// The editor's tool for the points of a selected brick's polygon; made and
// deleted with the editor.
class CEditorPolygonTool : public CLevelEditorTool
{
public:
    explicit CEditorPolygonTool(CLevelEditorWindow* editor);
};
