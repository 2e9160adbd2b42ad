/*
 * Runs a list of steps one at a time, with m_CurrentStep saying which. Start resets it, Update
 * forwards to the current step and turns that step's done into an Advance, and an advance message
 * does the same from outside. An index at or past the step count means the sequence has ended, as
 * happens under Stop or with no steps, and Update then reports done.
 */
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"

#include "engine/core/lists/named_value_list.h"
#include "engine/core/messages/message_type.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_messages.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/game_sprite.h"

VP_IMPLEMENT_CLASS(CBrickPlugInSequence, CBrickPlugInProxy, 1.0f)

namespace {

// Set by RegisterProperties and used by AddStep and RemoveStep, so the class must be registered
// before either is called.
const ArrayProperty* g_pStepsProperty = nullptr;

CNamedValueList& GetWhenDoneNames()
{
    static CNamedValueList names;
    // Filled on the first call; later calls find the list non-empty and add no second copy.
    if (names.GetCount() == 0)
    {
        names.Add("Repeat Sequence", CBrickPlugInSequence::REPEAT_SEQUENCE);
        names.Add("Stop", CBrickPlugInSequence::STOP);
    }
    return names;
}

} // namespace

void CBrickPlugInSequence::RegisterProperties(CClassInfo* classInfo)
{
    auto* steps = new ArrayProperty("Steps", VP_MEMBER(m_StepCount), VP_MEMBER(m_StepCapacity), VP_MEMBER(m_pSteps),
                                    "m_PlugIns", true,
                                    new ObjectPointerProperty("Step", ArrayElementMember<CBrickPlugIn*>(),
                                                              CBrickPlugIn::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                                    EDITOR_EDITABLE);
    g_pStepsProperty = steps;
    classInfo->AddProperty(steps);
    auto* current = new UnsignedIntProperty("Current Step Index", "0 based", VP_MEMBER(m_CurrentStep), EDITOR_HIDDEN,
                                            0, nullptr, 0, 0);
    current->SetOmitWhenDefault(true);
    classInfo->AddProperty(current);
    auto* whenDone = new LibraryItemProperty("When Done", VP_MEMBER(m_WhenDone), &GetWhenDoneNames(), EDITOR_EDITABLE,
                                             "Repeat Sequence", nullptr, false);
    whenDone->SetOmitWhenDefault(true);
    classInfo->AddProperty(whenDone);
}

CBrickPlugInSequence::CBrickPlugInSequence()
    : m_pSteps(nullptr)
    , m_StepCount(0)
    , m_StepCapacity(0)
    , m_CurrentStep(0)
    , m_WhenDone(REPEAT_SEQUENCE)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInSequence::~CBrickPlugInSequence()
{
    DestroyProperties(SGetClassInfo());
}

CBrickPlugIn* CBrickPlugInSequence::GetActiveChild(uint32_t) const
{
    // The index is ignored because at most one child is active. Callers must check
    // GetActiveChildCount first: once the sequence has ended, m_CurrentStep lies past the array.
    return m_pSteps[m_CurrentStep];
}

void CBrickPlugInSequence::AddStep(CBrickPlugIn* step)
{
    *static_cast<CBrickPlugIn**>(g_pStepsProperty->AppendElement(this)) = step;
}

void CBrickPlugInSequence::RemoveStep(CBrickPlugIn* step)
{
    for (uint32_t i = 0; i < m_StepCount; i++)
    {
        if (m_pSteps[i] != step)
            continue;
        // A null slot deletes nothing when the array shrinks.
        m_pSteps[i] = nullptr;
        g_pStepsProperty->SetCount(this, m_StepCount - 1, static_cast<int32_t>(i));
        return;
    }
}

void CBrickPlugInSequence::Start(CSprite* sprite)
{
    // Back to the first step whatever the earlier state, so a sequence nested in a repeating one
    // runs afresh each time it is reached. Later steps are started by Advance when their turn
    // comes.
    m_CurrentStep = 0;
    if (m_StepCount > 0 && m_pSteps[0] != nullptr)
        m_pSteps[0]->Start(sprite);
}

void CBrickPlugInSequence::Advance()
{
    // With three steps and the index at 2, it becomes 3, then wraps to 0 under "Repeat Sequence"
    // or stays at 3 under "Stop". A single repeating step wraps to itself and is started again.
    m_CurrentStep++;
    if (m_CurrentStep >= m_StepCount && m_WhenDone == REPEAT_SEQUENCE)
        m_CurrentStep = 0;
    if (m_CurrentStep < m_StepCount && m_pSteps[m_CurrentStep] != nullptr)
    {
        // Advance gets no sprite from its callers, so it is looked up through the owner; without
        // an owner the step starts with null.
        CBrickBase* owner = GetOwner();
        m_pSteps[m_CurrentStep]->Start(owner != nullptr ? owner->GetSprite() : nullptr);
    }
}

void CBrickPlugInSequence::Update(PlugInStepRecord& record)
{
    if (m_CurrentStep < m_StepCount && m_pSteps[m_CurrentStep] != nullptr)
        m_pSteps[m_CurrentStep]->Update(record);
    if (record.done)
    {
        // Cleared so that whatever holds this sequence does not take the end of one step for the
        // end of the whole.
        record.done = false;
        Advance();
    }
    // Tested after the hand-over, so under "Stop" the update that finishes the last step already
    // reports done, and so does each later one.
    if (m_CurrentStep >= m_StepCount)
        record.done = true;
}

void CBrickPlugInSequence::OnMessage(CMessage& message)
{
    // The current step sees the message before the sequence acts on it. A sequence nested in that
    // step can thus advance and mark the message handled, and this one then stays where it is: one
    // message moves only the innermost sequence.
    if (m_CurrentStep < m_StepCount && m_pSteps[m_CurrentStep] != nullptr)
        m_pSteps[m_CurrentStep]->OnMessage(message);
    if (message.GetTypeId() != GetAdvanceToNextItemInSequenceMessageId() || message.IsHandled())
        return;
    Advance();
    message.SetHandled(true);
}
