/*
 * Makes a moving ball shoot at random moments. OnAttached turns the edited figures into a chance
 * per step, a speed per step and cone limits; Update rolls against the chance, and FireShot builds
 * the shot's sprite. Until OnAttached has run the chance is 0 and nothing fires. A later change to
 * the delay, speed or cone properties has no effect until it runs again, which also drops any
 * doubling.
 */
#include "game/playfield/ball/ball_plug_in_laser.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/rotate_vector.h"
#include "game/playfield/ship/shot_ball_laser.h"
#include "game/playfield/sprites/sprite_sound.h"

namespace {

// One sixtieth of a second: a shot speed of 500 per second becomes about 8.33 per step.
const float STEP_SECONDS = 0.016666668f;
const float RADIANS_PER_DEGREE = 0.017453292f;
// The laser's picture turns with the shot: one turn over the sequence.
const float TURNS_PER_RADIAN = 0.15918498f;
const float SLOWEST_FIRING_SPEED = 1.0f;

} // namespace

VP_IMPLEMENT_CLASS(CBallPlugInBallLaser, CBallPlugInType1, 0.0f)

void CBallPlugInBallLaser::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Laser Shot Sequence", VP_MEMBER(m_LaserShotSequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Average Shot Delay", "Seconds", VP_MEMBER(m_AverageShotDelay),
                                             EDITOR_EDITABLE, 1.0f, nullptr, 0.1f, 60.0f, 0.1f));
    classInfo->AddProperty(new LibraryItemProperty("Shot Sound", VP_MEMBER(m_ShotSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Shot Speed", "Pixels/Sec", VP_MEMBER(m_ShotSpeed), EDITOR_EDITABLE,
                                             500.0f, nullptr, 1.0f, 6000.0f, 10.0f));
    classInfo->AddProperty(new FloatProperty("Cone Center Off Ball Dir", "Degrees", VP_MEMBER(m_ConeCenterOffBallDir),
                                             EDITOR_EDITABLE, 180.0f, nullptr, -360.0f, 360.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Shot Cone Range (+|-)", "Degrees", VP_MEMBER(m_ShotConeRange),
                                             EDITOR_EDITABLE, 135.0f, nullptr, 0.0f, 180.0f, 1.0f));
}

CBallPlugInBallLaser::CBallPlugInBallLaser()
    : m_FireChance(0.0f)
    , m_ShotSpeedPerStep(0.0f)
    , m_ConeLow(0.0f)
    , m_ConeHigh(0.0f)
{
    ConstructProperties(SGetClassInfo());
}

CBallPlugInBallLaser::~CBallPlugInBallLaser()
{
    DestroyProperties(SGetClassInfo());
}

void CBallPlugInBallLaser::OnAttached()
{
    // The chance of one Update, chosen so that shots come one delay apart on average. A delay of 2
    // seconds halves the chance that 1 second gives. The delay is a divisor and must not be 0.
    m_FireChance = 1.0f / (m_AverageShotDelay * CPlayfield::kStepsPerSecond);
    m_ShotSpeedPerStep = m_ShotSpeed * STEP_SECONDS;
    // In degrees off the ball's heading: a centre of 180 with a range of 135 gives 45 to 315,
    // which leaves the 45 degrees on either side of straight ahead free of shots.
    m_ConeLow = m_ConeCenterOffBallDir - m_ShotConeRange;
    m_ConeHigh = m_ConeCenterOffBallDir + m_ShotConeRange;
}

void CBallPlugInBallLaser::OnAddedAgain()
{
    // Doublings multiply: two further additions give four times the first chance. There is no cap,
    // but above 1 the roll succeeds on every step, so more additions change nothing.
    m_FireChance *= 2.0f;
}

// A held or stopped ball does not fire.
void CBallPlugInBallLaser::Update()
{
    CBallPlugInType1::Update();
    const Vector2 velocity = GetBall()->GetSprite()->m_Velocity;
    // The velocity is per step, hence the scaling before it is compared with a speed per second.
    // The speed is tested first, so a slow ball draws no random number.
    if (Vector2Length(velocity) * CPlayfield::kStepsPerSecond > SLOWEST_FIRING_SPEED &&
        GameRandom().BetweenFloat(0.0f, 1.0f) < m_FireChance)
        FireShot();
}

void CBallPlugInBallLaser::FireShot()
{
    CSprite* ballSprite = GetBall()->GetSprite();
    PlaySpriteSound(m_ShotSound);
    const float angle = GameRandom().BetweenFloat(m_ConeLow, m_ConeHigh) * RADIANS_PER_DEGREE;
    // Only the direction of the ball's velocity counts: it is cut to unit length, turned and given
    // the shot's own speed, so a faster ball does not fire faster shots.
    const Vector2 velocity =
        Vector2Scale(RotateVector(WithLength(ballSprite->m_Velocity, 1.0f), angle), m_ShotSpeedPerStep);
    CGameSprite* sprite = new CGameSprite;
    sprite->SetPosition(ballSprite->m_Position);
    CShotBallLaser* shot = new CShotBallLaser;
    shot->Launch(sprite);
    sprite->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(m_LaserShotSequence)));
    const float heading = WrapAngle(FastAtan2(velocity.y, velocity.x));
    // Progress runs backwards as the heading grows: a heading of a quarter turn, pi / 2, gives
    // about 1 - 0.25 = 0.75. The part must have been added before it can be fetched here.
    sprite->GetPart(0)->SetProgress(1.0f - heading * TURNS_PER_RADIAN);
    sprite->m_Velocity = velocity;
    sprite->m_Damping = 1.0f;
}
