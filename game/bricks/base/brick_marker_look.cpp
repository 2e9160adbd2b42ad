/*
 * Gives marker bricks a visible part only when the level editor is building or the playfield shows
 * markers; otherwise the sprite is left as it was.
 */
#include "game/bricks/base/brick_marker_look.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/editor_hooks.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_part.h"

void ShowMarkerLook(CBrickBase& brick, int32_t primarySequence)
{
    const CPlayfield* playfield = GetPlayfield();
    // The editor flag is tested first and suffices alone, so markers show even without a
    // playfield.
    const bool shown = GetEditorHooks().LevelEditorBuilding || (playfield != nullptr && playfield->m_ShowMarkers);
    CGameSprite* sprite = brick.GetSprite();
    if (!shown || sprite == nullptr)
        return;
    sprite->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(primarySequence)));
    // Part 0 is the part just added as long as the sprite arrived without parts.
    GetFirstPart(brick)->RandomizeProgress();
}

void ClearMarkerShapeDefaults(CClassInfo* styleSheetClass)
{
    SetShapeDefaults(styleSheetClass, nullptr, nullptr);
}
