/*
 * Carries out the power-ups that act on the collector's ship or on the player's lives. Activate in
 * these classes calls the base first, so the common collection work happens even when there is no
 * ship to change. Simple ship changes go through WithShip, while the two accessory kinds share
 * MountOrUpgrade and differ only in the test that decides whether the mounted accessory counts as
 * the same kind. The accessory set in a power-up serves as a pattern: what goes on the ship is a
 * new object made from it.
 */
#include "game/playfield/power_ups/power_up_ship_kinds.h"

#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/playfield/ship/accessory_gun_ball_splitter.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/power_ups/power_up_targets.h"
#include "game/playfield/ship/ship_accessory.h"

VP_IMPLEMENT_CLASS(CPowerUpExtraBall, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpShrinkPaddle, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpExpandPaddle, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpNormalShip, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpBallCatcher, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpBigGun, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpAddAccessoryToShip, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpGunBallSplitter, CPowerUpBase, 0.0f)

namespace {

// Runs the action on the collector's ship behaviour, when there is one.
template <typename Action>
void WithShip(const PowerUpCollectContext& context, Action action)
{
    // The action runs at once, before WithShip returns, so a lambda may capture the context by
    // reference.
    if (CPlayerShipAI* ship = ShipBehaviourOf(context))
        action(ship);
}

// Upgrades the mounted accessory when the test says it is of the kind, else
// mounts a copy of the configured one.
template <typename SameKind>
void MountOrUpgrade(const PowerUpCollectContext& context, const CShipAccessory* configured, SameKind sameKind)
{
    CPlayerShipAI* ship = ShipBehaviourOf(context);
    // This check must stay ahead of sameKind: the test passed by CPowerUpAddAccessoryToShip reads
    // the configured accessory without checking it for null.
    if (configured == nullptr || ship == nullptr)
        return;
    CShipAccessory* mounted = ship->GetAccessory();
    // An empty mount goes straight to mounting. With a matching accessory the upgrade acts on the
    // one already mounted, and nothing is created or replaced.
    if (mounted != nullptr && sameKind(mounted))
    {
        mounted->Upgrade();
        return;
    }
    // The cast is unchecked and relies on CreateSameClass answering an object of the configured
    // accessory's own class.
    CShipAccessory* copy = static_cast<CShipAccessory*>(configured->CreateSameClass());
    ship->SetAccessory(copy);
    // The collector cannot be null here, since ShipBehaviourOf found a ship through it. The ship
    // already holds the accessory when it is attached.
    copy->AttachToShip(static_cast<CGameSprite*>(context.pCollector));
}

template <typename T>
ObjectPointerProperty* AccessoryProperty(const char* name, CPropertyMember<T*> member)
{
    // T sets which class info the property is given: the general accessory class for one kind, the
    // splitter gun for the other.
    ObjectPointerProperty* property =
        new ObjectPointerProperty(name, member, T::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
    // None is a valid setting, and MountOrUpgrade then returns without touching the ship.
    property->SetAllowNone(true);
    return property;
}

} // namespace

void CPowerUpExtraBall::RegisterProperties(CClassInfo*)
{
}

CPowerUpExtraBall::CPowerUpExtraBall()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpExtraBall::~CPowerUpExtraBall()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpExtraBall::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    // The life goes to the playfield and not to a ship, so this works without a collector too.
    GetPlayfield()->AddLife();
}

void CPowerUpShrinkPaddle::RegisterProperties(CClassInfo*)
{
}

CPowerUpShrinkPaddle::CPowerUpShrinkPaddle()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpShrinkPaddle::~CPowerUpShrinkPaddle()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpShrinkPaddle::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    WithShip(context, [](CPlayerShipAI* ship) { ship->ShrinkShield(); });
}

void CPowerUpExpandPaddle::RegisterProperties(CClassInfo*)
{
}

CPowerUpExpandPaddle::CPowerUpExpandPaddle()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpExpandPaddle::~CPowerUpExpandPaddle()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpExpandPaddle::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    WithShip(context, [](CPlayerShipAI* ship) { ship->GrowShield(); });
}

void CPowerUpNormalShip::RegisterProperties(CClassInfo*)
{
}

CPowerUpNormalShip::CPowerUpNormalShip()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpNormalShip::~CPowerUpNormalShip()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpNormalShip::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    // Unlike the shield and catch kinds, this one leaves the ship alone once the round is cleared,
    // so a held ball is not launched then.
    if (IsRoundCleared())
        return;
    WithShip(context, [&context](CPlayerShipAI* ship) {
        // The ball is let go before the reset, while the ship is still in the state that holds it.
        ship->ReleaseBall(context.pCollector);
        ship->Reset(context.pCollector, true);
    });
}

void CPowerUpBallCatcher::RegisterProperties(CClassInfo*)
{
}

CPowerUpBallCatcher::CPowerUpBallCatcher()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpBallCatcher::~CPowerUpBallCatcher()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpBallCatcher::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    WithShip(context, [](CPlayerShipAI* ship) { ship->EnableCatch(); });
}

void CPowerUpBigGun::RegisterProperties(CClassInfo*)
{
}

// With no Activate of its own, this kind runs just the base version when collected.
CPowerUpBigGun::CPowerUpBigGun()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpBigGun::~CPowerUpBigGun()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpAddAccessoryToShip::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(AccessoryProperty("Ship Accessory", VP_MEMBER(m_pShipAccessory)));
}

CPowerUpAddAccessoryToShip::CPowerUpAddAccessoryToShip()
{
    ConstructProperties(SGetClassInfo());
    // No member is assigned in the constructor itself; the accessory pointer gets its first value
    // from the property set-up, so these calls must come before it is read.
    SetDefaults();
}

CPowerUpAddAccessoryToShip::~CPowerUpAddAccessoryToShip()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpAddAccessoryToShip::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    // Exactly the same class: a derived accessory is another weapon.
    MountOrUpgrade(context, m_pShipAccessory, [this](const CShipAccessory* mounted) {
        // Comparing class infos for equality means that a mounted accessory of a derived class
        // fails the test and is replaced by a new one.
        return mounted->GetClassInfo() == m_pShipAccessory->GetClassInfo();
    });
}

void CPowerUpGunBallSplitter::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(AccessoryProperty("Ball Splitter Gun", VP_MEMBER(m_pBallSplitterGun)));
}

CPowerUpGunBallSplitter::CPowerUpGunBallSplitter()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpGunBallSplitter::~CPowerUpGunBallSplitter()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpGunBallSplitter::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    MountOrUpgrade(context, m_pBallSplitterGun, [](const CShipAccessory* mounted) {
        return mounted->IsKindOf(CAccessoryGunBallSplitter::SGetClassInfo());
    });
}
