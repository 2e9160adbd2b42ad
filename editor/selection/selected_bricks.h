#pragma once

#include <cstdint>

#include "engine/object/object.h"

class CBrickBase;

// A list of bricks in the order they were chosen. The editor's selection is
// one: it points at the round's own bricks and must be emptied (Empty,
// which deletes nothing) before it goes. A copy read from the clipboard is
// another: it owns the bricks the reader made, and deleting it deletes them.
class CSelectedBricks : public CObject
{
    VP_DECLARE_CLASS(CSelectedBricks)
public:
    CSelectedBricks();
    ~CSelectedBricks() override;

    uint32_t GetCount() const { return m_BrickCount; }
    CBrickBase* Get(uint32_t index) const { return m_pSelectedBrickArray[index]; }
    CBrickBase* GetFirst() const { return m_BrickCount > 0 ? m_pSelectedBrickArray[0] : nullptr; }
    bool Contains(const CBrickBase* brick) const;
    // Appends a brick not yet listed.
    void Append(CBrickBase* brick);
    // Forgets the brick's entry without deleting the brick.
    void Remove(const CBrickBase* brick);
    // Forgets every entry without deleting any brick.
    void Empty();

private:
    uint32_t m_BrickCount;
    uint32_t m_BrickCapacity;
    CBrickBase** m_pSelectedBrickArray;
};
