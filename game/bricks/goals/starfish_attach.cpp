/*
 * Places a starfish by walking the balls in play once and keeping the closest one that qualifies;
 * the plug-in is created only after a ball is found, so a failed search leaves nothing to free.
 * The hand-over tries this first and turns to the ship only when it fails.
 */
#include "game/bricks/goals/starfish_attach.h"

#include "game/bricks/goals/ball_plug_in_starfish.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/power_ups/power_up_targets.h"

bool AttachStarfishToNearestBall(const Vector2& point)
{
    if (GetPlayfield() == nullptr)
        return false;
    CBallAI* nearest = nullptr;
    // Compared with squared distances, so this start covers balls up to ten million units away.
    float nearestDistance = 1e14f;
    ForEachBallInPlay([&](CBallAI* ball) {
        // A ball lost earlier in this update is still listed until the list
        // reaps it; a starfish given to it would go with it.
        const CSprite* sprite = ball->GetSprite();
        if (sprite->IsDead() || ball->FindPlugIn(CBallPlugInStarFish::SGetClassInfo()) != nullptr)
            return;
        const Vector2 offset = Vector2Subtract(sprite->m_Position, point);
        // The square orders balls as the distance does, without a root: an offset of (3, 4) gives
        // 25.
        const float distance = Vector2Dot(offset, offset);
        if (distance < nearestDistance)
        {
            nearest = ball;
            nearestDistance = distance;
        }
    });
    if (nearest == nullptr)
        return false;
    CBallPlugInStarFish* starfish = new CBallPlugInStarFish;
    starfish->SetDefaults();
    nearest->AddPlugIn(starfish);
    return true;
}

void HandOverStarfish(const Vector2& point)
{
    if (AttachStarfishToNearestBall(point))
        return;
    CPlayfield* playfield = GetPlayfield();
    // Without a playfield or a ship nobody keeps the starfish and the call does nothing.
    CPlayerShipAI* ship = playfield != nullptr ? playfield->GetShipAI() : nullptr;
    if (ship != nullptr)
        ship->AddPendingStarfish();
}
