/*
 * Swaps the sequence on a brick sprite's first part: one function finds the part or answers null,
 * the other sets the sequence and then the progress.
 */
#include "game/bricks/base/brick_first_part.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"

CSpritePart* GetFirstPart(const CBrickBase& brick)
{
    CGameSprite* sprite = brick.GetSprite();
    return sprite != nullptr && sprite->GetPartCount() > 0 ? sprite->GetPart(0) : nullptr;
}

void ShowOnFirstPart(const CBrickBase& brick, int32_t sequenceIndex, PartStart start)
{
    CSpritePart* part = GetFirstPart(brick);
    if (part == nullptr)
        return;
    part->SetSequence(GetSequenceList().GetItemObject(static_cast<uint32_t>(sequenceIndex)));
    // Kept matches neither test, so nothing here touches the part's progress.
    if (start == PartStart::FromStart)
        part->SetProgress(0.0);
    else if (start == PartStart::AtRandom)
        part->RandomizeProgress();
}
