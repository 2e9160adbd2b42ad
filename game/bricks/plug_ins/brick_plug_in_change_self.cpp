/*
 * Counts down updates on a brick and then swaps the brick for a fresh one of another style. Update
 * lowers the count; once it is 0, AfterUpdate cuts the plug-in out of the owner's script, has
 * ReplaceBrickWithStyle build the new brick and put it in the playfield's list, and deletes the
 * plug-in. The order matters, because the replacement copies the old brick's script as it stands
 * at that moment. CreateChangeSelfAfterDelay builds such a plug-in from a time in seconds.
 */
#include "game/bricks/plug_ins/brick_plug_in_change_self.h"

#include <cmath>

#include "engine/app/game_base.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"

VP_IMPLEMENT_CLASS(CBrickPlugInChangeSelfAfterDelay, CBrickPlugIn, 1.0f)

namespace {

// Takes the plug-in out of the container under the root that holds it,
// however deep; true once found.
bool DetachFromScript(CBrickPlugInProxy& container, CBrickPlugIn* plugIn)
{
    for (uint32_t i = 0; i < container.GetChildCount(); i++)
    {
        CBrickPlugIn* child = container.GetChild(i);
        if (child == plugIn)
        {
            if (container.IsKindOf(CBrickPlugInSequence::SGetClassInfo()))
                static_cast<CBrickPlugInSequence&>(container).RemoveStep(plugIn);
            else if (container.IsKindOf(CBrickPlugInSimultaneous::SGetClassInfo()))
                static_cast<CBrickPlugInSimultaneous&>(container).RemovePlugIn(plugIn);
            // Returning straight after the removal matters: the loop must not go on by index over
            // a list that has just lost an entry.
            return true;
        }
        // Empty slots are skipped, and a nested container is searched to its full depth before the
        // next child is looked at.
        if (child != nullptr && child->IsKindOf(CBrickPlugInProxy::SGetClassInfo()) &&
            DetachFromScript(*static_cast<CBrickPlugInProxy*>(child), plugIn))
            return true;
    }
    return false;
}

} // namespace

void CBrickPlugInChangeSelfAfterDelay::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Internal");
    classInfo->SetHelpText("This plug-in is automatically added to a bricks during game play when a Change Area "
                           "brick is destroyed.  It is not design to be manually applied to brick in the level "
                           "editor.");
    classInfo->AddProperty(new UnsignedIntProperty("Updates Until Change", "60ths of a second",
                                                   VP_MEMBER(m_UpdatesUntilChange), EDITOR_EDITABLE, 10, nullptr, 0,
                                                   0));
    classInfo->AddProperty(new LibraryItemProperty("Change To Brick Style", VP_MEMBER(m_ChangeToBrickStyle),
                                                   &GetBrickStyleSheetLibrary(), EDITOR_EDITABLE, nullptr, nullptr,
                                                   false));
}

CBrickPlugInChangeSelfAfterDelay::CBrickPlugInChangeSelfAfterDelay()
    : m_UpdatesUntilChange(10)
    , m_ChangeToBrickStyle(0)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInChangeSelfAfterDelay::~CBrickPlugInChangeSelfAfterDelay()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInChangeSelfAfterDelay::Update(PlugInStepRecord&)
{
    // The count is unsigned, so the test keeps it from wrapping round to a huge number at 0. A
    // count of 10 reaches 0 in the tenth update.
    if (m_UpdatesUntilChange > 0)
        m_UpdatesUntilChange--;
}

void CBrickPlugInChangeSelfAfterDelay::AfterUpdate(bool& stop)
{
    CBrickBase* owner = GetOwner();
    // Without an owner the plug-in stays alive at 0 and tries again the next time.
    if (m_UpdatesUntilChange != 0 || owner == nullptr)
        return;
    stop = true;
    DetachFromScript(owner->GetPlugIns(), this);
    ReplaceBrickWithStyle(owner, m_ChangeToBrickStyle);
    // The plug-in is out of its container by now, so nothing else frees it. No member may be
    // touched after this line. It goes even if the replacement returned false, and then the old
    // brick simply stays.
    delete this;
}

CBrickPlugInChangeSelfAfterDelay* CreateChangeSelfAfterDelay(float seconds, int32_t styleIndex)
{
    auto* plugIn = new CBrickPlugInChangeSelfAfterDelay();
    // The defaults go in first, so that they cannot overwrite the two values set below.
    plugIn->SetDefaults();
    plugIn->m_ChangeToBrickStyle = styleIndex;
    // Rounds to the nearest update at 60 a second: 0.25 seconds gives 15, and 0.51 seconds gives
    // 30.6 and so 31.
    plugIn->m_UpdatesUntilChange = static_cast<uint32_t>(std::lround(seconds * 60.0f));
    return plugIn;
}

bool ReplaceBrickWithStyle(CBrickBase* brick, int32_t styleIndex)
{
    CGameBase* game = GetGameObject();
    CPlayfield* playfield = GetPlayfield();
    CGameSprite* oldSprite = brick->GetSprite();
    if (game == nullptr || playfield == nullptr || oldSprite == nullptr)
        return false;
    CGameSprite* newSprite = MakeBrickSpriteFromStyle(GetBrickStyleSheetLibrary(), styleIndex);
    CBrickBase* newBrick = newSprite != nullptr ? FirstBehaviourAs<CBrickBase>(newSprite) : nullptr;
    // Until the list takes it, the new sprite belongs to this function, so it is deleted here if
    // its first behaviour is no brick. Deleting null does nothing.
    if (newBrick == nullptr)
    {
        delete newSprite;
        return false;
    }
    newBrick->CopyFrom(*brick);
    // Set after the copy, so that style data brought over from the old brick does not have the
    // last word.
    newBrick->SetStyleSheetIfCompatible(styleIndex);
    newSprite->m_Position = oldSprite->m_Position;
    newSprite->m_DrawnPosition = oldSprite->m_DrawnPosition;
    playfield->m_pBricks->Replace(oldSprite, newSprite);
    game->DeferDelete(oldSprite);
    // The copied plug-ins reach their brick through GetOwner, so they must be pointed at the new
    // one before they run.
    newBrick->GetPlugIns().SetOwner(newBrick);
    return true;
}
