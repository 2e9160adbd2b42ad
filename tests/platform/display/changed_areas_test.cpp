#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/platform/display/memory_display_device.h"

namespace {

constexpr DisplayRect WHOLE = {0, 0, 640, 480};
constexpr DisplayRect SPRITE = {10, 10, 20, 20};
constexpr DisplayRect INSIDE_SPRITE = {12, 12, 15, 15};
constexpr DisplayRect BALL = {50, 50, 60, 60};
constexpr DisplayRect PAST_THE_EDGE = {630, 470, 700, 500};
constexpr DisplayRect CLIPPED = {630, 470, 640, 480};

// Comparable and printable.
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> Corners(const std::vector<DisplayRect>& rects)
{
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> corners;
    for (const DisplayRect& rect : rects)
        corners.emplace_back(rect.left, rect.top, rect.right, rect.bottom);
    return corners;
}

// A display that records where each present looked for the new picture,
// and answers that its window changed where the test says.
class RecordingDisplay : public MemoryDisplayDevice
{
public:
    std::vector<DisplayRect> nextWindowChanges;
    std::vector<DisplayRect> lookedAt;

protected:
    bool ShowPicture(const DisplayPicture&, const std::vector<DisplayRect>& candidates,
                     std::vector<DisplayRect>& windowChanges) override
    {
        lookedAt = candidates;
        windowChanges = nextWindowChanges;
        return true;
    }
};

struct Present
{
    // Drawn into the back surface, each under a lock for its area alone.
    std::vector<DisplayRect> drawn;
    // Where the window's picture changed with the present.
    std::vector<DisplayRect> windowChanged;
    std::vector<DisplayRect> expectedLookedAt;
};

void RunPresents(RecordingDisplay& display, bool fullScreen, const std::vector<Present>& presents)
{
    for (size_t i = 0; i < presents.size(); i++)
    {
        SCOPED_TRACE(testing::Message() << "present " << i);
        for (const DisplayRect& area : presents[i].drawn)
        {
            DisplayLock lock;
            ASSERT_TRUE(display.LockBackSurfaceToChange(area, lock));
            display.UnlockBackSurface();
        }
        display.nextWindowChanges = presents[i].windowChanged;
        ASSERT_TRUE(fullScreen ? display.Flip() : display.PresentWindowed());
        EXPECT_EQ(Corners(display.lookedAt), Corners(presents[i].expectedLookedAt));
    }
}

// A chain of three surfaces: each present looks where its own surface was
// drawn on, and where the presents since it was last shown changed the
// window; a still picture looks nowhere once the chain has gone round.
TEST(ChangedAreasAcrossTheChain, EachPresentLooksWhereItsSurfaceMayDifferFromTheWindow)
{
    RecordingDisplay display;
    ASSERT_TRUE(display.Create());
    ASSERT_TRUE(display.SetCooperativeLevel(nullptr, true));
    ASSERT_TRUE(display.SetDisplayMode({640, 480, 16}));
    ASSERT_TRUE(display.CreateFlipChain(2, true));
    RunPresents(display, true,
                {
                    // New surfaces are each looked at whole once.
                    {{}, {WHOLE}, {WHOLE}},
                    {{}, {}, {WHOLE}},
                    {{}, {}, {WHOLE}},
                    // A sprite drawn, and shown on the next two surfaces.
                    {{SPRITE}, {SPRITE}, {SPRITE}},
                    {{}, {SPRITE}, {SPRITE}},
                    // Drawn there again, and a ball beside it: the sprite
                    // once.
                    {{BALL, INSIDE_SPRITE}, {BALL}, {SPRITE, BALL}},
                    {{}, {}, {SPRITE, BALL}},
                    {{}, {}, {BALL}},
                    // Still: nothing.
                    {{}, {}, {}},
                    {{}, {}, {}},
                    // Areas past the edge are clipped to the surface.
                    {{PAST_THE_EDGE}, {}, {CLIPPED}},
                });
}

TEST(ChangedAreasAcrossTheChain, AWindowedSurfaceLooksWhereItWasDrawnAlone)
{
    RecordingDisplay display;
    ASSERT_TRUE(display.Create());
    ASSERT_TRUE(display.SetCooperativeLevel(nullptr, false));
    ASSERT_TRUE(display.CreateWindowedSurfaces(640, 480));
    RunPresents(display, false,
                {
                    {{}, {WHOLE}, {WHOLE}},
                    {{SPRITE}, {SPRITE}, {SPRITE}},
                    {{}, {}, {}},
                    {{BALL}, {BALL}, {BALL}},
                });
}

// Past the most areas, a lock for anywhere, a fill, or restored surfaces:
// the surface is looked at whole, or where filled.
TEST(ChangedAreasAcrossTheChain, ManyAreasOrALockForAnywhereLookAtTheWholeSurface)
{
    RecordingDisplay display;
    ASSERT_TRUE(display.Create());
    ASSERT_TRUE(display.SetCooperativeLevel(nullptr, false));
    ASSERT_TRUE(display.CreateWindowedSurfaces(640, 480));
    RunPresents(display, false, {{{}, {WHOLE}, {WHOLE}}});

    std::vector<DisplayRect> rows;
    for (int32_t y = 0; y <= static_cast<int32_t>(ChangedAreas::MOST_AREAS); y++)
        rows.push_back({0, y, 10, y + 1});
    RunPresents(display, false, {{rows, {}, {WHOLE}}});
    rows.pop_back();
    RunPresents(display, false, {{rows, {}, rows}});

    DisplayLock lock;
    ASSERT_TRUE(display.LockBackSurface(lock));
    display.UnlockBackSurface();
    RunPresents(display, false, {{{SPRITE}, {}, {WHOLE}}});

    ASSERT_TRUE(display.FillBackSurface(BALL, 0));
    RunPresents(display, false, {{{}, {}, {BALL}}});

    ASSERT_TRUE(display.Restore(DisplaySurfaceKind::BACK));
    RunPresents(display, false, {{{}, {}, {WHOLE}}, {{}, {}, {}}});
}

} // namespace
