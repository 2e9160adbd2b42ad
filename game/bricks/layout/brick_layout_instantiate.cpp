/*
 * Fills the playfield with one sprite per brick of the layout, carrying either a copy of the brick
 * or the layout's own brick on loan, and sets the background theme last.
 */
#include "game/bricks/layout/brick_layout.h"

#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"

void CBrickLayout::InstantiateForPlay(bool hidden)
{
    Instantiate(hidden, false);
}

void CBrickLayout::InstantiateForEditing(bool hidden)
{
    Instantiate(hidden, true);
}

void CBrickLayout::DetachBrickAIs()
{
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        if (m_pBricks[i] != nullptr)
            m_pBricks[i]->LeaveBorrower();
    }
}

void CBrickLayout::Instantiate(bool hidden, bool ownBricks)
{
    ComputePowerUpWeights();
    CPlayfield* playfield = GetPlayfield();
    playfield->m_pBackgroundSprites->DeleteAll();
    playfield->m_pFrontEffects->DeleteAll();
    playfield->m_pBricks->DeleteAll();
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        // Both branches dereference the entry, so the array must hold no null by now;
        // ReconcileBrickClasses drops such entries.
        CBrickBase* brick = m_pBricks[i];
        if (!ownBricks)
        {
            // A round runs on a new object of the same class, so the layout keeps its own brick.
            brick = static_cast<CBrickBase*>(m_pBricks[i]->CreateSameClass());
            brick->CopyFrom(*m_pBricks[i]);
        }
        CGameSprite* sprite = new CGameSprite;
        if (ownBricks)
            brick->LendToSprite(sprite);
        else
            brick->AttachToSprite(sprite);
        // A hidden brick still gets its sprite in the list; it merely starts inactive.
        if (hidden && !brick->AppearsWithoutBrickLayer())
            sprite->SetActive(false);
        playfield->m_pBricks->Append(sprite);
    }
    ApplyBackgroundTheme(m_Background, ownBricks);
}
