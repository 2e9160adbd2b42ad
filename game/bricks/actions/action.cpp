/*
 * Runs an action's DoExecute inside a profile section, under a nesting count kept per object.
 */
#include "game/bricks/actions/action.h"

#include "engine/core/program/profiler.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CAction, CObject, 1.0f)

namespace {

CProfileSection g_ActionExecuteSection("Action_Execute");

} // namespace

void CAction::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Miscellaneous");
}

CAction::CAction()
    : m_Depth(0)
{
    ConstructProperties(SGetClassInfo());
}

CAction::~CAction()
{
    DestroyProperties(SGetClassInfo());
}

void CAction::Execute(bool& handled)
{
    CProfileScope scope(g_ActionExecuteSection);
    // Depths 0 to 3 run; a call that enters at 4 returns before the increment, so the count stays
    // balanced and handled keeps its value.
    if (m_Depth >= MAX_NESTED_EXECUTIONS)
        return;
    m_Depth++;
    DoExecute(handled);
    m_Depth--;
}

void CAction::DrawEditorOverlay(CFrameInterface*)
{
}
