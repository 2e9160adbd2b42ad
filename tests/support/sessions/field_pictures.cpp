/*
 * Reads rectangles of the playfield's draw frame into packed colours and counts where two readings
 * differ. The check built on them reads the field as it stands, has the editor lay the round out
 * again, and compares the two.
 */
#include "tests/support/sessions/field_pictures.h"

#include <gtest/gtest.h>

#include "editor/window/level_editor_window.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/sessions/editor_session.h"

std::vector<uint32_t> FieldPixelsIn(const CRect& rect)
{
    std::vector<uint32_t> pixels;
    const CDirtyRectFrame* field = GetPlayfieldHooks().GetDrawFrame();
    EXPECT_NE(field, nullptr);
    for (int32_t y = rect.top; field != nullptr && y < rect.bottom; y++)
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            CColor colour;
            EXPECT_TRUE(field->GetPixel(x, y, colour));
            // Packed as 0xRRGGBB: red 1, green 2, blue 3 gives 0x010203.
            pixels.push_back(static_cast<uint32_t>(colour.m_Red) << 16 | static_cast<uint32_t>(colour.m_Green) << 8 |
                             colour.m_Blue);
        }
    return pixels;
}

CRect AroundBrick(CPoint point)
{
    // A brick at (200, 100) gives 150 to 250 across and 70 to 130 down.
    return CRect{point.x - 50, point.y - 30, point.x + 50, point.y + 30};
}

size_t PixelsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t apart = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        apart += a[i] != b[i] ? 1 : 0;
    return apart;
}

void ExpectShownAsLaidOut(CGameSessionDriver& session, const CRect& rect, const std::vector<uint32_t>& before,
                          const char* stale)
{
    // Read before the relay, which would draw over a stale picture and hide it.
    const std::vector<uint32_t> shown = FieldPixelsIn(rect);
    GetLevelEditor()->RelayRound(true);
    RunPasses(session, 2);
    const std::vector<uint32_t> relaid = FieldPixelsIn(rect);
    ASSERT_GT(PixelsApart(relaid, before), 0u) << "the picture laid out again is the one before: no change to see";
    EXPECT_EQ(PixelsApart(shown, relaid), 0u) << stale;
}
