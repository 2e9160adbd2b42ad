#include "editor/window/editor_marks.h"

#include "editor/window/level_editor_window.h"
#include "engine/core/color/color.h"
#include "engine/core/geometry/polygon2d.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"

void DrawEditorMarks(CFrameInterface* frame, CSprite* sprite)
{
    static const CColor s_DarkGreen(0, 128, 0, 255);
    static const CColor s_BackgroundsOrange(255, 160, 0, 255);
    // The round's picture (F9) is of the round, not of the editor.
    if (GetPlayfield()->IsDrawingThumbnail())
        return;
    CLevelEditorWindow* editor = GetLevelEditor();
    if (CBrickBase* brick = CLevelEditorWindow::EditableBrickOn(sprite))
    {
        const bool selected = editor != nullptr && editor->GetSelection().Contains(brick);
        EditorDrawContext context{frame, sprite, static_cast<int32_t>(GetEditorFrameCounter()), selected, 1,
                                  selected ? 255 : 0};
        brick->DrawEditorOverlay(context);
        return;
    }
    // Other sprites are outlined; a brick every round of the background
    // gets is outlined in the background's colour: the designer sees where
    // it will stand in play, and that it is not the round's to select.
    const bool backgrounds = sprite->FindAI(CBrickBase::SGetClassInfo()) != nullptr;
    if (Polygon2D* polygon = sprite->GetCollisionPolygon())
        polygon->Draw(*frame, sprite->m_Position.x, sprite->m_Position.y,
                      backgrounds ? s_BackgroundsOrange : s_DarkGreen);
}

void DrawBackgroundEditorMarks(CFrameInterface* frame, int32_t layerKey)
{
    const CLevelEditorWindow* editor = GetLevelEditor();
    const CBrickLayout* round = editor != nullptr ? editor->GetRound() : nullptr;
    if (round == nullptr)
        return;
    CBackgroundDefinition* background = GetBackgroundLibrary().GetItemObject(static_cast<uint32_t>(round->m_Background));
    if (background != nullptr)
        background->DrawGeneratorsOfLayer(frame, layerKey);
}
