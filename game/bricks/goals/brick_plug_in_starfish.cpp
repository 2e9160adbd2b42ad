/*
 * Shows a starfish on its brick and lets it go once. AfterDraw draws it until m_Done is set.
 * OnMessage waits for the message that the brick is destroyed, gives the brick's position to
 * HandOverStarfish and sets m_Done, which ends both the drawing and any further hand-over.
 */
#include "game/bricks/goals/brick_plug_in_starfish.h"

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/base/brick_messages.h"
#include "game/bricks/goals/starfish_attach.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/sprites/sprite_part.h"

VP_IMPLEMENT_CLASS(CBrickPlugInStarFish, CBrickPlugIn, 1.0f)

void CBrickPlugInStarFish::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Underwater");
    classInfo->AddProperty(new LibraryItemProperty("Image", VP_MEMBER(m_Image), &GetSequenceList(), EDITOR_EDITABLE,
                                                   "Starfish1", nullptr, false));
}

CBrickPlugInStarFish::CBrickPlugInStarFish()
    : m_Done(false)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInStarFish::~CBrickPlugInStarFish()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInStarFish::OnMessage(CMessage& message)
{
    // A brick that refuses destruction can be told of it again; m_Done keeps the second message
    // from handing over another starfish.
    if (m_Done || message.GetTypeId() != GetBrickDestroyedMessageId())
        return;
    const CBrickBase* owner = GetOwner();
    const CGameSprite* sprite = owner != nullptr ? owner->GetSprite() : nullptr;
    CPlayfield* playfield = GetPlayfield();
    // Leaves before m_Done is set, so the starfish stays and a later message can still release it.
    if (sprite == nullptr || playfield == nullptr)
        return;
    // Just the tutorial page depends on the kind of round; the starfish moves on in a non-game
    // round too.
    if (!playfield->IsNonGameRound())
        GetPlayfieldHooks().ShowTutorialPage("Starfish");
    HandOverStarfish(sprite->m_Position);
    m_Done = true;
}

void CBrickPlugInStarFish::AfterDraw(CFrameInterface* frame)
{
    const CBrickBase* owner = GetOwner();
    CGameSprite* sprite = owner != nullptr ? owner->GetSprite() : nullptr;
    CSequenceList& sequences = GetSequenceList();
    // The part count is tested because part 0 is read below, and the sequence count because the
    // list is indexed.
    if (m_Done || sprite == nullptr || sprite->GetPartCount() == 0 || sequences.GetCount() == 0)
        return;
    const CSequence* sequence = sequences.GetItemObject(static_cast<uint32_t>(m_Image));
    // Goes by fraction, not frame number: a brick halfway through its animation shows the
    // starfish's halfway frame, however many frames each has.
    CFrame* image = sequence != nullptr
                        ? sequence->GetFrameAtFraction(static_cast<float>(sprite->GetPart(0)->GetProgress()))
                        : nullptr;
    if (image != nullptr)
        frame->BlitAt(image, sprite->m_DrawnPosition.x, sprite->m_DrawnPosition.y, sequence->GetBlitType());
}
