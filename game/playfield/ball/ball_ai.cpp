/*
 * Drives a ball's sprite once Launch has bound the two; most methods use m_pSprite, so Launch has
 * to come first. Each Update runs the plug-ins, eases the speed, turns the ball at the top, left
 * and right limits and kills it past kOutOfPlayY. The three wall tests share BounceOffWall, which
 * puts the ball back inside and passes the reflected velocity on to PreventStall. m_Small selects
 * the radius, margin, polygon and sequence, and ApplySize carries a change of it to the sprite
 * part and the plug-ins. The ball owns the plug-ins in m_PlugIns and deletes them through
 * DeletePlugIn.
 */
#include "game/playfield/ball/ball_ai.h"

#include <cmath>

#include "engine/core/geometry/polygon2d.h"
#include "engine/core/messages/message_type.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/ball/ball_plug_in.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/named_sequence.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CBallAI, CHitterOfBricks, 1.0f)

namespace {

const float NORMAL_RADIUS = 8.0f;
const float SMALL_RADIUS = 3.0f;
const float NORMAL_MARGIN = 11.0f;
const float SMALL_MARGIN = 3.0f;
const float SCORE_BOARD_WIDTH = 626.0f;
const float FIELD_WIDTH = 800.0f;
const float HALF_PI = 1.5707964f;
const float PI = 3.1415927f;
const float CLEARED_SLOW_DOWN = 0.8f;
const float WALL_PUT_BACK = 0.1f;

Polygon2D MakeRegularPolygon(int32_t corners, float radius)
{
    Polygon2D polygon;
    for (int32_t i = 0; i < corners; i++)
    {
        // Corners are spaced evenly from angle 0: with 12 corners the step is 30 degrees, so
        // corner 3 lies at 90 degrees, at about (0, radius).
        const double angle = static_cast<double>(i) * (360.0 / corners) * 3.14159265358979323846 / 180.0;
        polygon.InsertPoint(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)),
                            -1);
    }
    polygon.Close();
    return polygon;
}

} // namespace

void CBallAI::RegisterProperties(CClassInfo*)
{
}

CBallAI::CBallAI()
    : m_Stopped(false)
    , m_pSprite(nullptr)
    , m_BaseSpeed(0.0f)
    , m_Small(false)
    , m_HasBounced(false)
    , m_Loose(false)
    , m_StallStart(0)
    , m_SpeedChangeLeft(0)
    , m_SpeedChangeLength(0)
    , m_SpeedChangeFactor(1.0f)
    , m_TrailSteps(0)
    , m_TrailGenerator(0)
{
    ConstructProperties(SGetClassInfo());
}

CBallAI::~CBallAI()
{
    while (m_PlugIns.GetCount() != 0)
        DeletePlugIn(m_PlugIns.GetCount() - 1);
    DestroyProperties(SGetClassInfo());
}

float BallLaunchSpeed(uint32_t difficulty)
{
    static const float speeds[] = {3.3333333f, 5.4166665f, 6.8333335f, 8.666667f};
    // Any value past 3 falls back to entry 1, so difficulty 7 launches at 5.4166665. The parameter
    // is unsigned, so a negative argument turns into a large value and takes the same fallback.
    return speeds[difficulty < 4 ? difficulty : 1];
}

float BallBounceIncrease(uint32_t difficulty)
{
    static const float increases[] = {0.01f, 0.0125f, 0.014166667f, 0.015f};
    return increases[difficulty < 4 ? difficulty : 1];
}

namespace {
const char* const kBallSequence = "Ball";
const char* const kSmallBallSequence = "Small Ball";
// What SpawnHitSparksNamed is asked for, a ball of each size.
const char* const kHitSparks[CBallAI::kHitSparkGenerators] = {
    "Ball Hit Ship", "Ball Hit Ship Small", "Ball Hit Wall", "Ball Hit Wall Small", "Ball Hit Brick", "Ball Hit Brick Small"};
} // namespace

void CBallAI::LoadSequences()
{
    NamedSequenceOrFail(kBallSequence);
    NamedSequenceOrFail(kSmallBallSequence);
}

void CBallAI::LoadHitSparks(int32_t which)
{
    // Ahead of need, only what is there: a missing generator is reported
    // by the hit that first asks for it.
    ParticleGeneratorList& generators = GetParticleGeneratorList();
    // The range test comes before the table is indexed, so a number outside it becomes -1 and
    // loads nothing.
    const int32_t index = which >= 0 && which < kHitSparkGenerators ? generators.Find(kHitSparks[which], -1) : -1;
    if (index >= 0)
        generators.Get(static_cast<uint32_t>(index));
}

void CBallAI::Launch(CGameSprite* sprite, const CBallAI* plugInsToCopy, bool small)
{
    // Launch always clears the loose state, so a caller that wants a loose ball must call SetLoose
    // afterwards.
    m_Loose = false;
    m_StallStart = 0;
    m_pSprite = sprite;
    sprite->AddAI(this);
    // Only a starting value: while no timed change runs, UpdateSpeedChange replaces it with the
    // measured speed of a ball in play.
    m_BaseSpeed = BallLaunchSpeed(GetPlayfield()->GetDifficulty());
    m_Stopped = false;
    m_Small = false;
    m_HasBounced = false;
    m_SpeedChangeLeft = 0;
    m_SpeedChangeFactor = 1.0f;
    sprite->m_Damping = 1.0f;
    // Part 0 must exist before any plug-in joins, because AddPlugIn ends in ApplySize, which
    // fetches that part.
    sprite->AddPart(NamedSequenceOrFail(kBallSequence));
    // Each copy is a new object of the same class, since both balls delete their own plug-ins.
    if (plugInsToCopy != nullptr)
        for (CBallPlugIn* plugIn : plugInsToCopy->m_PlugIns)
            AddPlugIn(static_cast<CBallPlugIn*>(plugIn->CreateSameClass()));
    if (small && !m_Small)
    {
        m_Small = true;
        ApplySize();
    }
    ApplySize();
}

void CBallAI::Update(CSprite* sprite, int32_t)
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->Update();
    UpdateSpeedChange();
    CPlayfield* playfield = GetPlayfield();
    // With no timed change running, 10 pixels per step drops to 8, then 6.4, and so on, as the
    // base speed follows the measured one down.
    if (playfield->m_RoundCleared)
        sprite->m_Velocity = Vector2Scale(sprite->m_Velocity, CLEARED_SLOW_DOWN);
    m_pSprite->GetPart(0)->AdvanceLooping();

    const float margin = GetMargin();
    // Testing the direction as well keeps a ball that is already heading back from being flipped
    // again while still past the limit. A normal ball turns at y 21, a small one at y 13.
    if (sprite->m_Position.y < margin + 10.0f && sprite->m_Velocity.y < 0.0f)
    {
        // The reflection comes before BounceOffWall, whose call to PreventStall may turn the new
        // velocity and adds the bounce's gain.
        sprite->m_Velocity.y = std::fabs(sprite->m_Velocity.y);
        // The angle points from the wall into the field: y grows downwards, so half pi is down, 0
        // is right and pi is left.
        BounceOffWall(true, margin + 10.0f, HALF_PI);
    }
    if (sprite->m_Position.y > kOutOfPlayY)
    {
        // The message goes to this ball's plug-ins only. The sprite is still read below, so Kill
        // must not free it at once.
        sprite->Kill();
        CMessage message("BallOutOfPlay");
        BroadcastMessage(message);
    }
    if (sprite->m_Position.x < margin + 11.0f && sprite->m_Velocity.x < 0.0f)
    {
        sprite->m_Velocity.x = std::fabs(sprite->m_Velocity.x);
        BounceOffWall(false, margin + 11.0f, 0.0f);
    }
    // A normal ball turns at x 615 beside the score board and at x 789 without it.
    const float width = playfield->m_ScoreBoardShown ? SCORE_BOARD_WIDTH : FIELD_WIDTH;
    if (sprite->m_Position.x > width - margin && sprite->m_Velocity.x > 0.0f)
    {
        sprite->m_Velocity.x = -std::fabs(sprite->m_Velocity.x);
        BounceOffWall(false, width - margin, PI);
    }
    SetSpriteBallRadius(GetRadius());
    if (!m_Stopped && m_TrailSteps > 0)
    {
        // The count runs down even when no generators are loaded, so a trail lasts the same number
        // of steps either way.
        m_TrailSteps--;
        if (GetParticleGeneratorList().GetCount() != 0)
            playfield->SpawnHitSparks(sprite, static_cast<int32_t>(GetRadius()), false, 0.0f, m_TrailGenerator);
    }
}

// The ball goes back to where the step began, kept inside the wall, so a
// fast ball that crossed the wall in one step is never left beyond it. The
// corrected point becomes where the step began: a ball in a corner meets
// the second wall from there and keeps the first wall's correction.
void CBallAI::BounceOffWall(bool vertical, float limit, float direction)
{
    Vector2 previous = m_pSprite->GetPreviousPosition();
    float& coordinate = vertical ? previous.y : previous.x;
    // Exact comparison works because Update passes this same constant for the right wall, the one
    // limit that is a maximum.
    const bool farWall = direction == PI;
    // With the right limit at 615, a step that began at 617 is moved to 614.9, while one that
    // began at 612 stays there.
    if (farWall ? coordinate > limit : coordinate < limit)
        coordinate = farWall ? limit - WALL_PUT_BACK : limit + WALL_PUT_BACK;
    m_pSprite->SetPosition(previous);
    m_pSprite->StorePreviousPosition();
    if (!m_Loose)
        PlaySpriteSound("Bounce.wav");
    SpawnHitSparksNamed("Ball Hit Wall", "Ball Hit Wall Small", direction);
    // The stall check judges the outgoing heading. A loose ball gets this check too, but no gain
    // in speed.
    PreventStall(true);
}

void CBallAI::SpawnHitSparksNamed(const char* normalName, const char* smallName, float direction)
{
    ParticleGeneratorList& generators = GetParticleGeneratorList();
    // With no generators loaded the hit simply shows nothing, and FindOrFail is not reached.
    if (generators.GetCount() == 0)
        return;
    const int32_t generator = generators.FindOrFail(m_Small ? smallName : normalName, 0);
    GetPlayfield()->SpawnHitSparks(m_pSprite, static_cast<int32_t>(GetMargin()), true, direction, generator);
}

void CBallAI::AfterDraw(CSprite*, CFrameInterface* frame)
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->DrawOverlay(frame);
}

void CBallAI::BroadcastMessage(CMessage& message)
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->OnMessage(message);
}

Polygon2D* CBallAI::GetCollisionPolygon(CSprite*)
{
    // Both polygons are built on first use and shared by all balls, so a caller must neither
    // delete nor alter the one it gets.
    static Polygon2D normal = MakeRegularPolygon(12, 9.0f);
    static Polygon2D small = MakeRegularPolygon(8, 3.0f);
    return m_Small ? &small : &normal;
}

float CBallAI::GetHitStrength() const
{
    if (!m_Small)
        return 1.0f;
    // One plug-in that keeps the full size is enough to give a small ball full strength; otherwise
    // it hits at half.
    for (CBallPlugIn* plugIn : m_PlugIns)
        if (plugIn->KeepsFullSize())
            return 1.0f;
    return 0.5f;
}

CSprite* CBallAI::GetSprite() const
{
    return m_pSprite;
}

float CBallAI::GetRadius() const
{
    return m_Small ? SMALL_RADIUS : NORMAL_RADIUS;
}

float CBallAI::GetMargin() const
{
    return m_Small ? SMALL_MARGIN : NORMAL_MARGIN;
}

void CBallAI::GetWallRect(float& left, float& top, float& right, float& bottom) const
{
    const float margin = GetMargin();
    left = margin + 11.0f;
    top = margin + 10.0f;
    // For a normal ball the rectangle is 22, 21, 615, 620. The bottom takes no margin, being the
    // line where the ball is lost.
    right = SCORE_BOARD_WIDTH - margin;
    bottom = kOutOfPlayY;
}

void CBallAI::SetTrailParticles(int32_t generator, int32_t steps)
{
    m_TrailGenerator = generator;
    m_TrailSteps = steps;
}

// A plug-in of exactly the newcomer's class is looked for first: then the
// ball stays as it was, and no plug-in that would have refused the newcomer
// is lost for a newcomer that is thrown away.
void CBallAI::AddPlugIn(CBallPlugIn* plugIn)
{
    for (uint32_t i = m_PlugIns.GetCount(); i-- > 0;)
        if (m_PlugIns[i]->GetClassInfo() == plugIn->GetClassInfo())
        {
            // The newcomer is deleted here, so a caller must not use its pointer after AddPlugIn.
            // The match is on the exact class, while FindPlugIn accepts derived ones too.
            m_PlugIns[i]->OnAddedAgain();
            delete plugIn;
            return;
        }
    // Walking backwards means a removal shifts only entries already asked, so none is skipped.
    for (uint32_t i = m_PlugIns.GetCount(); i-- > 0;)
        if (!m_PlugIns[i]->KeepWhenAdding(plugIn))
            DeletePlugIn(i);
    m_PlugIns.Add(plugIn);
    // The plug-in must know its ball before OnAttached runs, and must already be in the list for
    // ApplySize to tell it the size.
    plugIn->SetBall(this);
    plugIn->OnAttached();
    ApplySize();
}

void CBallAI::RemovePlugIn(CBallPlugIn* plugIn)
{
    // A pointer that is not in the list is ignored and not deleted.
    for (uint32_t i = 0; i < m_PlugIns.GetCount(); i++)
        if (m_PlugIns[i] == plugIn)
        {
            DeletePlugIn(i);
            return;
        }
}

void CBallAI::RemoveAllPlugIns()
{
    // Shrinking is undone along with the plug-ins, so IsSpecial is false afterwards.
    m_Small = false;
    while (m_PlugIns.GetCount() != 0)
        DeletePlugIn(m_PlugIns.GetCount() - 1);
    ApplySize();
}

void CBallAI::DeletePlugIn(uint32_t index)
{
    CBallPlugIn* plugIn = m_PlugIns[index];
    // Taken out of the list before the delete, so the list holds no dangling pointer while the
    // destructor runs.
    m_PlugIns.RemoveAt(index);
    delete plugIn;
}

CBallPlugIn* CBallAI::FindPlugIn(const CClassInfo* classInfo) const
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        if (plugIn->IsKindOf(classInfo))
            return plugIn;
    return nullptr;
}

void CBallAI::MakeSmall()
{
    if (m_Small)
        return;
    m_Small = true;
    ApplySize();
}

void CBallAI::ApplySize()
{
    CSpritePart* part = m_pSprite->GetPart(0);
    // Every call restarts the animation, even when the size is unchanged, as when a plug-in is
    // added.
    part->SetProgress(0.0);
    part->SetSequence(NamedSequenceOrFail(m_Small ? kSmallBallSequence : kBallSequence));
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->OnBallSizeChanged();
}
