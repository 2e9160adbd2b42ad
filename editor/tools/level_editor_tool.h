#pragma once

#include "engine/core/geometry/vector2d.h"
#include "engine/ui/tree/window.h"

class CLevelEditorWindow;

// The base of the editor's tools. A tool is made with the editor as its
// parent but never linked among its children: an attached tool gets the
// editor's mouse, keys and drawing after the editor's children, and its
// clipboard calls when it wants them; it hears of every change of the
// selection.
class CLevelEditorTool : public CJWindow
{
public:
    explicit CLevelEditorTool(CLevelEditorWindow* editor);

    virtual void OnSelectionChanged();
    // True while the clipboard operations act on the tool's own items.
    virtual bool WantsClipboard() const;
    // A window point in the coordinates of what the tool edits.
    virtual Vector2 ToToolCoordinates(CPoint windowPoint) const = 0;

protected:
    CLevelEditorWindow* GetEditor() const { return m_pEditor; }

private:
    CLevelEditorWindow* m_pEditor;
};
