#pragma once

#include "editor/tools/polygon_owner.h"
#include "editor/tools/polygon_point_editor.h"

class CBrickBase;

// The polygon of one brick, as the polygon tool edits it: the collision
// polygon of the brick's style sheet (shared by every brick of that style),
// or the path of a path brick.
class CBrickPolygonOwner : public CPolygonOwner
{
public:
    Polygon2D* GetPolygon() override;
    void SetPolygon(const Polygon2D& polygon) override;

    CBrickBase* m_pBrick = nullptr;
};

// The editor's polygon tool, attached while the palette's "Ed.Poly" box is
// ticked: it edits the polygon of the one selected brick, relative to the
// brick's sprite. Detaching it saves the style sheet whose polygon it
// edited.
class CEditorPolygonTool : public CPolygonPointEditor
{
public:
    explicit CEditorPolygonTool(CLevelEditorWindow* editor);

    // Attached: takes the editor's single selected brick; detached: commits
    // and saves the style sheet.
    void SetFocused(bool focused) override;
    // Usable with one brick selected that is a path brick or whose style
    // sheet's file can be saved.
    void RefreshState() override;
    // Why it cannot be used now, for the greyed switch to say; null while
    // it can.
    const CString* GetWhyUnusable() const { return m_pWhyUnusable; }
    void OnSelectionChanged() override;
    bool WantsClipboard() const override;
    Vector2 ToToolCoordinates(CPoint windowPoint) const override;

    CBrickBase* GetTarget() const { return m_pTarget; }

private:
    const CString* FindWhyUnusable() const;

    CBrickBase* m_pTarget;
    // The target when its polygon lives in its style sheet.
    CBrickBase* m_pStyleSheetBrick;
    // The polygon the target handed out when the tool was attached.
    const Polygon2D* m_pEditedPolygon;
    const CString* m_pWhyUnusable;
    CBrickPolygonOwner m_Owner;
};
