/*
 * Tiles a texture over a rectangle; the short form passes one rectangle as both source and
 * destination, and a null texture leaves the frame untouched.
 */
#include "engine/ui/drawing/texture_tiling.h"

#include "engine/blit/types/blit_tiling.h"
#include "engine/graphics/frames/frame_interface.h"

void TileTexture(CFrameInterface& frame, CFrameInterface* texture, const CRect& rect)
{
    TileTexture(frame, texture, rect, rect);
}

void TileTexture(CFrameInterface& frame, CFrameInterface* texture, CRect source, CRect destination)
{
    if (texture != nullptr)
        frame.Blit(texture, source, destination, &GetBlitTile());
}
