/*
 * Hands out bomb plug-ins and tells the ship to start charging them. Activate gives the feedback,
 * then a plug-in copy to the balls, then passes the ship the library index of the "Bomb Ball"
 * item. ArmBall is the later step: it finds the plug-in on a given ball and arms it.
 * FindBombBallItem checks the kind of the named item, so an index of 0 or more can be relied on to
 * be a CPowerUpBombBall.
 */
#include "game/playfield/power_ups/power_up_bomb_ball.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/power_ups/power_up_ball_kinds.h"
#include "game/playfield/power_ups/power_up_targets.h"

VP_IMPLEMENT_CLASS(CPowerUpBombBall, CPowerUpBase, 0.0f)

void CPowerUpBombBall::RegisterProperties(CClassInfo* classInfo)
{
    ObjectPointerProperty* plugIn = new ObjectPointerProperty(
        "Ball Plug-In", VP_MEMBER(m_pBallPlugIn), CBallPlugInBombBall::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
    // Lets an item be saved without a plug-in. Activate needs no check for that, since
    // AddPlugInCopyToEveryBall accepts null.
    plugIn->SetAllowNone(true);
    classInfo->AddProperty(plugIn);
    classInfo->AddProperty(new LibraryItemProperty("Charger Overlay For Ship", VP_MEMBER(m_ChargerOverlayForShip),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new PointProperty("Ship Overlay Position", VP_MEMBER(m_ShipOverlayPosition), EDITOR_EDITABLE, 0, 0, nullptr));
    classInfo->AddProperty(
        new ColorProperty("Charging Effect Color", VP_MEMBER(m_ChargingEffectColor), EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new UnsignedIntProperty("Charging Effect Lines", "lines", VP_MEMBER(m_ChargingEffectLines),
                                                   EDITOR_EDITABLE, 4, nullptr, 0, 0));
    classInfo->AddProperty(new FloatProperty("Charging Effect Length", "pixels", VP_MEMBER(m_ChargingEffectLength),
                                             EDITOR_EDITABLE, 100.0f, nullptr, 0.0f, 0.0f, 1.0f));
}

CPowerUpBombBall::CPowerUpBombBall()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpBombBall::~CPowerUpBombBall()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpBombBall::Activate(const PowerUpCollectContext& context)
{
    // Comes before the round check, so a capsule caught after the round is cleared still gives its
    // score, sound and text, but no longer changes the balls or the ship.
    CPowerUpBase::Activate(context);
    if (IsRoundCleared())
        return;
    AddPlugInCopyToEveryBall(m_pBallPlugIn);
    // A collector without a ship behaviour gets no charge, though the balls keep their plug-ins.
    // The index passed on is -1 when there is no usable "Bomb Ball" item.
    if (CPlayerShipAI* ship = ShipBehaviourOf(context))
        ship->SetBombCharge(FindBombBallItem());
}

CBallPlugInBombBall* CPowerUpBombBall::ArmBall(CBallAI* ball)
{
    // The cast relies on FindPlugIn being asked for this very class. The ball itself must not be
    // null.
    CBallPlugInBombBall* bomb =
        static_cast<CBallPlugInBombBall*>(ball->FindPlugIn(CBallPlugInBombBall::SGetClassInfo()));
    if (bomb != nullptr)
        bomb->Arm();
    // Null tells the caller that the ball carries no bomb plug-in and nothing was armed.
    return bomb;
}

int32_t FindBombBallItem()
{
    CResourceLibrary<CPowerUpBase>& library = GetPowerUpLibrary();
    const int32_t index = library.Find("Bomb Ball", -1);
    // Has to come before the cast to unsigned below, which would turn -1 into 4294967295.
    if (index < 0)
        return -1;
    // The ship reads the charger's look from this item: another kind of
    // item under the name has none to give.
    const CPowerUpBase* item = library.GetItemObject(static_cast<uint32_t>(index));
    return item != nullptr && item->IsKindOf(CPowerUpBombBall::SGetClassInfo()) ? index : -1;
}
