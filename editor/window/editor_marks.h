#pragma once

#include <cstdint>

class CFrameInterface;
class CSprite;

// The editor's marks over what the playfield draws while it is open: a
// brick draws its own overlay (its grid outline bright when selected), any
// other sprite with a polygon gets that outline in dark green.
void DrawEditorMarks(CFrameInterface* frame, CSprite* sprite);
// The marks of the round's background items of the layer (1 back, 0 front).
void DrawBackgroundEditorMarks(CFrameInterface* frame, int32_t layerKey);
