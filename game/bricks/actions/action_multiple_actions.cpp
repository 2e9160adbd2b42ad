/*
 * Keeps a list of child actions in a property-managed array and runs them through their own
 * Execute, so each child's nesting limit still applies. The base class holds the array and changes
 * its length through the registered array property; the derived kinds differ in which children
 * they run. Slots may be null, and the code that walks or draws from the list passes over them.
 */
#include "game/bricks/actions/action_multiple_actions.h"

#include "engine/core/maths/random_r250.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CActionMultipleActions, CAction, 1.0f)
VP_IMPLEMENT_CLASS(CActionSimultaneousActions, CActionMultipleActions, 1.0f)
VP_IMPLEMENT_CLASS(CActionRandomAction, CActionMultipleActions, 1.0f)

namespace {

const ArrayProperty* g_pActionsProperty = nullptr;

} // namespace

void CActionMultipleActions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Script");
    auto* element =
        new ObjectPointerProperty("Action", ArrayElementMember<CAction*>(), CAction::SGetClassInfo(), EDITOR_EDITABLE,
                                  nullptr);
    auto* actions = new ArrayProperty("Action", VP_MEMBER(m_Count), VP_MEMBER(m_Capacity), VP_MEMBER(m_pActions),
                                      "m_pActions", true, element, EDITOR_EDITABLE);
    // AddAction and TakeChild resize through this pointer, so the class must be registered before
    // either is called.
    g_pActionsProperty = actions;
    classInfo->AddProperty(actions);
}

CActionMultipleActions::CActionMultipleActions()
    : m_pActions(nullptr)
    , m_Count(0)
    , m_Capacity(0)
{
    ConstructProperties(SGetClassInfo());
}

CActionMultipleActions::~CActionMultipleActions()
{
    DestroyProperties(SGetClassInfo());
}

// AppendElement returns the address of the new slot, which is filled here; the list then owns the
// action.
void CActionMultipleActions::AddAction(CAction* action)
{
    *static_cast<CAction**>(g_pActionsProperty->AppendElement(this)) = action;
}

// Ownership passes to the caller. The index must be below m_Count: nothing checks it, and on an
// empty list the unsigned m_Count - 1 would wrap.
CAction* CActionMultipleActions::TakeChild(uint32_t index)
{
    CAction* child = m_pActions[index];
    // A null slot deletes nothing when the array shrinks.
    m_pActions[index] = nullptr;
    g_pActionsProperty->SetCount(this, m_Count - 1, static_cast<int32_t>(index));
    return child;
}

void CActionMultipleActions::GetDescription(CString& out, const char* wordToRemove) const
{
    GetClassInfo()->GetDisplayName(out, wordToRemove);
    out += "(";
    // A flag rather than the index decides the comma, so slots of null, A, B give "(A,B)" with no
    // leading comma.
    bool first = true;
    for (uint32_t i = 0; i < m_Count; i++)
    {
        if (m_pActions[i] == nullptr)
            continue;
        CString kind;
        m_pActions[i]->GetClassInfo()->GetDisplayName(kind, "Action");
        if (!first)
            out += ",";
        out += kind;
        first = false;
    }
    out += ")";
}

void CActionSimultaneousActions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetHelpText(
        "Execute two or more action in any spot that normally allows only a single action to be executed.");
}

CActionSimultaneousActions::CActionSimultaneousActions()
{
    ConstructProperties(SGetClassInfo());
}

CActionSimultaneousActions::~CActionSimultaneousActions()
{
    DestroyProperties(SGetClassInfo());
}

void CActionSimultaneousActions::DoExecute(bool& handled)
{
    // Taken before the loop, so actions that a child appends while running wait for the next
    // execution.
    const uint32_t count = m_Count;
    for (uint32_t i = 0; i < count; i++)
        if (m_pActions[i] != nullptr)
            m_pActions[i]->Execute(handled);
}

void CActionRandomAction::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetHelpText("Pick which action to execute at random.  Each time this action is executed it randomly "
                           "decides with action to execute next.  It is posable for the once action to be execute "
                           "twice in a row or more and another action never executed.");
}

CActionRandomAction::CActionRandomAction()
{
    ConstructProperties(SGetClassInfo());
}

CActionRandomAction::~CActionRandomAction()
{
    DestroyProperties(SGetClassInfo());
}

void CActionRandomAction::DoExecute(bool& handled)
{
    // An empty list has no index to draw, and its array may still be null.
    if (m_Count == 0)
        return;
    CAction* child = m_pActions[GameRandom().Below(m_Count)];
    // A null slot can be drawn too; that execution then does nothing instead of drawing again.
    if (child != nullptr)
        child->Execute(handled);
}
