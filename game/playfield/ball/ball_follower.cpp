#include "game/playfield/ball/ball_follower.h"

#include <algorithm>
#include <cmath>

#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/sprite.h"

namespace {

// The ship's travel under the pointer: the pointer's share of 800 pixels
// places the ship between x 35 and x 602. The follower aims at the ship's
// position, so it undoes that mapping.
constexpr float kPointerWidth = 800.0f;
constexpr float kShipLeftmostX = 35.0f;
constexpr float kShipTravel = 567.0f;

int32_t PointerXForShipAt(float shipX)
{
    const float share = std::clamp((shipX - kShipLeftmostX) / kShipTravel, 0.0f, 1.0f);
    return static_cast<int32_t>(std::lround(share * kPointerWidth));
}

} // namespace

CBallFollower::Aim CBallFollower::Next(const CPlayfield& playfield)
{
    Aim aim;
    const CPlayerShipAI* ship = playfield.GetShipAI();
    // A held ball rides with the ship: following it would walk the ship away.
    const CSprite* held = ship != nullptr ? ship->GetHeldBall() : nullptr;
    const CSprite* lowest = nullptr;
    for (const CSprite* ball = playfield.m_pBallsInPlay->GetHead(); ball != nullptr; ball = ball->GetNext())
    {
        if (ball != held && (lowest == nullptr || ball->m_Position.y > lowest->m_Position.y))
            lowest = ball;
    }
    if (lowest != nullptr)
    {
        aim.follows = true;
        aim.pointerX = PointerXForShipAt(lowest->m_Position.x);
    }
    aim.shoot = held != nullptr && !m_ShotLastStep;
    m_ShotLastStep = aim.shoot;
    return aim;
}
