/*
 * Executes an owned action in answer to an event: the brick's destruction message, a hit by a ball
 * or shot, or the passing of a set time. The abstract base holds the action pointer and the one
 * call that executes it, while each concrete class registers that pointer as a property and
 * decides when to make the call. The hit trigger keeps a countdown that Update lowers; the timed
 * trigger keeps counters that Start must set up before Update can fire.
 */
#include "game/bricks/plug_ins/brick_plug_in_triggers.h"

#include <cmath>
#include <limits>

#include "engine/core/messages/message_type.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/actions/action.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/base/brick_messages.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/scripts/script_timing.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CBrickPlugInTriggerAction, CBrickPlugIn, 1.0f)
VP_IMPLEMENT_CLASS(CBrickPlugInTriggerActionWhenDestroyed, CBrickPlugInTriggerAction, 1.0f)
VP_IMPLEMENT_CLASS(CBrickPlugInTriggerActionWhenHit, CBrickPlugInTriggerAction, 1.0f)
VP_IMPLEMENT_CLASS(CBrickPlugInTriggerActionEveryXSeconds, CBrickPlugInTriggerAction, 1.0f)

uint32_t RetriggerUpdates(float seconds)
{
    // Rounds to the nearest whole update at 60 per second: 0.5 s gives 30, and 0.004 s gives 0.24
    // and so 0, which means no pause at all.
    const double updates = std::nearbyint(static_cast<double>(seconds) * 60.0);
    // The negated comparison also catches NaN, for which every ordering test is false, so it ends
    // at 0 along with zero and negative times.
    if (!(updates > 0.0))
        return 0;
    constexpr double most = std::numeric_limits<uint32_t>::max();
    // Compared before the cast, because converting a double that does not fit the integer type is
    // undefined in C++. 1e9 s would be 6e10 updates and gives 4294967295 instead.
    return updates >= most ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(updates);
}

// Registers nothing although m_pAction lives here: the concrete classes add the property
// themselves, which lets the timed trigger list its wait before the action.
void CBrickPlugInTriggerAction::RegisterProperties(CClassInfo*)
{
}

CBrickPlugInTriggerAction::CBrickPlugInTriggerAction()
    : m_pAction(nullptr)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInTriggerAction::~CBrickPlugInTriggerAction()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInTriggerAction::DrawEditorOverlay(EditorDrawContext& context)
{
    if (m_pAction != nullptr)
        m_pAction->DrawEditorOverlay(context.frame);
}

bool CBrickPlugInTriggerAction::ExecuteAction()
{
    if (m_pAction == nullptr)
        return false;
    // Execute needs a flag to write to, but its value is not used; the return value tells only
    // that there was an action to execute.
    bool handled = false;
    m_pAction->Execute(handled);
    return true;
}

namespace {

// Keeps the property's name, type and editor flag the same for the three triggers, so their action
// is stored alike.
Property* NewActionProperty(CPropertyMember<CAction*> member)
{
    return new ObjectPointerProperty("Action", member, CAction::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
}

} // namespace

void CBrickPlugInTriggerActionWhenDestroyed::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Trigger Action");
    classInfo->AddProperty(NewActionProperty(VP_MEMBER(m_pAction)));
}

CBrickPlugInTriggerActionWhenDestroyed::CBrickPlugInTriggerActionWhenDestroyed()
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInTriggerActionWhenDestroyed::~CBrickPlugInTriggerActionWhenDestroyed()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInTriggerActionWhenDestroyed::OnMessage(CMessage& message)
{
    // The message is not marked as handled here, so plug-ins that hear it later can still act on
    // it.
    if (message.GetTypeId() == GetBrickDestroyedMessageId())
        ExecuteAction();
}

void CBrickPlugInTriggerActionWhenHit::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Trigger Action");
    classInfo->AddProperty(NewActionProperty(VP_MEMBER(m_pAction)));
    classInfo->AddProperty(new FloatProperty("Retrigger Disallow Time", "Seconds", VP_MEMBER(m_RetriggerDisallowTime),
                                             EDITOR_EDITABLE, 0.5f, nullptr, 0.0f, 1000000000.0f, 0.1f));
}

CBrickPlugInTriggerActionWhenHit::CBrickPlugInTriggerActionWhenHit()
    : m_RetriggerDisallowTime(0.5f)
    , m_RetriggerCountdown(0)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInTriggerActionWhenHit::~CBrickPlugInTriggerActionWhenHit()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInTriggerActionWhenHit::OnMessage(CMessage& message)
{
    // Hits during the countdown are dropped, not saved up for later.
    if (message.GetTypeId() != CBrickHitByBallOrShotMessage::GetClassTypeId() || m_RetriggerCountdown != 0)
        return;
    // Without an action neither the countdown nor the "Triggered" message follows.
    if (!ExecuteAction())
        return;
    // Set before the brick is told, so a hit caused by that message is already blocked. The
    // default 0.5 s gives 30, and hits count again once 30 updates have brought it to 0.
    m_RetriggerCountdown = RetriggerUpdates(m_RetriggerDisallowTime);
    // The switch brick answers its own trigger firing.
    CBrickBase* owner = GetOwner();
    if (owner != nullptr)
    {
        // This plug-in may receive the message itself; the type test at the top ignores it, so it
        // does not fire again.
        CMessage triggered(GetTriggeredMessageId());
        owner->SendToPlugIns(triggered);
    }
}

void CBrickPlugInTriggerActionWhenHit::Update(PlugInStepRecord&)
{
    if (m_RetriggerCountdown > 0)
        m_RetriggerCountdown--;
}

void CBrickPlugInTriggerActionEveryXSeconds::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Trigger Action");
    classInfo->AddProperty(new FloatProperty("Time To Wait", "Seconds", VP_MEMBER(m_TimeToWait), EDITOR_EDITABLE, 2.0f,
                                             nullptr, 0.0f, 9999999.0f, 0.1f));
    classInfo->AddProperty(NewActionProperty(VP_MEMBER(m_pAction)));
    auto* limit =
        new UnsignedIntProperty("Repeat Limit", VP_MEMBER(m_RepeatLimit), EDITOR_EDITABLE, 1, nullptr, 1, 9999999);
    // The normal range begins at 1, so 0 is offered apart from it as a named value, and Update
    // reads it as no limit.
    limit->AddNamedValue(0, "Unlimited");
    limit->SetHelpText("This is how many times to trigger the action before signaling done (to a "
                       "sequence/simultaneous block)This repeat limit will also cause it to stop triggering if it is "
                       "a root plug-in for a brickIf this value is 0, it will never stop/signal done");
    classInfo->AddProperty(limit);
}

CBrickPlugInTriggerActionEveryXSeconds::CBrickPlugInTriggerActionEveryXSeconds()
    : m_TimeToWait(2.0f)
    , m_RepeatLimit(1)
    , m_UpdatesSinceStart(0)
    , m_RemainingTriggers(0)
    , m_Finished(true)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInTriggerActionEveryXSeconds::~CBrickPlugInTriggerActionEveryXSeconds()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInTriggerActionEveryXSeconds::Start(CSprite*)
{
    // Sets everything back, so a repeating sequence gets the full number of triggers on each
    // round.
    m_Finished = false;
    m_UpdatesSinceStart = 0;
    m_RemainingTriggers = m_RepeatLimit;
}

void CBrickPlugInTriggerActionEveryXSeconds::Update(PlugInStepRecord& record)
{
    if (!m_Finished)
    {
        m_UpdatesSinceStart++;
        if (ScriptTimeIsOver(m_TimeToWait, m_UpdatesSinceStart))
        {
            ExecuteAction();
            // The remaining count still includes the trigger just made. With a limit of 3 it reads
            // 3, 2, 1: the first two firings lower it and restart the wait, the third finishes.
            // With a limit of 0 it stays at 0; the second test keeps the plug-in running and the
            // check below prevents a wrap.
            if (m_RemainingTriggers < 2 && m_RepeatLimit != 0)
            {
                m_Finished = true;
            }
            else
            {
                m_UpdatesSinceStart = 0;
                if (m_RemainingTriggers > 0)
                    m_RemainingTriggers--;
            }
        }
    }
    // Outside the block above, so done is reported in the same update as the last trigger and on
    // each later one until the next Start.
    if (m_Finished)
        record.done = true;
}

void CBrickPlugInTriggerActionEveryXSeconds::GetDescription(CString& out, const char*) const
{
    if (m_TimeToWait == 0.0f)
    {
        CString count;
        count.Format("%u", m_RepeatLimit);
        // ReplaceAll changes each X it finds, so the pattern may hold a capital X only where the
        // number belongs.
        out = "Trigger Action X Times.";
        out.ReplaceAll(CString("X"), count);
    }
    else
    {
        FormatSecondsDescription(out, "Trigger Action Every X Sec.", m_TimeToWait);
    }
}
