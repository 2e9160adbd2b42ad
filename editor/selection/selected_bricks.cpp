/*
 * Keeps an ordered list of bricks without null entries or duplicates added through Append. The
 * storage is described to the class system as an array property, and growing or shrinking goes
 * through that property so that count, capacity and memory stay in step. The array deletes the
 * objects it drops, so entries are set to null before a shrink that must leave the bricks alive.
 */
#include "editor/selection/selected_bricks.h"

#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/bricks/base/brick_base.h"

VP_IMPLEMENT_CLASS(CSelectedBricks, CObject, 1.0f)

namespace {

// The name must stay the same as the one given in RegisterProperties, since the result is used
// without a null check.
const ArrayProperty& BrickArray()
{
    return *static_cast<const ArrayProperty*>(CSelectedBricks::SGetClassInfo()->FindProperty("Bricks"));
}

} // namespace

void CSelectedBricks::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new ArrayProperty("Bricks", VP_MEMBER(m_BrickCount), VP_MEMBER(m_BrickCapacity),
                          VP_MEMBER(m_pSelectedBrickArray), "m_pSelectedBrickArray", true,
                          new ObjectPointerProperty("Brick", ArrayElementMember<CBrickBase*>(),
                                                    CBrickBase::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                          EDITOR_EDITABLE));
}

CSelectedBricks::CSelectedBricks()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CSelectedBricks::~CSelectedBricks()
{
    // Bricks still listed are deleted here, which is why a list of borrowed bricks must be emptied
    // first.
    DestroyProperties(SGetClassInfo());
}

bool CSelectedBricks::Contains(const CBrickBase* brick) const
{
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        if (m_pSelectedBrickArray[i] == brick)
            return true;
    }
    return false;
}

void CSelectedBricks::Append(CBrickBase* brick)
{
    if (brick == nullptr || Contains(brick))
        return;
    *static_cast<CBrickBase**>(BrickArray().AppendElement(this)) = brick;
}

void CSelectedBricks::Remove(const CBrickBase* brick)
{
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        if (m_pSelectedBrickArray[i] == brick)
        {
            // A null entry is what the array deletes when it shrinks.
            m_pSelectedBrickArray[i] = nullptr;
            // Shrinks at the entry's own index: removing B from A, B, C clears entry 1 and asks
            // for a count of 2 at position 1.
            BrickArray().SetCount(this, m_BrickCount - 1, static_cast<int32_t>(i));
            return;
        }
    }
}

void CSelectedBricks::Empty()
{
    for (uint32_t i = 0; i < m_BrickCount; i++)
        m_pSelectedBrickArray[i] = nullptr;
    BrickArray().SetCount(this, 0);
}
