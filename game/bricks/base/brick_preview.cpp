/*
 * Draws a style sheet's brick in item browsers through a sprite of its own, made in the
 * constructor. Each method copes with a missing sprite, so an index without a style sheet draws
 * nothing.
 */
#include "game/bricks/base/brick_preview.h"

#include "engine/graphics/frames/frame.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"

CBrickPreview::CBrickPreview(VirtualArray* list, int32_t itemIndex)
    : CResourceRef(list, itemIndex)
    , m_pSprite(MakeBrickSpriteFromStyle(GetBrickStyleSheetLibrary(), itemIndex))
{
}

CBrickPreview::~CBrickPreview() = default;

CResourceRef* CBrickPreview::Create(VirtualArray* list, int32_t itemIndex)
{
    return new CBrickPreview(list, itemIndex);
}

void CBrickPreview::Draw(CFrameInterface* target, CPoint point)
{
    if (!m_pSprite)
        return;
    // The sprite is moved to the requested point before each draw, so it keeps no fixed place
    // between calls.
    m_pSprite->SetPosition({static_cast<float>(point.x), static_cast<float>(point.y)});
    m_pSprite->Draw(target);
}

// The elapsed time is ignored: each call is one appearance step, whatever its length.
void CBrickPreview::Update(float)
{
    // The sprite's behaviour is the brick it was made with.
    if (m_pSprite)
        static_cast<CBrickBase*>(m_pSprite->GetAI())->UpdateAppearance();
}

void CBrickPreview::GetBounds(CRect& bounds)
{
    if (m_pSprite)
        m_pSprite->GetBounds(bounds);
    else
        bounds = CRect{0, 0, kNoPictureEdge, kNoPictureEdge};
}
