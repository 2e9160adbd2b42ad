#pragma once

#include <cstdint>
#include <vector>

#include "editor/tools/level_editor_tool.h"
#include "engine/core/geometry/polygon2d.h"

class CPolygonOwner;

// Edits a polygon point by point for an owner, which gets a copy of the
// points after every change: points are selected, dragged (dropped onto a
// neighbour they go), inserted on an edge, drawn anew, turned, mirrored,
// put in reverse order and carried through the object clipboard. Points are
// in the tool's coordinates; a closed polygon stores a copy of its first
// point at its end, which the selection commands leave alone.
class CPolygonPointEditor : public CLevelEditorTool
{
public:
    // How near (in pixels) the pointer must be to pick a point or an edge.
    static constexpr float kPickRadius = 10.0f;

    explicit CPolygonPointEditor(CLevelEditorWindow* editor);
    ~CPolygonPointEditor() override;

    // A fresh copy of the owner's polygon (empty without one); nothing
    // selected, drawn or dragged.
    void SetTarget(CPolygonOwner* owner);
    // Ends a drag and a drawing; the drawing is closed and handed over
    // unless a Shift key is down.
    void Commit();

    void Draw(CFrameInterface& frame) override;
    bool MouseDown(int32_t button, CPoint point) override;
    bool MouseUp(int32_t button, CPoint point) override;
    bool MouseMove(CPoint point, CPoint movement, const CSequence*& cursor) override;
    bool KeyDown(int32_t key) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    const CSequence* GetCursor(CPoint localPoint) override;

    // The middle of the selected points' bounds, rounded; (0, 0) without a
    // selection.
    Vector2 SelectionCentre() const;
    // Moves the selected points, or all of them when none is selected.
    void MovePoints(float dx, float dy);
    // Clockwise on screen for a positive angle (radians).
    void RotateSelection(float angle);
    void FlipHorizontally();
    void FlipVertically();
    void FlipOrder();
    void SelectAllPoints();
    void SelectNextPoint();
    void ShowContextMenu();

    const Polygon2D& GetEditedPolygon() const { return m_Polygon; }
    const std::vector<int32_t>& GetPointSelection() const { return m_Selection; }
    void SetPointSelection(const std::vector<int32_t>& selection) { m_Selection = selection; }
    bool IsDrawing() const { return m_Drawing != 0; }
    bool IsDragging() const { return m_Dragging != 0; }

private:
    // The owner gets the points.
    void HandOver();
    // Indexes the selection commands cover: every point but the closing
    // copy of a closed polygon.
    int32_t PointRangeEnd() const;
    // Runs the change over the selection, or over the whole point range for
    // the time of the change when nothing is selected.
    template <typename Change>
    void ChangeSelectedOrAll(Change change);
    // Sets the selected points to what the function makes of each, the
    // shape recomputed once; a closed polygon stays closed.
    template <typename Map>
    void MapSelectedPoints(Map map);
    void StepSelection(bool backwards);
    bool PressPoint(const Vector2& p);
    void StartOrExtendDrawing(const Vector2& p);
    // Another point than the only selected one lies within the pick radius.
    bool OtherPointNear(const Vector2& p) const;
    bool PointNear(const Vector2& p) const;
    bool EdgeNear(const Vector2& p) const;
    bool IsSelected(int32_t index) const;
    void RotateByTurnFraction(int32_t n, bool otherWay);
    Vector2 Origin() const;

    Polygon2D m_Polygon;
    CPolygonOwner* m_pOwner;
    uint8_t m_DropMerge;
    uint8_t m_Drawing;
    uint8_t m_Dragging;
    Vector2 m_Anchor;
    Vector2 m_PointerTravel;
    std::vector<int32_t> m_Selection;
};
