/*
 * Each execution runs one child, the one at m_NextIndex, and then moves the index on, so that
 * index is what carries the sequence from call to call. Once it has passed the last child,
 * m_WhenDone decides whether it wraps, stays on the last child or stops. OnNewCycle is called
 * whenever a run begins at index 0; it is empty in the plain sequence, while the shuffled one
 * reorders the child list in place there.
 */
#include "game/bricks/actions/action_sequence.h"

#include <utility>

#include "engine/core/lists/named_value_list.h"
#include "engine/core/maths/random_r250.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unit_converter.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

VP_IMPLEMENT_CLASS(CActionSequence, CActionMultipleActions, 2.0f)
VP_IMPLEMENT_CLASS(CActionShuffledSequence, CActionSequence, 2.0f)

namespace {

CNamedValueList& GetWhenDoneNames()
{
    static CNamedValueList names;
    // Rows are added only while the list is empty, so later calls return the same table without
    // duplicates.
    if (names.GetCount() == 0)
    {
        names.Add("Repeat Sequence", CActionSequence::REPEAT_SEQUENCE);
        names.Add("Repeat Last Action", CActionSequence::REPEAT_LAST_ACTION);
        names.Add("Do Nothing", CActionSequence::DO_NOTHING);
    }
    return names;
}

// Built by a static initialiser, so the table exists before any class
// registers against it.
[[maybe_unused]] CNamedValueList& g_WhenDoneNames = GetWhenDoneNames();

} // namespace

void CActionSequence::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetHelpText("Execute a different action each time this action is executed.  The action are done in "
                           "sequential order");
    auto* next = new UnsignedIntProperty("Debug/Next Action Index", VP_MEMBER(m_NextIndex), EDITOR_READ_ONLY, 0,
                                         nullptr, 0, 0);
    next->SetConverter(&g_OneBasedConverter);
    classInfo->AddProperty(next);
    // The default is given as a row's text, so it has to match a name added in GetWhenDoneNames
    // and agree with the constructor's REPEAT_SEQUENCE.
    classInfo->AddProperty(new LibraryItemProperty("When Done", VP_MEMBER(m_WhenDone), &GetWhenDoneNames(),
                                                   EDITOR_EDITABLE, "Repeat Sequence", nullptr, false));
}

CActionSequence::CActionSequence()
    : m_NextIndex(0)
    , m_WhenDone(REPEAT_SEQUENCE)
{
    ConstructProperties(SGetClassInfo());
}

CActionSequence::~CActionSequence()
{
    DestroyProperties(SGetClassInfo());
}

void CActionSequence::OnNewCycle()
{
}

void CActionSequence::DoExecute(bool& handled)
{
    // A list without children has nothing to run, whatever "When Done" says.
    if (m_Count == 0)
        return;
    // With three children the index is 3 after the third run: repeating the sequence sets it to 0,
    // repeating the last action sets it to 2 and the increment below brings it back to 3, and
    // doing nothing leaves it at 3. A loaded index beyond the list takes the same path. The count
    // is not 0 here, so subtracting 1 cannot wrap.
    if (m_NextIndex >= m_Count)
    {
        if (m_WhenDone == REPEAT_SEQUENCE)
            m_NextIndex = 0;
        else if (m_WhenDone == REPEAT_LAST_ACTION)
            m_NextIndex = m_Count - 1;
        else
            return;
    }
    // Must come before the child is read, since the hook may reorder the list. A sequence that
    // starts part-way gets no call until it wraps. With a single child and "Repeat Last Action"
    // the index returns to 0 each time, so the hook runs on each execution.
    if (m_NextIndex == 0)
        OnNewCycle();
    // A null entry uses up a turn: this execution runs nothing, yet the index still moves on.
    if (m_pActions[m_NextIndex] != nullptr)
        m_pActions[m_NextIndex]->Execute(handled);
    m_NextIndex++;
}

void CActionShuffledSequence::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetHelpText(
        "Execute a different action each time this action is executed.  The action are done in RANDOM order.  An "
        "action is never called twice in a row and no action is called a second time until all the action have been "
        "called at least once.  This does not truely pick any action at random.  Instead it does each action in a "
        "random order.");
}

CActionShuffledSequence::CActionShuffledSequence()
{
    ConstructProperties(SGetClassInfo());
}

CActionShuffledSequence::~CActionShuffledSequence()
{
    DestroyProperties(SGetClassInfo());
}

void CActionShuffledSequence::OnNewCycle()
{
    // Only pointers are swapped, so each child, null entries included, keeps exactly one place in
    // the list. One number is drawn per slot, four for four children; a different number of draws
    // would shift what the shared generator gives to later callers in a seeded run.
    for (uint32_t i = 0; i < m_Count; i++)
        std::swap(m_pActions[i], m_pActions[GameRandom().Below(m_Count)]);
}
