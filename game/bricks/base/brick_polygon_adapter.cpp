/*
 * Forwards polygon reads and writes to the brick, which it does not own and which must outlive it.
 */
#include "game/bricks/base/brick_polygon_adapter.h"

#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/game_sprite.h"

Polygon2D* CBrickPolygonAdapter::Get() const
{
    return m_pBrick->GetCollisionPolygon(m_pBrick->GetSprite());
}

void CBrickPolygonAdapter::Set(const Polygon2D& polygon) const
{
    m_pBrick->SetCollisionPolygon(polygon);
}
