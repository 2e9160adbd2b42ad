/*
 * Keeps sprites in a doubly linked list whose links live in the sprites themselves, so a sprite
 * can be in one list at a time. The list owns its members and deletes them when it is destroyed or
 * when they are found dead after an update pass. Drawing and updating go from head to tail, so the
 * order of insertion is also the drawing order.
 */
#include "game/playfield/sprites/sprite_list.h"

#include "game/playfield/sprites/sprite.h"

CSpriteList::CSpriteList()
    : m_pHead(nullptr)
    , m_pTail(nullptr)
{
}

CSpriteList::~CSpriteList()
{
    DeleteAll();
}

void CSpriteList::Append(CSprite* sprite)
{
    // Overwrites the sprite's links unseen, so it must not be in a list at this point.
    sprite->m_pPrevious = m_pTail;
    sprite->m_pNext = nullptr;
    if (m_pTail != nullptr)
        m_pTail->m_pNext = sprite;
    else
        m_pHead = sprite;
    m_pTail = sprite;
}

void CSpriteList::Prepend(CSprite* sprite)
{
    sprite->m_pNext = m_pHead;
    sprite->m_pPrevious = nullptr;
    if (m_pHead != nullptr)
        m_pHead->m_pPrevious = sprite;
    else
        m_pTail = sprite;
    m_pHead = sprite;
}

// The old sprite's links are cleared, so nothing reaches the list through
// it and it may join a list again.
void CSpriteList::Replace(CSprite* oldSprite, CSprite* newSprite)
{
    // The new sprite takes over the exact place. The old one is not deleted and passes to the
    // caller. When a sprite is replaced during its own update, the pass has already read the next
    // link, so the newcomer waits for the next pass.
    newSprite->m_pNext = oldSprite->m_pNext;
    newSprite->m_pPrevious = oldSprite->m_pPrevious;
    if (newSprite->m_pNext != nullptr)
        newSprite->m_pNext->m_pPrevious = newSprite;
    if (newSprite->m_pPrevious != nullptr)
        newSprite->m_pPrevious->m_pNext = newSprite;
    if (m_pHead == oldSprite)
        m_pHead = newSprite;
    if (m_pTail == oldSprite)
        m_pTail = newSprite;
    oldSprite->m_pNext = nullptr;
    oldSprite->m_pPrevious = nullptr;
}

void CSpriteList::Unlink(CSprite* sprite)
{
    // The search protects the list: Detach on a stranger with null links would set both head and
    // tail to null and lose all members.
    CSprite* member = m_pHead;
    while (member != nullptr && member != sprite)
        member = member->m_pNext;
    if (member != nullptr)
        Detach(sprite);
}

void CSpriteList::Detach(CSprite* sprite)
{
    if (sprite->m_pPrevious != nullptr)
        sprite->m_pPrevious->m_pNext = sprite->m_pNext;
    else
        m_pHead = sprite->m_pNext;
    if (sprite->m_pNext != nullptr)
        sprite->m_pNext->m_pPrevious = sprite->m_pPrevious;
    else
        m_pTail = sprite->m_pPrevious;
    sprite->m_pNext = nullptr;
    sprite->m_pPrevious = nullptr;
}

void CSpriteList::DeleteAll()
{
    while (m_pHead != nullptr)
    {
        CSprite* sprite = m_pHead;
        // Detached before the delete, so the list is whole while the destructor runs.
        Detach(sprite);
        delete sprite;
    }
}

int32_t CSpriteList::Count() const
{
    int32_t count = 0;
    for (CSprite* sprite = m_pHead; sprite != nullptr; sprite = sprite->m_pNext)
        count++;
    return count;
}

void CSpriteList::Draw(CFrameInterface* frame)
{
    for (CSprite* sprite = m_pHead; sprite != nullptr; sprite = sprite->m_pNext)
        sprite->Draw(frame);
}

void CSpriteList::DrawShadows(CFrameInterface* frame)
{
    for (CSprite* sprite = m_pHead; sprite != nullptr; sprite = sprite->m_pNext)
        sprite->DrawShadow(frame);
}

void CSpriteList::DrawOverlays(CFrameInterface* frame)
{
    for (CSprite* sprite = m_pHead; sprite != nullptr; sprite = sprite->m_pNext)
        sprite->DrawOverlay(frame);
}

// The next link is read before each update: a sprite appended during the
// pass is updated in it, unless the sprite updating then was the tail.
void CSpriteList::UpdateAndReap()
{
    for (CSprite* sprite = m_pHead; sprite != nullptr;)
    {
        CSprite* next = sprite->m_pNext;
        sprite->Update();
        sprite = next;
    }
    // Reaping waits until all updates are done, so a sprite killed by an earlier one's update
    // stays linked and still gets its turn.
    for (CSprite* sprite = m_pHead; sprite != nullptr;)
    {
        CSprite* next = sprite->m_pNext;
        if (sprite->IsDead())
        {
            Detach(sprite);
            delete sprite;
        }
        sprite = next;
    }
}

bool CSpriteList::CollidePairs(SpritePairCallback first, void* firstData, CSpriteList& other, SpritePairCallback second,
                               void* secondData)
{
    bool touched = false;
    for (CSprite* a = m_pHead; a != nullptr; a = a->m_pNext)
    {
        if (!a->IsActive())
            continue;
        // Within one list b starts behind a, so A, B, C gives the pairs AB, AC and BC, each once;
        // two lists try all combinations.
        CSprite* b = &other == this ? a->m_pNext : other.m_pHead;
        for (; b != nullptr; b = b->m_pNext)
        {
            if (b == a || !a->Collides(b))
                continue;
            // Each callback gets its own list's sprite first. The walk reads the links of a and b
            // afterwards, so a callback may kill them but must not delete or unlink them.
            if (first != nullptr)
                first(a, b, firstData);
            if (second != nullptr)
                second(b, a, secondData);
            touched = true;
        }
    }
    return touched;
}
