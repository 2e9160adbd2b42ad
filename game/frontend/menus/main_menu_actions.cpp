/*
 * Carries out what the main menu asks of the round running behind it: launching a ball from a
 * teleporter exit and giving a power-up to the ship. Both functions look up the playfield on each
 * call and do nothing when something they need is absent.
 */
#include "game/frontend/menus/main_menu_actions.h"

#include <cmath>

#include "game/bricks/spawning_kinds/brick_teleporter.h"
#include "game/frontend/menus/main_menu_options.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"

void LaunchBallAtPoint(CPoint point)
{
    CPlayfield* playfield = GetPlayfield();
    CGameSprite* exit = CBrickTeleporter::PickAnyExit();
    if (playfield == nullptr || exit == nullptr)
        return;
    // Makes room before the new ball is added: with 8 in play, the one at the head of the list
    // goes first.
    if (playfield->m_pBallsInPlay->Count() >= kMainMenuMostBalls)
        playfield->m_pBallsInPlay->GetHead()->Kill();
    const Vector2 from = exit->m_Position;
    CBallAI* ball = playfield->AddBall();
    auto* sprite = static_cast<CGameSprite*>(ball->GetSprite());
    sprite->SetPosition(from);
    // Makes the previous position equal the exit too, so the ball does not seem to have travelled
    // there.
    sprite->StorePreviousPosition();
    ball->SetBaseSpeed(kMainMenuBallSpeed);
    const float dx = static_cast<float>(point.x) - from.x;
    const float dy = static_cast<float>(point.y) - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // From (100, 100) toward (130, 140) the distance is 50, so the velocity is (0.6, 0.8) times
    // the speed, about (3.25, 4.33). A point exactly on the exit gives no direction; zero avoids
    // dividing by it.
    sprite->m_Velocity = length > 0.0f ? Vector2{dx / length * kMainMenuBallSpeed, dy / length * kMainMenuBallSpeed}
                                       : Vector2{0.0f, 0.0f};
    if (CBrickTeleporter* teleporter = FirstBehaviourAs<CBrickTeleporter>(exit))
        teleporter->ShowActivated();
}

void RunMainMenuPowerup(const CMainMenuPowerupButton& button)
{
    CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr || button.m_PowerUp < 0 || playfield->m_pShip->GetHead() == nullptr)
        return;
    if (CPowerUpBase* powerUp = GetPowerUpLibrary().GetItemObject(static_cast<uint32_t>(button.m_PowerUp)))
        powerUp->CollectByShip(playfield->GetShipSprite());
}
