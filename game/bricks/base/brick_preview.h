#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/lists/resource_ref.h"

class CGameSprite;

// An animated brick of one style sheet for item browsers: a sprite carrying
// a fresh brick of the style sheet's kind, drawn wherever the browser asks.
// It shows the brick's look and plays none of its game: what a brick does in
// play (its plug-ins, its motion, the idle particles of a Change Area) lands
// on the round's playfield, which would draw it over the round behind the
// browser, where nothing takes it away.
class CBrickPreview : public CResourceRef
{
public:
    CBrickPreview(VirtualArray* list, int32_t itemIndex);
    ~CBrickPreview() override;

    // The library's reference factory.
    static CResourceRef* Create(VirtualArray* list, int32_t itemIndex);

    void Draw(CFrameInterface* target, CPoint point) override;
    // One step of the brick's look.
    void Update(float seconds) override;
    void GetBounds(CRect& bounds) override;

private:
    // None when the library holds no such style sheet.
    std::unique_ptr<CGameSprite> m_pSprite;
};
