#pragma once

#include <cstdint>

#include "engine/object/object.h"
#include "engine/object/reflection.h"

class CFrameInterface;
class CSprite;
class Polygon2D;
struct CollisionMotion;

// One behaviour of a sprite's chain. The sprite calls the head of the chain;
// the update and the three draw hooks reach only the head unless a kind
// passes them on, while the collision queries walk the chain by default
// until a behaviour answers. A behaviour owns the rest of the chain.
//
// A behaviour lent to a sprite (CSprite::LendAI) belongs to someone else: the
// sprite lets go of it when the sprite goes, and it leaves the sprite's chain
// when its owner deletes it, so neither ever reaches the other freed.
class CSpriteAI : public CObject
{
    VP_DECLARE_CLASS(CSpriteAI)
public:
    CSpriteAI();
    ~CSpriteAI() override;

    CSpriteAI(const CSpriteAI&) = delete;
    CSpriteAI& operator=(const CSpriteAI&) = delete;

    // Once, when the behaviour joins a sprite.
    virtual void OnAttach(CSprite* sprite);
    // The collision queries (this and GetCollisionPolygon) are questions:
    // answering changes nothing, since the polygon pass asks them as often
    // or as seldom as it finds useful.
    virtual bool PassesThrough(CSprite* sprite, CSprite* other, const CollisionMotion& motion);
    // The sprite passes 0 as the argument.
    virtual void Update(CSprite* sprite, int32_t argument) = 0;
    virtual void AfterDraw(CSprite* sprite, CFrameInterface* frame);
    virtual void AfterDrawShadow(CSprite* sprite, CFrameInterface* frame);
    virtual void AfterDrawOverlay(CSprite* sprite, CFrameInterface* frame);
    virtual Polygon2D* GetCollisionPolygon(CSprite* sprite);

    CSpriteAI* GetNext() const { return m_pNext; }
    // Out of the chain of the sprite it is lent to; nothing when not lent.
    void LeaveBorrower();
    bool IsLent() const { return m_pBorrower != nullptr; }

protected:
    // The borrowing sprite let go of the behaviour.
    virtual void OnReleased(CSprite* sprite);

private:
    friend class CSprite;

    CSpriteAI* m_pNext;
    // The sprite that holds this behaviour lent; null when the behaviour is
    // its chain's own or on no sprite.
    CSprite* m_pBorrower;
};
