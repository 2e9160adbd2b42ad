#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/platform/display/cursor.h"
#include "engine/platform/display/window_placement.h"
#include "engine/platform/input/system_events.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace {

struct Move
{
    int x;
    int y;
};

std::vector<Move> PolledMoves()
{
    std::vector<Move> moves;
    SystemEvent event;
    while (PollSystemEvent(event))
    {
        if (event.kind == SystemEventKind::MouseMove)
            moves.push_back({event.x, event.y});
    }
    return moves;
}

} // namespace

// The game moves its own pointer and then warps the system's there: the
// warp is no input on any driver (the headless one reports a warp at
// once), while the player's moves before and after it all arrive.
TEST(PointerWarp, AWarpIsNoMoveButTheMovesAroundItArrive)
{
    struct Case
    {
        const char* name;
        std::vector<Move> before;
        std::vector<Move> after;
        std::vector<Move> expected;
    };
    const Case cases[] = {
        {"the warp alone", {}, {}, {}},
        {"a move waiting before it", {{10, 20}}, {}, {{10, 20}}},
        {"a move after it", {}, {{40, 50}}, {{40, 50}}},
        {"moves on both sides", {{10, 20}}, {{40, 50}}, {{40, 50}}},
    };
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    WindowHandle window = CreateHiddenWindow("Warp", 800, 600);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Each warp goes somewhere new: a warp to where the pointer already
    // stands is no move on any driver.
    int target = 100;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        target += 7;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const Move& move : test.before)
            PushSdlEvent(SdlMotionEvent(move.x, move.y));
        WarpPointer(window, target, target + 1);
        for (const Move& move : test.after)
            PushSdlEvent(SdlMotionEvent(move.x, move.y));
        const std::vector<Move> moves = PolledMoves();
        ASSERT_EQ(moves.size(), test.expected.size());
        for (size_t i = 0; i < moves.size(); i++)
        {
            EXPECT_EQ(moves[i].x, test.expected[i].x);
            EXPECT_EQ(moves[i].y, test.expected[i].y);
        }
    }
    SDL_DestroyWindow(window);
}
