#include "editor/tools/editor_polygon_tool.h"

CEditorPolygonTool::CEditorPolygonTool(CLevelEditorWindow* editor)
    : CLevelEditorTool(editor)
{
}
