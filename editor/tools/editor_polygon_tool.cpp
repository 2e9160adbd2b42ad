/*
 * Connects the polygon point editor to the one brick selected in the level editor. Gaining the
 * focus fixes the target and loads its polygon; losing it commits the drawing, saves the style
 * sheet if the polygon came from there, and lets go of the brick. In between, edits go through the
 * owner object to the brick, and a change of selection that no longer fits the target closes the
 * tool.
 */
#include "editor/tools/editor_polygon_tool.h"

#include "editor/window/level_editor_window.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/edited_object_save.h"
#include "engine/object/object_files.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"

namespace {

CLocalizedString s_SelectOneBrick("Select one brick to edit its shape",
                                  "The tooltip of the editor's greyed \"Ed.Poly\" switch while no single brick is "
                                  "selected");
CLocalizedString s_ShapeOfAnInstalledStyle(
    "This brick's shape is its style's, which comes with the game and cannot be changed. A Path Polygon brick's "
    "path can be edited.",
    "The tooltip of the editor's greyed \"Ed.Poly\" switch while the selected brick's style cannot be saved");

bool IsPathBrick(const CBrickBase& brick)
{
    return brick.IsKindOf(CBrickPathPolygon::SGetClassInfo());
}

} // namespace

// Asks the brick anew on each call, so the answer follows a change of the brick's polygon. Null
// without a brick.
Polygon2D* CBrickPolygonOwner::GetPolygon()
{
    return m_pBrick != nullptr ? m_pBrick->GetCollisionPolygon(m_pBrick->GetSprite()) : nullptr;
}

void CBrickPolygonOwner::SetPolygon(const Polygon2D& polygon)
{
    if (m_pBrick != nullptr)
        m_pBrick->SetCollisionPolygon(polygon);
}

CEditorPolygonTool::CEditorPolygonTool(CLevelEditorWindow* editor)
    : CPolygonPointEditor(editor)
    , m_pTarget(nullptr)
    , m_pStyleSheetBrick(nullptr)
    , m_pEditedPolygon(nullptr)
    , m_pWhyUnusable(nullptr)
{
}

void CEditorPolygonTool::SetFocused(bool focused)
{
    CPolygonPointEditor::SetFocused(focused);
    if (focused)
    {
        m_pTarget = GetEditor()->GetSingleSelected();
        // Stays null for a path brick, whose path is its own, so that detaching saves no style
        // sheet for it.
        m_pStyleSheetBrick = m_pTarget != nullptr && !IsPathBrick(*m_pTarget) ? m_pTarget : nullptr;
        m_Owner.m_pBrick = m_pTarget;
        m_pEditedPolygon = m_Owner.GetPolygon();
        // The owner needs its brick before this call, because SetTarget copies the polygon from it
        // at once.
        SetTarget(&m_Owner);
        return;
    }
    // Must come before the save and before the target is cleared: it may still hand a drawn
    // polygon to the brick.
    Commit();
    // The shape stays on the style sheet for the session either way.
    if (m_pStyleSheetBrick != nullptr)
        static_cast<void>(SaveEditedObject(m_pStyleSheetBrick->GetStyleSheet()));
    SetTarget(nullptr);
    m_pTarget = nullptr;
    m_pStyleSheetBrick = nullptr;
    m_pEditedPolygon = nullptr;
    m_Owner.m_pBrick = nullptr;
}

// The reason and the enabled state are set together, so a disabled tool has a text to show.
void CEditorPolygonTool::RefreshState()
{
    m_pWhyUnusable = FindWhyUnusable();
    SetEnabled(m_pWhyUnusable == nullptr);
}

// A brick's own shape is its style sheet's, shared by every brick of that
// style: a sheet that cannot be saved keeps its shape. A path brick's path
// is the brick's own.
const CString* CEditorPolygonTool::FindWhyUnusable() const
{
    CBrickBase* brick = GetEditor()->GetSingleSelected();
    if (brick == nullptr)
        return &s_SelectOneBrick.GetText();
    // A path brick passes without its style sheet being asked, so its path can be edited even when
    // the sheet cannot be saved.
    if (IsPathBrick(*brick) || CanSaveObject(brick->GetStyleSheet()))
        return nullptr;
    return &s_ShapeOfAnInstalledStyle.GetText();
}

// The same brick is not enough: if it now hands out another polygon, the copy being edited is out
// of date and the tool closes. The stored pointer is compared, not read.
void CEditorPolygonTool::OnSelectionChanged()
{
    CBrickBase* selected = GetEditor()->GetSingleSelected();
    if (selected != nullptr && selected == m_pTarget && m_Owner.GetPolygon() == m_pEditedPolygon)
        return;
    GetEditor()->CloseAttachedTool();
}

bool CEditorPolygonTool::WantsClipboard() const
{
    return true;
}

// Subtracts the sprite's position: with the sprite at (100, 50), the window point (130, 70)
// becomes (30, 20). Without a target or sprite, window coordinates are used as they are.
Vector2 CEditorPolygonTool::ToToolCoordinates(CPoint windowPoint) const
{
    Vector2 point{static_cast<float>(windowPoint.x), static_cast<float>(windowPoint.y)};
    if (m_pTarget != nullptr && m_pTarget->GetSprite() != nullptr)
    {
        point.x -= m_pTarget->GetSprite()->m_Position.x;
        point.y -= m_pTarget->GetSprite()->m_Position.y;
    }
    return point;
}
