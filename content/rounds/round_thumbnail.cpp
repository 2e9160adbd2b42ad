/*
 * Paints a round at full screen size on an off-screen frame, then has the level make its thumbnail
 * from that frame. The background goes down first and the bricks over it in list order. Whatever
 * has no picture is passed over, so a round with a missing background or style still reaches the
 * thumbnail step.
 */
#include "content/rounds/round_thumbnail.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"

namespace {

constexpr uint32_t kScreenWidth = 800;
constexpr uint32_t kScreenHeight = 600;

void DrawBackground(CFrame& screen, const CBrickLayout& level)
{
    const CBackgroundDefinition* theme =
        GetBackgroundLibrary().GetItemObject(static_cast<uint32_t>(level.m_Background));
    // An image number of 0 counts as no picture; the bricks are then drawn without a background.
    if (theme == nullptr || theme->m_BackgroundImage == 0)
        return;
    CFrame* picture = GetFrameList().GetItemObject(static_cast<uint32_t>(theme->m_BackgroundImage));
    if (picture != nullptr)
        screen.BlitAt(picture, 0, 0, &GetBlitNormal());
}

// Each brick shows the first frame of its style's look where its sprite is
// placed when the round is laid.
void DrawBricks(CFrame& screen, const CBrickLayout& level)
{
    for (uint32_t i = 0; i < level.GetBrickCount(); i++)
    {
        const CBrickBase* brick = level.GetBrick(i);
        const CBrickStyleSheet* style = brick->GetStyleSheet();
        // The test for zero or less comes before the cast, which would turn a negative number into
        // a huge index.
        if (style == nullptr || style->GetPrimarySequence() <= 0)
            continue;
        const CSequence* look = GetSequenceList().GetItemObject(static_cast<uint32_t>(style->GetPrimarySequence()));
        if (look == nullptr || look->GetFrameCount() == 0)
            continue;
        const Vector2 centre = brick->GetStartCenter();
        screen.BlitAt(look->GetFrame(0), static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y),
                      &GetBlitNormal());
    }
}

} // namespace

void DrawRoundThumbnail(CObject& round)
{
    // The cast is unchecked, so the object must be a CBrickLayout, the class AddRound names at the
    // head of its text.
    CBrickLayout& level = static_cast<CBrickLayout&>(round);
    CFrame screen;
    screen.Create(kScreenWidth, kScreenHeight, GetDisplayBitDepth());
    DrawBackground(screen, level);
    DrawBricks(screen, level);
    level.SetThumbnailFromScreen(screen);
}
