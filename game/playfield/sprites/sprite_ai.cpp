/*
 * Gives a sprite's behaviours their defaults: the attach, release and draw hooks do nothing, while
 * the two collision queries pass the question down the chain and end in false or null at its tail.
 */
#include "game/playfield/sprites/sprite_ai.h"

#include "game/playfield/sprites/sprite.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CSpriteAI, CObject, 1.0f)

void CSpriteAI::RegisterProperties(CClassInfo*)
{
}

CSpriteAI::CSpriteAI()
    : m_pNext(nullptr)
    , m_pBorrower(nullptr)
{
    ConstructProperties(SGetClassInfo());
}

CSpriteAI::~CSpriteAI()
{
    // Out of the borrower's chain first: what follows in it is the sprite's.
    LeaveBorrower();
    // The successor's destructor does the same, so deleting the head frees all that is still
    // linked.
    delete m_pNext;
    DestroyProperties(SGetClassInfo());
}

void CSpriteAI::OnAttach(CSprite*)
{
}

void CSpriteAI::OnReleased(CSprite*)
{
}

void CSpriteAI::LeaveBorrower()
{
    // ReleaseAI also clears m_pBorrower.
    if (m_pBorrower != nullptr)
        m_pBorrower->ReleaseAI(this);
}

bool CSpriteAI::PassesThrough(CSprite* sprite, CSprite* other, const CollisionMotion& motion)
{
    return m_pNext != nullptr && m_pNext->PassesThrough(sprite, other, motion);
}

void CSpriteAI::AfterDraw(CSprite*, CFrameInterface*)
{
}

void CSpriteAI::AfterDrawShadow(CSprite*, CFrameInterface*)
{
}

void CSpriteAI::AfterDrawOverlay(CSprite*, CFrameInterface*)
{
}

Polygon2D* CSpriteAI::GetCollisionPolygon(CSprite* sprite)
{
    return m_pNext != nullptr ? m_pNext->GetCollisionPolygon(sprite) : nullptr;
}
