/*
 * Registers and manages the two values of a split entry, the brick to spawn and its drift, which
 * CBrickSplitN::SpawnChildren reads.
 */
#include "game/bricks/spawning_kinds/brick_split_n_child.h"

#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "game/bricks/base/brick_base.h"

VP_IMPLEMENT_CLASS(CBrickSplitNChild, CObject, 0.0f)

void CBrickSplitNChild::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new ObjectPointerProperty("Child Brick", VP_MEMBER(m_pChildBrick),
                                                     CBrickBase::SGetClassInfo(), EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new FloatPointProperty("Drift Velocity", VP_MEMBER(m_DriftVelocity), EDITOR_EDITABLE, 0.0f,
                                                  0.0f, nullptr));
}

// The pointer starts as null, before the property calls run. An entry that still has no brick when
// the splitter breaks is skipped by SpawnChildren.
CBrickSplitNChild::CBrickSplitNChild()
    : m_pChildBrick(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickSplitNChild::~CBrickSplitNChild()
{
    DestroyProperties(SGetClassInfo());
}
