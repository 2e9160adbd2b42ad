/*
 * Resolves the brick reference in the current playfield and sends an advance message to the
 * plug-ins of each brick found. The sequences themselves take the step; this action only gathers
 * their answers.
 */
#include "game/bricks/actions/advance_to_next_item_in_sequence.h"

#include "engine/core/messages/message_type.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/base/brick_messages.h"
#include "game/playfield/round/playfield.h"

VP_IMPLEMENT_CLASS(CAdvanceToNextItemInSequence, CAction, 1.0f)

void CAdvanceToNextItemInSequence::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new NestedObjectProperty("Brick With Sequence", VP_MEMBER(m_BrickWithSequence), EDITOR_EDITABLE));
}

CAdvanceToNextItemInSequence::CAdvanceToNextItemInSequence()
{
    ConstructProperties(SGetClassInfo());
}

CAdvanceToNextItemInSequence::~CAdvanceToNextItemInSequence()
{
    DestroyProperties(SGetClassInfo());
}

void CAdvanceToNextItemInSequence::DoExecute(bool& handled)
{
    CPlayfield* playfield = GetPlayfield();
    // Without a playfield there are no bricks to resolve, and the caller's handled flag stays as
    // it was.
    if (playfield == nullptr)
        return;
    CDynamicArray<CBrickBase*> bricks;
    playfield->CollectBricksByReference(m_BrickWithSequence, bricks);
    for (uint32_t i = 0; i < bricks.GetCount(); i++)
    {
        // A new message for each brick keeps one brick's handled mark from carrying over to the
        // next. The caller's flag is only ever raised here, so one success among several bricks is
        // enough.
        CMessage advance(GetAdvanceToNextItemInSequenceMessageId());
        bricks[i]->SendToPlugIns(advance);
        if (advance.IsHandled())
            handled = true;
    }
}
