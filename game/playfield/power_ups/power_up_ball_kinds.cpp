/*
 * Implements the power-ups that act on the balls in play: changing their speed, splitting one,
 * stripping or adding plug-ins, and making them small. Activation is the entry point of each kind.
 * All but the split first run the base activation and then apply their change to each ball in
 * play; the split gives its own feedback, because that depends on whether there is a ball to
 * split. The kinds that alter plug-ins or size leave the balls alone once the round is cleared.
 */
#include "game/playfield/power_ups/power_up_ball_kinds.h"

#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/playfield/ball/ball_plug_in.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/power_ups/power_up_targets.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CPowerUpSlow, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpFast, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpSplitBall, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpNormalBall, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpSmallBall, CPowerUpBase, 0.0f)
VP_IMPLEMENT_CLASS(CPowerUpAddPlugInToBall, CPowerUpBase, 0.0f)

namespace {

// The speed kinds show a factor; their unit text says it is one of speed.
FloatProperty* NewSpeedProperty(CPropertyMember<float> member, float defaultValue, float minimum, float maximum)
{
    return new FloatProperty("New Speed", "%", member, EDITOR_EDITABLE, defaultValue, nullptr, minimum, maximum, 0.01f);
}

void MultiplyBallSpeeds(float factor)
{
    // The speed number flashes once per power-up, not once per ball, and does so even when no ball
    // is in play.
    GetPlayfieldHooks().FlashSpeedNumber();
    ForEachBallInPlay([factor](CBallAI* ball) { ball->MultiplySpeed(factor); });
}

} // namespace

void AddPlugInCopyToEveryBall(const CBallPlugIn* plugIn)
{
    // A power-up may be set up without a plug-in, and then the balls stay as they are.
    if (plugIn == nullptr)
        return;
    // Each ball is given an object of its own, created from the plug-in passed in, which is not
    // itself attached to any ball. The cast relies on CreateSameClass answering an object of the
    // plug-in's own class.
    ForEachBallInPlay(
        [plugIn](CBallAI* ball) { ball->AddPlugIn(static_cast<CBallPlugIn*>(plugIn->CreateSameClass())); });
}

void CPowerUpSlow::RegisterProperties(CClassInfo* classInfo)
{
    // The range ends at 1.0, the factor that changes nothing, so an editor cannot turn this kind
    // into one that speeds balls up.
    classInfo->AddProperty(NewSpeedProperty(VP_MEMBER(m_NewSpeed), 0.74f, 0.1f, 1.0f));
}

CPowerUpSlow::CPowerUpSlow()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpSlow::~CPowerUpSlow()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpSlow::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    MultiplyBallSpeeds(m_NewSpeed);
}

void CPowerUpFast::RegisterProperties(CClassInfo* classInfo)
{
    // The range starts at 1.0, where the slow kind's ends. The two defaults nearly cancel out:
    // 1.35 * 0.74 = 0.999.
    classInfo->AddProperty(NewSpeedProperty(VP_MEMBER(m_NewSpeed), 1.35f, 1.0f, 3.0f));
}

CPowerUpFast::CPowerUpFast()
{
    ConstructProperties(SGetClassInfo());
    // This sets the registered default, 1.35, so a newly made power-up works without being edited.
    SetDefaults();
}

CPowerUpFast::~CPowerUpFast()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpFast::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    MultiplyBallSpeeds(m_NewSpeed);
}

void CPowerUpSplitBall::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new UnsignedIntProperty("New Ball Count", "Balls", VP_MEMBER(m_NewBallCount),
                                                   EDITOR_EDITABLE, 3, nullptr, 2, 9999));
}

CPowerUpSplitBall::CPowerUpSplitBall()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpSplitBall::~CPowerUpSplitBall()
{
    DestroyProperties(SGetClassInfo());
}

// The base activation is not called here, unlike in the other kinds: each path calls GiveFeedback
// once, with the sound that suits its outcome.
void CPowerUpSplitBall::Activate(const PowerUpCollectContext& context)
{
    // Only the first ball in the list is split, however many are in play. The ball ends up null
    // both when the list is empty and when that sprite yields no ball behaviour.
    CSprite* first = GetPlayfield()->m_pBallsInPlay->GetHead();
    CBallAI* ball = first != nullptr ? FirstBehaviourAs<CBallAI>(first) : nullptr;
    // Nothing to split: the player hears the plain score sound instead of
    // the kind's own.
    if (ball == nullptr)
    {
        GiveFeedback(context, kScoreSound);
        return;
    }
    GiveFeedback(context, kActivationSound);
    PlaySpriteSound("Multiply 8.wav");
    ball->SplitBall(m_NewBallCount, -1, 0);
}

void CPowerUpNormalBall::RegisterProperties(CClassInfo*)
{
}

CPowerUpNormalBall::CPowerUpNormalBall()
{
    // This kind registers no properties, so there are no defaults to set after this call.
    ConstructProperties(SGetClassInfo());
}

CPowerUpNormalBall::~CPowerUpNormalBall()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpNormalBall::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    // The base activation above runs in either case; only the change to the balls depends on the
    // round still going on.
    if (!IsRoundCleared())
        ForEachBallInPlay([](CBallAI* ball) { ball->RemoveAllPlugIns(); });
}

void CPowerUpSmallBall::RegisterProperties(CClassInfo*)
{
}

CPowerUpSmallBall::CPowerUpSmallBall()
{
    ConstructProperties(SGetClassInfo());
}

CPowerUpSmallBall::~CPowerUpSmallBall()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpSmallBall::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    // Balls keep their size when the capsule is collected after the round was cleared.
    if (!IsRoundCleared())
        ForEachBallInPlay([](CBallAI* ball) { ball->MakeSmall(); });
}

void CPowerUpAddPlugInToBall::RegisterProperties(CClassInfo* classInfo)
{
    ObjectPointerProperty* plugIn = new ObjectPointerProperty("Plug-In to add to balls", VP_MEMBER(m_pPlugInToAdd),
                                                              CBallPlugIn::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
    // None has to be a permitted choice here, and AddPlugInCopyToEveryBall accepts the null
    // pointer it leads to.
    plugIn->SetAllowNone(true);
    classInfo->AddProperty(plugIn);
}

CPowerUpAddPlugInToBall::CPowerUpAddPlugInToBall()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpAddPlugInToBall::~CPowerUpAddPlugInToBall()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpAddPlugInToBall::Activate(const PowerUpCollectContext& context)
{
    CPowerUpBase::Activate(context);
    // The power-up keeps its own plug-in as the pattern, so activating it does not use the plug-in
    // up.
    if (!IsRoundCleared())
        AddPlugInCopyToEveryBall(m_pPlugInToAdd);
}
