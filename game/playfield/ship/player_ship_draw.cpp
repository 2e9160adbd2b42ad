// The ship's electricity: the catching field, the bomb charger, the arcs
// from the hull to the shield's ends, and the two looping sounds the field
// makes. The field's ends lie 16 pixels above the shield, at the half-width
// of its size.

#include "engine/app/sound/sound.h"
#include "engine/core/color/color.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ball/ball_plug_in.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/power_ups/power_up_bomb_ball.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/ship/ship_lightning.h"

namespace {

// Pixels, taken off y because y grows downward: the field's ends sit this far over the shield
// part's own position.
const float FIELD_ABOVE_SHIELD = 16.0f;
// 90 times 90, compared with a squared distance so that no square root is needed. A ball exactly
// 90 pixels from the ship is not near.
const float NEAR_BALL_DISTANCE_SQUARED = 8100.0f;
const int32_t BALL_ARC_BOLTS = 2;
const int32_t FIELD_ARC_BOLTS = 4;
const int32_t SHIELD_ARC_BOLTS = 1;
const float HULL_ARC_SIDE = 12.0f;
const float HULL_ARC_ABOVE = 10.0f;

CColor ElectricityColour()
{
    CColor colour;
    colour.SetRGBA(140, 140, 255, 255);
    return colour;
}

} // namespace

void CPlayerShipAI::StartSound(CSound* sound)
{
    // The field asks for its sound on every frame it is drawn, so a sound already playing must be
    // left alone; otherwise it would be started again each frame. A missing sound is passed over.
    if (sound != nullptr && !sound->IsPlaying())
        sound->PlayBuffer(0);
}

void CPlayerShipAI::StopSound(CSound* sound)
{
    if (sound != nullptr && sound->IsPlaying())
        sound->StopBuffer();
}

void CPlayerShipAI::AfterDraw(CSprite*, CFrameInterface* frame)
{
    DrawCatchingField(frame);
    DrawBombCharger(frame);
    const CColor colour = ElectricityColour();
    // Part 1's offset is relative to the ship and is read anew each frame, so the arcs follow the
    // shield as it lags and dips.
    const Vector2 shield = m_pShip->GetPart(1)->GetOffset();
    const Vector2 ship = m_pShip->m_Position;
    // With the ship at x 400, a shield offset of 5 and a half-width of 30, the left arc runs from
    // 388 to 375 and the right one from 412 to 435.
    for (float side : {-1.0f, 1.0f})
        DrawLightning(frame, Vector2{ship.x + HULL_ARC_SIDE * side, ship.y - HULL_ARC_ABOVE},
                      Vector2{ship.x + shield.x + side * ShieldHalfWidth(), ship.y + shield.y - FIELD_ABOVE_SHIELD},
                      colour, SHIELD_ARC_BOLTS);
}

// The charger's look comes from the "Bomb Ball" item the charge names.
void CPlayerShipAI::DrawBombCharger(CFrameInterface* frame)
{
    // A negative index means no charge. It has to be turned away before the cast to unsigned
    // below, which would make -1 a huge index.
    if (m_BombCharge < 0)
        return;
    const CPowerUpBombBall* charger =
        dynamic_cast<CPowerUpBombBall*>(GetPowerUpLibrary().GetItemObject(static_cast<uint32_t>(m_BombCharge)));
    if (charger == nullptr)
        return;
    const Vector2 shield = m_pShip->GetPart(1)->GetOffset();
    const Vector2 at{m_pShip->m_Position.x + static_cast<float>(charger->m_ShipOverlayPosition.x) + shield.x,
                     m_pShip->m_Position.y + static_cast<float>(charger->m_ShipOverlayPosition.y) + shield.y};
    DrawSequenceOverlay(frame, charger->m_ChargerOverlayForShip, static_cast<int32_t>(at.x),
                        static_cast<int32_t>(at.y));
    // The length is squared once here to match DistanceSquared in the loop: a length of 100 gives
    // 10000.
    const float reach = charger->m_ChargingEffectLength * charger->m_ChargingEffectLength;
    for (CSprite* sprite = GetPlayfield()->m_pBallsInPlay->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        const CBallAI* ball = FirstBehaviourAs<CBallAI>(sprite);
        const CBallPlugIn* bomb = ball != nullptr ? ball->FindPlugIn(CBallPlugInBombBall::SGetClassInfo()) : nullptr;
        // Only a bomb ball that is not yet armed draws charging arcs, and only strictly inside the
        // reach. The cast relies on the lookup by class just above it.
        if (bomb == nullptr || static_cast<const CBallPlugInBombBall*>(bomb)->IsArmed() ||
            !(sprite->DistanceSquared(m_pShip) < reach))
            continue;
        DrawLightning(frame, at, sprite->m_Position, charger->m_ChargingEffectColor,
                      static_cast<int32_t>(charger->m_ChargingEffectLines));
    }
}

void CPlayerShipAI::DrawCatchingField(CFrameInterface* frame)
{
    // Both sounds are stopped here and not where catching is switched off, so this must still run
    // on the frames after catching ends.
    if (!m_Catching)
    {
        StopSound(m_pCanCatchSound);
        StopSound(m_pHoldSound);
        return;
    }
    const CColor colour = ElectricityColour();
    const Vector2 shield = m_pShip->GetPart(1)->GetOffset();
    const float y = m_pShip->m_Position.y + shield.y - FIELD_ABOVE_SHIELD;
    const float centre = m_pShip->m_Position.x + shield.x;
    const Vector2 left{centre - ShieldHalfWidth(), y};
    const Vector2 right{centre + ShieldHalfWidth(), y};
    bool anyNear = false;
    for (CSprite* ball = GetPlayfield()->m_pBallsInPlay->GetHead(); ball != nullptr; ball = ball->GetNext())
    {
        if (!(ball->DistanceSquared(m_pShip) < NEAR_BALL_DISTANCE_SQUARED))
            continue;
        anyNear = true;
        DrawLightning(frame, left, ball->m_Position, colour, BALL_ARC_BOLTS);
        DrawLightning(frame, right, ball->m_Position, colour, BALL_ARC_BOLTS);
    }
    // One near ball is enough to swap the sounds and to leave out the arc between the two ends;
    // the arcs then run from both ends to the near balls instead.
    if (anyNear)
    {
        StopSound(m_pCanCatchSound);
        StartSound(m_pHoldSound);
        return;
    }
    StartSound(m_pCanCatchSound);
    StopSound(m_pHoldSound);
    DrawLightning(frame, right, left, colour, FIELD_ARC_BOLTS);
}
