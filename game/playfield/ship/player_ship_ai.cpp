/*
 * Drives the player's ship: it turns the joystick or mouse position straight into a place on the
 * field, animates the body, shield and thrusters, and catches, holds and launches balls. Each step
 * Update moves the ship first, then handles Shoot, then eases the shield and tilt back to rest,
 * and finally runs the accessory and the next behaviour in the chain. The shield part's offset is
 * shared state: movement drags it sideways, ball hits push it down, and a held ball is placed
 * relative to it. A ship without controls just sways.
 */
#include "game/playfield/ship/player_ship_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/app/input/joystick.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/pointer_to_be_nulled_array.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/bricks/goals/starfish_attach.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/named_sequence.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/ship/player_controls.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/power_ups/power_up_bomb_ball.h"
#include "game/playfield/ship/ship_accessory.h"
#include "game/playfield/sprites/sprite_sound.h"

namespace {

// These are positions in the sprite's part list, so they must match the order of the AddPart calls
// in the constructor. The gun parts follow, numbered by CShipAccessory.
enum EShipPart
{
    PART_BODY = 0,
    PART_SHIELD = 1,
    PART_LEFT_THRUSTER = 2,
    PART_RIGHT_THRUSTER = 3,
};

// Both tables are indexed by m_ShieldSize and must stay the same length and in the same order.
const char* const SHIELD_IMAGES[] = {"RS Small Shield", "RS Small Shield 2", "RS Normal Shield", "RS Long Shield",
                                     "RS Biggest Shield"};
const float SHIELD_HALF_WIDTHS[] = {13.0f, 20.0f, 16.0f, 21.0f, 33.0f};
const int32_t NORMAL_SHIELD = 2;

// Without a screen (a test) the mouse moves over the field's width.
const int32_t FIELD_WIDTH = 800;
const float LEFTMOST_X = 35.0f;
// The ship's x runs from 35 to 35 + 567 = 602.
const float TRAVEL = 567.0f;
// Tilt runs from 0 (full left) to 1 (full right), with 0.5 level. A moving step adds 0.0583 and
// the same step's settling takes 0.0083 back, so full tilt takes about ten steps and levelling out
// again about sixty.
const float TILT_PER_MOVE = 0.058333334f;
const float TILT_SETTLE = 0.008333334f;
const float LEVEL_TILT = 0.5f;
const float SHIELD_LAG_KEPT = 0.6f;
// A sixth of a pixel per step: a normal ball's dip of 3.5 is gone after 21 steps, the deepest of
// 10 after 60.
const float DIP_RECOVERY = 0.16666667f;
const float DIP_NORMAL_BALL = 3.5f;
const float DIP_SMALL_BALL = 1.5f;
const float DEEPEST_DIP = 10.0f;
// 1/240 of a cycle, so one full sway lasts 240 steps.
const float SWAY_PER_STEP = 0.004166667f;
const float TWO_PI = 6.2831855f;
const float PI = 3.1415927f;
const float THRUSTER_SPREAD = 0.060000002f;
const float THRUSTER_SIDE = 17.0f;
const float THRUSTER_BELOW = 23.0f;
const float THRUSTER_SIZE_B = 3.0f;
const int32_t HELD_WOBBLE = 5;
const float SERVED_OFFSET_X = 20.0f;
const float SERVED_OFFSET_Y = -23.0f;
// A caught ball is lifted pixel by pixel until it no longer touches the
// ship; no ship picture is this tall.
const int32_t MOST_LIFT_PIXELS = 1000;

// Shared by every ship, as the preview and the game ship never run at once.
float s_SwayPhase = 0.0f;
// Kept apart from m_LastX, which FollowControls has already overwritten with the new position by
// the time AnimateShield needs the distance moved.
bool s_HasPreviousShipX = false;
float s_PreviousShipX = 0.0f;

CSound* CreateLoopingInstance(int32_t index)
{
    CSound* sound = GetSoundList().CreateInstance(index);
    if (sound != nullptr)
        sound->SetLooping(true);
    return sound;
}

} // namespace

CPlayerShipAI::CPlayerShipAI(CSprite* sprite, CPlayerControls* controls, int32_t shipArt)
    : m_Reversed(false)
    , m_pShip(static_cast<CGameSprite*>(sprite))
    , m_pControls(controls)
    , m_LastX(-1.0f)
    , m_ShieldSize(NORMAL_SHIELD)
    , m_Tilt(LEVEL_TILT)
    , m_Catching(false)
    , m_BombCharge(-1)
    , m_pHeldBall(nullptr)
    , m_HeldOffsetX(0.0f)
    , m_HeldOffsetY(0.0f)
    , m_pAccessory(nullptr)
    , m_PendingStarfish(0)
    , m_CanCatchSoundIndex(GetSoundList().FindOrFail("Electric/Can Catch.wav", 0))
    , m_HoldSoundIndex(GetSoundList().FindOrFail("Electric/Hold.wav", 0))
    , m_pCanCatchSound(CreateLoopingInstance(m_CanCatchSoundIndex))
    , m_pHoldSound(CreateLoopingInstance(m_HoldSoundIndex))
{
    m_pShip->m_Flags &= ~SPRITE_NO_INTEGRATION;
    CSequenceList& sequences = GetSequenceList();
    // The order of these calls fixes the part numbers used everywhere else in the class; a new
    // part can only go at the end without renumbering.
    m_pShip->AddPart(sequences.GetItemObject(static_cast<uint32_t>(shipArt)));
    m_pShip->AddPart(NamedSequenceOrFail(SHIELD_IMAGES[NORMAL_SHIELD]));
    m_pShip->AddPart(NamedSequenceOrFail("Player Parts/Thrust Left"));
    m_pShip->AddPart(NamedSequenceOrFail("Player Parts/Thrust Right"));
    m_pShip->AddPart(NamedSequenceOrFail("RS Small Guns Recoil Left"));
    m_pShip->AddPart(NamedSequenceOrFail("RS Small Guns Recoil Left"));
    m_pShip->AddPart(NamedSequenceOrFail("RS Small Guns"));
    // Thrusters and guns start hidden. FollowControls shows a thruster when the ship moves.
    for (int32_t part = PART_LEFT_THRUSTER; part <= CShipAccessory::TOP_GUN_PART; part++)
        m_pShip->GetPart(part)->m_Flags = 0;
    m_pShip->GetPart(PART_LEFT_THRUSTER)->SetOffset(3.0f, 12.0f);
    m_pShip->GetPart(PART_RIGHT_THRUSTER)->SetOffset(-3.0f, 12.0f);
}

CPlayerShipAI::~CPlayerShipAI()
{
    // Takes the address of m_pHeldBall off the ball's list. Otherwise a ball outliving the ship
    // would later write null into freed memory.
    SetHeldBall(nullptr);
    // The sprite is being destroyed: its gun parts are no longer there to
    // hide.
    delete m_pAccessory;
    CSoundList& list = GetSoundList();
    for (auto [sound, index] : {std::pair{m_pCanCatchSound, m_CanCatchSoundIndex}, {m_pHoldSound, m_HoldSoundIndex}})
        if (sound != nullptr)
        {
            GetSoundManager().DeleteSound(sound);
            list.ReleaseInstance(index);
        }
}

// Null when there is no playfield, so callers have to check.
CPlayerShipAI* GetPlayerShipAI()
{
    CPlayfield* playfield = GetPlayfield();
    return playfield != nullptr ? playfield->GetShipAI() : nullptr;
}

void CPlayerShipAI::SetShipArt(int32_t sequenceIndex)
{
    m_pShip->GetPart(PART_BODY)->SetSequence(GetSequenceList().GetItemObject(static_cast<uint32_t>(sequenceIndex)));
}

void CPlayerShipAI::Update(CSprite* sprite, int32_t argument)
{
    if (!sprite->IsActive())
        return;
    // The position is set directly from the controls, so any velocity left on the sprite would
    // move it a second time.
    sprite->m_Velocity = Vector2{0.0f, 0.0f};
    if (m_pControls != nullptr)
    {
        FollowControls(sprite);
        // While the playfield's resume guard is above zero a press of Shoot does nothing, though
        // the ship still follows the controls.
        if (m_pControls->IsActionDown(CPlayerControls::ACTION_SHOOT) && !(GetPlayfield()->m_ResumeGuard > 0.0f))
            Fire(sprite);
    }
    AnimateShield(sprite);
    // At most one starfish is attached per step, and the count drops only on success, so one that
    // finds no ball is tried again next step.
    if (m_PendingStarfish > 0 && AttachStarfishToNearestBall(sprite->m_Position))
        m_PendingStarfish--;
    // The same value AnimateShield gives the body as progress, which keeps the accessory tilted
    // with the ship.
    if (m_pAccessory != nullptr)
        m_pAccessory->Update(1.0f - m_Tilt);
    if (CSpriteAI* next = GetNext())
        next->Update(sprite, argument);
}

// Control is absolute: the stick or mouse position names a place, not a speed. Everything later in
// the step works from the move made here.
void CPlayerShipAI::FollowControls(CSprite* sprite)
{
    float share = 0.0f;
    if (CJoystick* joystick = m_pControls->GetJoystick())
    {
        joystick->SetAxisDeadZones(0.0f, 0.0f);
        // The axis runs from -1 to 1 and becomes 0 to 1, so a centred stick gives 0.5, the middle
        // of the travel.
        share = (joystick->GetX() + 1.0f) / 2.0f;
    }
    else
    {
        CScreenFrame* screen = GetScreenFrame();
        const int32_t width = screen != nullptr && screen->GetWidth() > 0 ? screen->GetWidth() : FIELD_WIDTH;
        share = static_cast<float>(GetMouseState().GetPosition().x) / static_cast<float>(width);
    }
    if (m_Reversed)
        share = 1.0f - share;
    // Rounded to whole pixels: a share of 0.25 gives 141.75, rounded to 142, plus 35 is 177.
    const float x = std::nearbyint(share * TRAVEL) + LEFTMOST_X;
    sprite->SetPosition(Vector2{x, sprite->m_Position.y});
    // -1 marks a ship that has not been placed yet. Taking x itself makes the first move zero, so
    // a new or reset ship does not tilt, drag its shield or light a thruster.
    if (m_LastX == -1.0f)
        m_LastX = x;
    CSpritePart* shield = m_pShip->GetPart(PART_SHIELD);
    // Shifting the offset against the move leaves the shield where it was on screen. AnimateShield
    // then keeps 60% of the lag: a move of 10 to the right gives -10, then -6, and -3.6 a step
    // later if the ship stops.
    shield->SetOffset(shield->GetOffset().x - (x - m_LastX), shield->GetOffset().y);
    // The thruster on the side away from the movement lights: going left shows the right one. No
    // move shows none.
    const int32_t thruster = x < m_LastX ? PART_RIGHT_THRUSTER : x > m_LastX ? PART_LEFT_THRUSTER : -1;
    if (thruster != -1)
    {
        CSpritePart* part = m_pShip->GetPart(thruster);
        // Animation and sound start only if the thruster is not already showing; a steady move
        // would otherwise restart both on each step.
        if ((part->m_Flags & PART_VISIBLE) == 0)
        {
            part->m_Flags |= PART_VISIBLE;
            part->SetProgress(0.0);
            PlaySpriteSound("Thrust.wav");
        }
        m_Tilt = thruster == PART_RIGHT_THRUSTER ? std::max(m_Tilt - TILT_PER_MOVE, 0.0f)
                                                 : std::min(m_Tilt + TILT_PER_MOVE, 1.0f);
    }
    m_LastX = x;
    // Must come after the ship and the shield offset have changed, as the ball is placed from
    // both.
    PlaceHeldBall();
}

void CPlayerShipAI::PlaceHeldBall()
{
    if (m_pHeldBall == nullptr)
        return;
    const Vector2 shield = m_pShip->GetPart(PART_SHIELD)->GetOffset();
    const Vector2 at{m_pShip->m_Position.x + m_HeldOffsetX + shield.x, m_pShip->m_Position.y + m_HeldOffsetY + shield.y};
    m_pHeldBall->SetPosition(at);
    // Only the ball's previous position is shaken sideways, by up to 5 pixels; its real position
    // stays fixed to the shield.
    const int32_t wobble = GameRandom().Between(-HELD_WOBBLE, HELD_WOBBLE);
    m_pHeldBall->SetPreviousPosition(Vector2{at.x + static_cast<float>(wobble), at.y});
}

// A held ball is only let go; otherwise armed bomb balls go off, and the
// accessory fires only when none did.
void CPlayerShipAI::Fire(CSprite* sprite)
{
    if (m_pHeldBall != nullptr)
    {
        ReleaseBall(sprite);
        return;
    }
    bool detonated = false;
    // The loop does not stop at the first success, so one press sets off all armed bomb balls
    // together.
    for (CSprite* ballSprite = GetPlayfield()->m_pBallsInPlay->GetHead(); ballSprite != nullptr;
         ballSprite = ballSprite->GetNext())
    {
        CBallAI* ball = dynamic_cast<CBallAI*>(ballSprite->GetAI());
        CBallPlugIn* bomb = ball != nullptr ? ball->FindPlugIn(CBallPlugInBombBall::SGetClassInfo()) : nullptr;
        if (bomb != nullptr && static_cast<CBallPlugInBombBall*>(bomb)->Detonate())
            detonated = true;
    }
    if (!detonated && m_pAccessory != nullptr)
        m_pAccessory->Fire();
}

void CPlayerShipAI::AnimateShield(CSprite* sprite)
{
    CSpritePart* body = m_pShip->GetPart(PART_BODY);
    if (m_pControls == nullptr)
    {
        // Without controls the phase drives a sine, mapped from -1..1 to a progress of 0..1, and
        // nothing else on the ship is animated.
        s_SwayPhase += SWAY_PER_STEP;
        body->SetProgress((std::sin(TWO_PI * s_SwayPhase) + 1.0f) / 2.0f);
        return;
    }
    CSpritePart* shield = m_pShip->GetPart(PART_SHIELD);
    float dip = shield->GetOffset().y;
    // Stops at exactly 0 instead of overshooting above the rest position.
    dip = dip > DIP_RECOVERY ? dip - DIP_RECOVERY : 0.0f;
    shield->SetOffset(shield->GetOffset().x * SHIELD_LAG_KEPT, dip);
    // Eases toward level from either side; the min and max keep it from passing 0.5 and trembling
    // around it.
    m_Tilt = m_Tilt < LEVEL_TILT ? std::min(m_Tilt + TILT_SETTLE, LEVEL_TILT) : std::max(m_Tilt - TILT_SETTLE, LEVEL_TILT);

    const float x = sprite->m_Position.x;
    if (!s_HasPreviousShipX)
    {
        s_PreviousShipX = x;
        s_HasPreviousShipX = true;
    }
    // Moving right makes f the distance and g zero, moving left the reverse. A move of 8 to the
    // right gives the left thruster a count factor of 1 + 3 * 0.06 * 8 = 2.44 and shifts its
    // sparks by 4, half the move. Both thrusters are called each step, so one still showing plays
    // to its end after the ship stops or turns.
    const float dx = x - s_PreviousShipX;
    const float f = std::max(dx, 0.0f);
    BurstFromThruster(PART_LEFT_THRUSTER, x - THRUSTER_SIDE + f / 2.0f, f, 1.0f + 3.0f * THRUSTER_SPREAD * f, PI);
    const float g = std::min(dx, 0.0f);
    BurstFromThruster(PART_RIGHT_THRUSTER, x + THRUSTER_SIDE + g / 2.0f, -g, 1.0f - 3.0f * THRUSTER_SPREAD * g, 0.0f);
    body->SetProgress(1.0f - m_Tilt);
    // Set anew each step, which is how a change of m_ShieldSize reaches the screen.
    shield->SetSequence(NamedSequenceOrFail(SHIELD_IMAGES[m_ShieldSize]));
    shield->AdvanceLooping();
    s_PreviousShipX = x;
}

// A thruster shows while it plays once; the faster the ship moves its way,
// the more and the wider its sparks.
// -1 without any generator.
static int32_t ThrusterGeneratorIndex()
{
    ParticleGeneratorList& generators = GetParticleGeneratorList();
    if (generators.GetCount() == 0)
        return -1;
    return generators.FindOrFail("Ship Thruster", 0);
}

void CPlayerShipAI::BurstFromThruster(int32_t partIndex, float x, float sizeA, float countFactor, float direction)
{
    CSpritePart* part = m_pShip->GetPart(partIndex);
    if ((part->m_Flags & PART_VISIBLE) == 0)
        return;
    // The part is hidden once its sequence has ended, but this last step still throws sparks.
    if (part->AdvanceOnce())
        part->m_Flags &= ~PART_VISIBLE;
    const int32_t index = ThrusterGeneratorIndex();
    if (index < 0)
        return;
    CParticleGeneratorInfo* generator = GetParticleGeneratorList().Get(static_cast<uint32_t>(index));
    // The generator is shared, so its count is changed just for this burst and put back below.
    // With 20 particles and a factor of 2.44 the burst has 49; without the restore the next step
    // would multiply 49 again.
    const uint32_t count = generator->m_Particles;
    generator->m_Particles = static_cast<uint32_t>(std::max(0.0f, std::nearbyint(static_cast<float>(count) * countFactor)));
    CPlayfield* playfield = GetPlayfield();
    playfield->SpawnSparksInList(Vector2{x, m_pShip->m_Position.y + THRUSTER_BELOW}, sizeA, THRUSTER_SIZE_B, direction,
                                 index, playfield->m_pBackEffects);
    generator->m_Particles = count;
}

void CPlayerShipAI::LoadThrusterGenerator()
{
    // Ahead of need, only what is there: a missing thruster is reported when
    // a moving ship first shows it, as it always was.
    const int32_t index = GetParticleGeneratorList().Find("Ship Thruster", -1);
    if (index >= 0)
        GetParticleGeneratorList().Get(static_cast<uint32_t>(index));
}

// Catching, shield size and accessory go back to their starting state either way. With keepBall
// the held ball stays, along with the tilt, the shield's dip and the bomb charge. A ball that is
// not kept is let go without being launched.
void CPlayerShipAI::Reset(CSprite*, bool keepBall)
{
    if (!keepBall)
    {
        SetHeldBall(nullptr);
        // Makes the next FollowControls treat its position as the start, so jumping there does not
        // count as a move.
        m_LastX = -1.0f;
        CSpritePart* shield = m_pShip->GetPart(PART_SHIELD);
        shield->SetOffset(shield->GetOffset().x, 0.0f);
        m_Tilt = LEVEL_TILT;
        m_BombCharge = -1;
    }
    m_Catching = false;
    m_ShieldSize = NORMAL_SHIELD;
    SetAccessory(nullptr);
}

void CPlayerShipAI::GrowShield()
{
    // kLargestShield must not exceed 4, the last index of the shield tables.
    m_ShieldSize = std::min(m_ShieldSize + 1, kLargestShield);
}

void CPlayerShipAI::ShrinkShield()
{
    m_ShieldSize = std::max(m_ShieldSize - 1, 0);
}

// Returns whether catching was already on before the call.
bool CPlayerShipAI::EnableCatch()
{
    const bool was = m_Catching;
    m_Catching = true;
    return was;
}

// Takes ownership of the new accessory and deletes the old one; null just removes it. Do not pass
// the accessory already fitted, as it would be deleted and then kept.
void CPlayerShipAI::SetAccessory(CShipAccessory* accessory)
{
    if (m_pAccessory != nullptr)
    {
        // The gun parts belong to the ship's sprite and stay in its list, so they are hidden, not
        // removed.
        for (int32_t part = CShipAccessory::LEFT_GUN_PART; part <= CShipAccessory::TOP_GUN_PART; part++)
            if (part < m_pShip->GetPartCount())
                m_pShip->GetPart(part)->m_Flags &= ~PART_VISIBLE;
        delete m_pAccessory;
    }
    m_pAccessory = accessory;
}

// The shield's lag is included, so this can differ from the ship's own x while it moves.
float CPlayerShipAI::GetShieldCentreX(CSprite* shipSprite) const
{
    return shipSprite->m_Position.x + m_pShip->GetPart(PART_SHIELD)->GetOffset().x;
}

float CPlayerShipAI::ShieldHalfWidth() const
{
    return SHIELD_HALF_WIDTHS[m_ShieldSize];
}

void CPlayerShipAI::Recoil(CSprite*, CSprite* ballSprite)
{
    CBallAI* ball = dynamic_cast<CBallAI*>(ballSprite->GetAI());
    const float dip = ball != nullptr && ball->IsSmall() ? DIP_SMALL_BALL : DIP_NORMAL_BALL;
    CSpritePart* shield = m_pShip->GetPart(PART_SHIELD);
    // Dips add up while earlier ones are still easing out: three normal balls at once give 3.5, 7
    // and then 10, where the limit holds.
    shield->SetOffset(shield->GetOffset().x, std::min(shield->GetOffset().y + dip, DEEPEST_DIP));
}

// Shoot must be up this step and the step before, so the press that
// launched a ball never catches it again at once.
bool CPlayerShipAI::TryCatch(CSprite* shipSprite, CSprite* ballSprite)
{
    CBallAI* ball = dynamic_cast<CBallAI*>(ballSprite->GetAI());
    // Arming comes before the catch test, so a ball that merely bounces off the shield is armed
    // too.
    if (m_BombCharge != -1 && ball != nullptr)
        CPowerUpBombBall::ArmBall(ball);
    const bool shootHeld = m_pControls != nullptr && (m_pControls->IsActionHeld(CPlayerControls::ACTION_SHOOT) ||
                                                      m_pControls->WasActionHeld(CPlayerControls::ACTION_SHOOT));
    // HasBounced is cleared by ReleaseBall, so a launched ball must bounce somewhere before it can
    // be caught again. Catching stays on after a catch, but one ball is held at a time.
    if (!m_Catching || m_pHeldBall != nullptr || shootHeld || ball == nullptr || !ball->HasBounced() ||
        ball->IsLoose())
        return false;
    HoldBall(shipSprite, ballSprite, false);
    StopSound(m_pCanCatchSound);
    GetSoundList().PlayByName("Electric/Catch.wav");
    return true;
}

// The ball is kept as an offset from the ship plus shield, which PlaceHeldBall adds back each
// step.
void CPlayerShipAI::HoldBall(CSprite* shipSprite, CSprite* ballSprite, bool onTop)
{
    SetHeldBall(ballSprite);
    ballSprite->m_Velocity = Vector2{0.0f, 0.0f};
    const Vector2 shield = m_pShip->GetPart(PART_SHIELD)->GetOffset();
    const Vector2 base{shipSprite->m_Position.x + shield.x, shipSprite->m_Position.y + shield.y};
    if (onTop)
    {
        m_HeldOffsetX = SERVED_OFFSET_X;
        m_HeldOffsetY = SERVED_OFFSET_Y;
    }
    else
    {
        // A caught ball keeps the place where it touched; a served one gets the fixed offset
        // above.
        m_HeldOffsetX = ballSprite->m_Position.x - base.x;
        m_HeldOffsetY = ballSprite->m_Position.y - base.y;
    }
    ballSprite->SetPosition(Vector2{base.x + m_HeldOffsetX, base.y + m_HeldOffsetY});
    for (int32_t lift = 0; lift < MOST_LIFT_PIXELS && ballSprite->Collides(shipSprite); lift++)
    {
        // The stored offset is raised along with the ball, otherwise PlaceHeldBall would put it
        // back into the ship on the next step.
        m_HeldOffsetY -= 1.0f;
        ballSprite->SetPosition(Vector2{base.x + m_HeldOffsetX, base.y + m_HeldOffsetY});
    }
}

void CPlayerShipAI::ReleaseBall(CSprite* shipSprite)
{
    if (m_pHeldBall == nullptr)
        return;
    if (CBallAI* ball = dynamic_cast<CBallAI*>(m_pHeldBall->GetAI()))
    {
        // Cleared as part of the launch, while m_pHeldBall still points to the ball; a sprite
        // without ball behaviour is simply let go.
        ball->SetHasBounced(false);
        ball->LaunchFromShip(shipSprite);
    }
    SetHeldBall(nullptr);
}

// The ship does not own the ball it holds, and a round's end or a lost
// ball may delete it while held: the pointer is registered with the ball's
// behaviour, which nulls it when the ball goes.
void CPlayerShipAI::SetHeldBall(CSprite* ballSprite)
{
    // The registration is tied to the address of m_pHeldBall, not to its value. Left in place, the
    // old ball's end would null the pointer while it already refers to another ball. All changes
    // of m_pHeldBall should therefore go through here.
    if (m_pHeldBall != nullptr && m_pHeldBall->GetAI() != nullptr)
        CPointerToBeNulledArray::Unregister(m_pHeldBall->GetAI(), &m_pHeldBall);
    m_pHeldBall = ballSprite;
    if (ballSprite != nullptr && ballSprite->GetAI() != nullptr)
        CPointerToBeNulledArray::Register(ballSprite->GetAI(), &m_pHeldBall);
}
