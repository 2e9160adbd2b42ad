// The editor's selection, its displays and the edits made on it.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/palette/style_offer.h"
#include "editor/properties/property_window.h"
#include "editor/tools/level_editor_tool.h"
#include "editor/window/editor_layout_scope.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/geometry/polygon2d.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/maths/maths_helpers.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/reference_visitor.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/modifier_keys.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/scripts/script_position.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

// A brick that leaves the round takes its open window with it: left open,
// the window's editors would read the freed brick.
void CloseWindowOnBrick(const CBrickBase* brick)
{
    const CPropertyWindow* window = GetOpenPropertyWindow();
    if (window != nullptr && window->GetObject() == brick)
        CloseOpenPropertyWindow();
}

// Offsets the script points met under a brick that hang on where it was
// placed.
class CScriptPositionOffsetter : public CReferenceVisitor
{
public:
    explicit CScriptPositionOffsetter(const Vector2& delta)
        : m_Delta(delta)
    {
    }
    void VisitObject(CObject* object) override
    {
        if (object != nullptr && object->IsKindOf(CScriptPosition::SGetClassInfo()))
            static_cast<CScriptPosition*>(object)->Offset(m_Delta);
    }
    void VisitListReference(int32_t, const Property*, void*) override {}

private:
    Vector2 m_Delta;
};

// The pixel of a grid point, halves away from zero; one far out is held
// where distances between two such pixels fit the integers.
int32_t GridPixel(float value)
{
    return static_cast<int32_t>(std::lround(HeldForPixels(value)));
}

CLocalizedString s_PasteTitle("Paste", "The title of the box that refuses a paste of bricks in the level editor");
CLocalizedString s_NoRoomForThePaste("The bricks copied do not fit anywhere in view without covering bricks: make "
                                     "room, or paste fewer.",
                                     "Why the level editor pasted nothing: no place on the field shown holds every "
                                     "brick copied without laying one on a brick");

// Laid out of sight, the copies would be counted and saved with the round
// though no one could see them, nor perhaps hit them in a game; laid over
// bricks, they would hide them. So the paste adds nothing, and says why.
void RefusePasteWithoutRoom(CJWindow* editor)
{
    PlayRefusalSound();
    ShowMessageBox(editor, s_PasteTitle.GetText(), s_NoRoomForThePaste.GetText());
}

} // namespace

void CLevelEditorWindow::ClearSelectionAndCurrent()
{
    m_Selection.Empty();
    m_pCurrentObject = nullptr;
    RefreshSelection();
}

void CLevelEditorWindow::RefreshSelection()
{
    if (m_pToolPalette != nullptr)
        m_pToolPalette->SetQuantityText(m_Selection.GetCount());
    if (m_pActiveTool != nullptr)
    {
        m_pActiveTool->OnCommand(this, 1);
        return;
    }
    if (IsPropertyWindowOpen())
    {
        CloseOpenPropertyWindow();
        if (CBrickBase* single = GetSingleSelected())
            OpenPropertyWindow(this, single, m_pRound, false);
    }
    if (m_pAttachedTool != nullptr)
        m_pAttachedTool->OnSelectionChanged();
}

CBrickBase* CLevelEditorWindow::GetFirstSelected() const
{
    return m_Selection.GetFirst();
}

CBrickBase* CLevelEditorWindow::GetSingleSelected() const
{
    return m_Selection.GetCount() == 1 ? m_Selection.GetFirst() : nullptr;
}

void CLevelEditorWindow::SetSelection(const CDynamicArray<CObject*>& objects)
{
    m_Selection.Empty();
    for (uint32_t i = 0; i < objects.GetCount(); i++)
    {
        CObject* object = objects[i];
        if (object != nullptr && object->IsKindOf(CBrickBase::SGetClassInfo()))
            m_Selection.Append(static_cast<CBrickBase*>(object));
    }
    m_pCurrentObject = m_Selection.GetFirst();
    RefreshSelection();
}

void CLevelEditorWindow::Select(CObject* object, bool add)
{
    if (object == nullptr || !add)
        m_Selection.Empty();
    if (object != nullptr && object->IsKindOf(CBrickBase::SGetClassInfo()))
        m_Selection.Append(static_cast<CBrickBase*>(object));
    m_pCurrentObject = object;
    RefreshSelection();
}

CBrickBase* CLevelEditorWindow::BrickAtPoint(CPoint point) const
{
    CSprite* nearest = nullptr;
    float best = 9999999.0f;
    // The background's own bricks show on the field but are not the
    // round's: a press passes them by to the round's brick under them.
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        if (EditableBrickOn(sprite) == nullptr || !sprite->HitTestPoint(point.x, point.y))
            continue;
        const float dx = sprite->m_Position.x - static_cast<float>(point.x);
        const float dy = sprite->m_Position.y - static_cast<float>(point.y);
        const float distance = dx * dx + dy * dy;
        if (distance < best)
        {
            best = distance;
            nearest = sprite;
        }
    }
    return nearest != nullptr ? EditableBrickOn(nearest) : nullptr;
}

CBrickBase* CLevelEditorWindow::EditableBrickOn(const CSprite* sprite)
{
    CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
    return brick != nullptr && brick->IsLent() ? brick : nullptr;
}

void CLevelEditorWindow::RefuseEdit()
{
    m_RefusedEdit = true;
}

void CLevelEditorWindow::MoveSelection(int32_t dx, int32_t dy)
{
    if (!m_RoundEditable)
    {
        RefuseEdit();
        return;
    }
    const bool alt = IsAltHeld();
    for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
    {
        CBrickBase* brick = m_Selection.Get(i);
        if (brick == nullptr)
            continue;
        brick->m_StartPosition.x += static_cast<float>(dx);
        brick->m_StartPosition.y += static_cast<float>(dy);
        if (alt)
        {
            CScriptPositionOffsetter offsetter(Vector2{static_cast<float>(-dx), static_cast<float>(-dy)});
            brick->VisitReferences(offsetter);
        }
    }
}

void CLevelEditorWindow::SnapSelection(int32_t dx, int32_t dy, int32_t radius)
{
    const int64_t r2 = int64_t{radius} * radius;
    for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
    {
        CBrickBase* moving = m_Selection.Get(i);
        CSprite* movingSprite = moving != nullptr ? static_cast<CSprite*>(moving->GetSprite()) : nullptr;
        Polygon2D* movingGrid = movingSprite != nullptr ? moving->GetGridPolygon() : nullptr;
        if (movingGrid == nullptr)
            continue;
        for (CSprite* other = GetPlayfield()->m_pBricks->GetHead(); other != nullptr; other = other->GetNext())
        {
            CBrickBase* otherBrick = EditableBrickOn(other);
            if (otherBrick == nullptr || m_Selection.Contains(otherBrick))
                continue;
            Polygon2D* otherGrid = otherBrick->GetGridPolygon();
            if (otherGrid == nullptr)
                continue;
            for (uint32_t v = 0; v < movingGrid->GetCount(); v++)
            {
                const int32_t c = GridPixel(movingGrid->GetPoint(v).x + movingSprite->m_Position.x);
                const int32_t g = GridPixel(movingGrid->GetPoint(v).y + movingSprite->m_Position.y);
                for (uint32_t w = 0; w < otherGrid->GetCount(); w++)
                {
                    const int32_t f = GridPixel(otherGrid->GetPoint(w).x + other->m_Position.x);
                    const int32_t j = GridPixel(otherGrid->GetPoint(w).y + other->m_Position.y);
                    // A brick far off the field lies up to a billion pixels
                    // from this one: the squares take 64 bits.
                    const int64_t ex = int64_t{c} + m_SnapRemainder.x - f;
                    const int64_t ey = int64_t{g} + m_SnapRemainder.y - j;
                    if (ex * ex + ey * ey <= r2)
                    {
                        MoveSelection(f - c, j - g);
                        m_SnapRemainder.x += dx + c - f;
                        m_SnapRemainder.y += dy + g - j;
                        return;
                    }
                }
            }
        }
    }
    MoveSelection(dx + m_SnapRemainder.x, dy + m_SnapRemainder.y);
    m_SnapRemainder = CPoint{0, 0};
}

CBrickBase* CLevelEditorWindow::CreateBrickOfPaletteStyle()
{
    const int32_t style = m_pToolPalette != nullptr ? m_pToolPalette->GetSelectedStyleIndex() : -1;
    CBrickStyleSheet* sheet = style > 0 ? GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(style))
                                        : nullptr;
    CBrickLayout* round = m_pRound;
    if (sheet == nullptr || round == nullptr)
    {
        PlayToolkitSound("Player Error.wav");
        return nullptr;
    }
    CBrickBase* brick = static_cast<CBrickBase*>(sheet->GetBrickClass()->CreateObject());
    brick->SetDefaults();
    brick->SetStyleSheetIfCompatible(style);
    const CPoint pointer = GetMouseState().GetPosition();
    brick->m_StartPosition = Vector2{static_cast<float>(pointer.x - kSpriteOffsetX),
                                     static_cast<float>(pointer.y - kSpriteOffsetY)};
    MoveInToTheField(*brick);
    round->AppendBrick(brick);
    CEditorLayoutScope layout;
    RelayRound(false);
    return brick;
}

// The round deletes the brick (off its sprite); everything that still points
// at it forgets it first: the property history, its window, the current
// object and the selection, which the palette and the attached tool read
// every frame.
void CLevelEditorWindow::RemoveBrickFromRound(CBrickBase* brick)
{
    GetEditorHooks().ForgetObjectInPropertyHistory(brick);
    CloseWindowOnBrick(brick);
    if (m_pCurrentObject == brick)
        m_pCurrentObject = nullptr;
    m_Selection.Remove(brick);
    m_SelectionBeforeTool.Remove(brick);
    m_pRound->RemoveBrick(brick);
}

void CLevelEditorWindow::DeleteSelectedBricks()
{
    if (!m_RoundEditable || m_pRound == nullptr)
        return;
    std::vector<CBrickBase*> selected;
    for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
        selected.push_back(m_Selection.Get(i));
    m_Selection.Empty();
    for (CBrickBase* brick : selected)
    {
        if (brick != nullptr)
            RemoveBrickFromRound(brick);
    }
}

void CLevelEditorWindow::PasteBricks()
{
    CBrickLayout* round = m_pRound;
    if (round == nullptr)
        return;
    if (!m_RoundEditable)
    {
        RefuseEdit();
        return;
    }
    CObject* pasted = CObjectClipboard::Get().Paste(false);
    if (pasted == nullptr)
    {
        PlayToolkitSound("Player Error.wav");
        return;
    }
    CSelectedBricks* bricks = pasted->IsKindOf(CSelectedBricks::SGetClassInfo()) ? static_cast<CSelectedBricks*>(pasted)
                                                                                 : nullptr;
    CDynamicArray<CBrickBase*> copies;
    for (uint32_t i = 0; bricks != nullptr && i < bricks->GetCount(); i++)
        if (CBrickBase* source = bricks->Get(i))
            copies.Add(static_cast<CBrickBase*>(source->CreateSameClass()));
    delete pasted;
    if (copies.GetCount() == 0)
        return;
    // The group keeps its shape, its first brick where the paste goes.
    const Vector2 first = copies[0]->m_StartPosition;
    const CPoint at = PastePoint(CPoint{static_cast<int32_t>(HeldForPixels(first.x)) + kSpriteOffsetX,
                                        static_cast<int32_t>(HeldForPixels(first.y)) + kSpriteOffsetY});
    const Vector2 offset{static_cast<float>(at.x - kSpriteOffsetX) - first.x,
                         static_cast<float>(at.y - kSpriteOffsetY) - first.y};
    for (uint32_t i = 0; i < copies.GetCount(); i++)
    {
        copies[i]->m_StartPosition.x += offset.x;
        copies[i]->m_StartPosition.y += offset.y;
    }
    const std::optional<Vector2> aside = NearestFreePlace(copies);
    if (!aside.has_value())
    {
        for (CBrickBase* copy : copies)
            delete copy;
        RefusePasteWithoutRoom(this);
        return;
    }
    ClearSelectionAndCurrent();
    for (uint32_t i = 0; i < copies.GetCount(); i++)
    {
        copies[i]->m_StartPosition.x += aside->x;
        copies[i]->m_StartPosition.y += aside->y;
        round->AppendBrick(copies[i]);
    }
    {
        CEditorLayoutScope layout;
        RelayRound(false);
    }
    for (uint32_t i = 0; i < copies.GetCount(); i++)
    {
        m_Selection.Append(copies[i]);
        m_pCurrentObject = copies[i];
        RefreshSelection();
    }
    if (SnapWanted())
    {
        const Vector2 unsnapped = copies[0]->m_StartPosition;
        m_SnapRemainder = CPoint{0, 0};
        SnapSelection(0, 0, kPlaceSnapRadius);
        m_SnapRemainder = CPoint{0, 0};
        // Snapped onto a brick, off the field or under a window, a copy
        // would hide a brick, be hidden or be out of sight.
        if (!LieFree(copies))
            MoveSelection(static_cast<int32_t>(unsnapped.x - copies[0]->m_StartPosition.x),
                          static_cast<int32_t>(unsnapped.y - copies[0]->m_StartPosition.y));
        RelayRound(true);
    }
    // A copy whose picture reaches past the outline its place was found by
    // (a marker's) may still lie on a brick of the background's own: the
    // paste is taken back, and refused.
    if (std::any_of(copies.begin(), copies.end(),
                    [this](const CBrickBase* copy) { return LiesOnTheBackgroundsBricks(*copy); }))
    {
        for (CBrickBase* copy : copies)
            RemoveBrickFromRound(copy);
        RelayRound(false);
        RefusePlaceOfTheBackground(true);
    }
}

int32_t CLevelEditorWindow::NextAllowedStyle(const CBrickBase& brick, int32_t step) const
{
    const int32_t start = brick.m_StyleSheet;
    const int32_t count = static_cast<int32_t>(GetBrickStyleSheetLibrary().GetCount());
    CBrickLayout* round = m_pRound;
    if (count < 2 || round == nullptr)
        return start;
    int32_t n = start;
    for (;;)
    {
        n += step;
        if (n <= 0)
            n = count - 1;
        if (n > count - 1)
            n = 1;
        if (n == start)
            return start;
        if (IsStyleOfferedFor(n, round->m_Background) &&
            brick.IsStyleSheetCompatible(GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(n))))
            return n;
    }
}

bool CLevelEditorWindow::SnapWanted() const
{
    return m_pToolPalette != nullptr && m_pToolPalette->IsSnapOn() && !IsShiftHeld();
}

// The tool shows what it picks as the selection; the selection the person
// had is kept meanwhile and comes back as the tool lets go, so that the
// keys then move the brick that was being edited, not the one picked.
void CLevelEditorWindow::SetActiveTool(CJWindow* tool)
{
    if (m_pToolPalette != nullptr)
        m_pToolPalette->Show(false, true);
    CloseAttachedTool();
    if (m_pActiveTool == nullptr)
    {
        m_SelectionBeforeTool.Empty();
        for (uint32_t i = 0; i < m_Selection.GetCount(); i++)
            m_SelectionBeforeTool.Append(m_Selection.Get(i));
    }
    m_pActiveTool = tool;
}

// The palette comes back without the keys: the tool hands them back to the
// window it was opened from.
void CLevelEditorWindow::ClearActiveTool()
{
    if (m_pToolPalette != nullptr)
        m_pToolPalette->Show(true, false);
    m_pActiveTool = nullptr;
    m_Selection.Empty();
    for (uint32_t i = 0; i < m_SelectionBeforeTool.GetCount(); i++)
        m_Selection.Append(m_SelectionBeforeTool.Get(i));
    m_SelectionBeforeTool.Empty();
    m_pCurrentObject = m_Selection.GetFirst();
    if (m_pToolPalette != nullptr)
        m_pToolPalette->SetQuantityText(m_Selection.GetCount());
}

void CLevelEditorWindow::AttachTool(CLevelEditorTool* tool)
{
    CloseAttachedTool();
    m_pAttachedTool = tool;
}

void CLevelEditorWindow::CloseAttachedTool()
{
    CLevelEditorTool* tool = m_pAttachedTool;
    m_pAttachedTool = nullptr;
    if (tool != nullptr)
        tool->SetFocused(false);
}

void CLevelEditorWindow::AssignUniqueName(CBrickBase* brick)
{
    if (CBrickLayout* round = m_pRound)
        brick->m_Name = round->MakeUniqueBrickName(CString(brick->GetDefaultNamePrefix()));
}

void CLevelEditorWindow::OpenCurrentObjectProperties()
{
    CloseOpenPropertyWindow();
    if (m_pCurrentObject != nullptr)
        OpenPropertyWindow(this, m_pCurrentObject, GetEditedRoundSaveObject(), false);
}
