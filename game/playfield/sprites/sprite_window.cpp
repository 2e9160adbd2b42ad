/*
 * Forwards a window's updates and draws to the one sprite it owns, which may be null.
 */
#include "game/playfield/sprites/sprite_window.h"

#include "game/playfield/sprites/sprite.h"

SpriteWindow::SpriteWindow(CJWindow* parent, CSprite* sprite)
    : CJWindow(parent, "~SpriteWindow")
    , m_pSprite(nullptr)
{
    SetSprite(sprite);
}

SpriteWindow::~SpriteWindow()
{
    delete m_pSprite;
}

void SpriteWindow::SetSprite(CSprite* sprite)
{
    // The held sprite goes first, so the new one must be a different object.
    delete m_pSprite;
    m_pSprite = sprite;
    PlaceSprite();
}

void SpriteWindow::Update(float)
{
    if (m_pSprite != nullptr)
        m_pSprite->Update();
}

void SpriteWindow::Draw(CFrameInterface& frame)
{
    if (m_pSprite != nullptr)
        m_pSprite->Draw(&frame);
}

void SpriteWindow::PlaceSprite()
{
    if (m_pSprite == nullptr)
        return;
    CRect bounds;
    m_pSprite->GetBounds(bounds);
    // Bounds from (-16, -8) to (16, 8) put the sprite at (16, 8) in a 32 by 16 window.
    m_pSprite->SetPosition(Vector2{static_cast<float>(-bounds.left), static_cast<float>(-bounds.top)});
    SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
}
