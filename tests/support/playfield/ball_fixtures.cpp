/*
 * Puts balls and ships into a playfield and steps a ball's behaviour by hand. Sprites are
 * positioned before a behaviour is attached and appended to the playfield's lists last.
 * AddTestShip reads the controls of ScopedPlayfieldHooks, so these must be set up first.
 */
#include "tests/support/playfield/ball_fixtures.h"

#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/game_sprite.h"

CBallAI* AddTestBall(CPlayfield& playfield, const Vector2& at, const Vector2& velocity, bool small)
{
    CGameSprite* sprite = new CGameSprite;
    sprite->SetPosition(at);
    // Makes the previous position equal to the current one, so the new ball has no movement behind
    // it.
    sprite->StorePreviousPosition();
    sprite->m_Velocity = velocity;
    CBallAI* ball = new CBallAI;
    ball->Launch(sprite, nullptr, small);
    playfield.m_pBallsInPlay->Append(sprite);
    return ball;
}

namespace {

// "Ship" of the playfield's test pictures.
const int32_t kShipArt = 1;

} // namespace

CPlayerShipAI* AddTestShip(CPlayfield& playfield, const Vector2& at)
{
    CGameSprite* sprite = new CGameSprite;
    sprite->SetPosition(at);
    CPlayerShipAI* ship = new CPlayerShipAI(sprite, ScopedPlayfieldHooks::s_pControls.get(), kShipArt);
    sprite->AddAI(ship);
    playfield.m_pShip->Append(sprite);
    return ship;
}

void RunBallStep(CBallAI* ball)
{
    CGameSprite* sprite = static_cast<CGameSprite*>(ball->GetSprite());
    // The order matters: Update then sees a step that starts where the sprite stands now.
    sprite->StorePreviousPosition();
    ball->Update(sprite, 0);
}

const char* const kBallBurstGenerators[7] = {"Ball Hit Wall",  "Ball Hit Wall Small",  "Ball Hit Ship", "Ball Hit Ship Small",
                                             "Ball Hit Brick", "Ball Hit Brick Small", "Ship Thruster"};

CParticleGeneratorInfo* MakePicturelessBurst()
{
    CParticleGeneratorInfo* generator = new CParticleGeneratorInfo;
    generator->SetDefaults();
    // No particle type is added, which is what leaves the burst without a picture.
    generator->m_Particles = 1;
    return generator;
}

void AddBallParticleGenerators()
{
    // Makes a new object for each name, so no two list items share one.
    for (const char* name : kBallBurstGenerators)
        GetParticleGeneratorList().AddItemWithObject(MakePicturelessBurst(), name);
}
