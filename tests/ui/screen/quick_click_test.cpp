/*
 * Plays scripted SDL button events to a window tree, one pump and one root update per step, and
 * compares the button calls a probe window logged in that step with a table. The SDL session is
 * shared by the cases, while the tree is built anew for each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/pump_system_events.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/window_test_tree.h"

// Clicks as a quick hand or a touchpad's tap makes them: the SDL events of
// a press and its release reach the program in one pump, which the root
// reads once a frame. Each pump below is followed by one pass of the root.

namespace {

// The two lists run side by side: passes[i] is what the window gets after pumps[i]. An empty pump
// still runs a pass, which is how a release held back from the pass before shows up.
struct QuickClickCase
{
    const char* name;
    std::vector<std::vector<SDL_Event>> pumps;
    // What the window under the pointer got in each pass.
    std::vector<CallLog> passes;
};

// A click count of 2 marks the second press of a double click.
SDL_Event Press(Uint8 button, Uint8 clicks = 1)
{
    return SdlButtonEvent(true, button, clicks);
}

SDL_Event Release(Uint8 button, Uint8 clicks = 1)
{
    return SdlButtonEvent(false, button, clicks);
}

// SDL numbers left, middle and right 1, 2 and 3; the windows see 0, 2 and 1. In the double click,
// pass 0 delivers the first press and pass 1 its late release and the double click. Pass 2 stays
// empty, because a press taken as a double click gets no release.
std::vector<QuickClickCase> Cases()
{
    return {
        {"a click within one pump is a press, then a release",
         {{Press(SDL_BUTTON_LEFT), Release(SDL_BUTTON_LEFT)}, {}, {}},
         {{"target.MouseDown(0)"}, {"target.MouseUp(0)"}, {}}},
        {"the right button likewise, with a wheel notch beside it",
         {{Press(SDL_BUTTON_RIGHT), Release(SDL_BUTTON_RIGHT), SdlWheelEvent(1.0f, false)}, {}},
         {{"target.MouseWheel(1)", "target.MouseDown(1)"}, {"target.MouseUp(1)"}}},
        {"a double click of two quick clicks: the window takes the second",
         {{Press(SDL_BUTTON_LEFT), Release(SDL_BUTTON_LEFT)},
          {Press(SDL_BUTTON_LEFT, 2), Release(SDL_BUTTON_LEFT, 2)},
          {}},
         {{"target.MouseDown(0)"}, {"target.MouseUp(0)", "target.DoubleClick(0)"}, {}}},
        {"a button let go and pressed again within one pump",
         {{Press(SDL_BUTTON_LEFT)}, {Release(SDL_BUTTON_LEFT), Press(SDL_BUTTON_LEFT)}, {Release(SDL_BUTTON_LEFT)}},
         {{"target.MouseDown(0)"}, {"target.MouseUp(0)", "target.MouseDown(0)"}, {"target.MouseUp(0)"}}},
        {"a held press is delivered once",
         {{Press(SDL_BUTTON_MIDDLE)}, {}, {Release(SDL_BUTTON_MIDDLE)}, {}},
         {{"target.MouseDown(2)"}, {}, {"target.MouseUp(2)"}, {}}},
    };
}

// Drops moves, updates and other calls that would make the comparison depend on more than buttons;
// the order of the log is kept.
CallLog ButtonCalls(const CallLog& log)
{
    CallLog kept;
    for (const std::string& entry : log)
        for (const char* operation : {".MouseDown", ".MouseUp", ".DoubleClick", ".MouseWheel"})
            if (entry.find(operation) != std::string::npos)
                kept.push_back(entry);
    return kept;
}

} // namespace

TEST(QuickClick, PressesWithinOnePumpReachTheWindowsOnePassApart)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning()) << SDL_GetError();
    for (const QuickClickCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        CWindowTestTree tree;
        CProbeWindow* target = tree.AddProbe(&tree.Root(), "target", {0, 0, 200, 200});
        // Without this answer the second press would also arrive as an ordinary MouseDown, and the
        // double click case would not match.
        target->Answer(ProbeCall::DoubleClick, true);
        // The move gets a pump and a pass of its own, so the pointer is already over the target
        // when the first button event comes.
        PushSdlEvent(SdlMotionEvent(50, 50));
        PumpSystemEvents();
        tree.RunRootUpdate();
        // Guards the indexing of passes in the loop below.
        ASSERT_EQ(c.pumps.size(), c.passes.size());
        for (size_t pass = 0; pass < c.pumps.size(); pass++)
        {
            tree.ClearLog();
            for (const SDL_Event& event : c.pumps[pass])
                PushSdlEvent(event);
            PumpSystemEvents();
            tree.RunRootUpdate();
            EXPECT_EQ(ButtonCalls(tree.Log()), c.passes[pass]) << "pass " << pass;
        }
    }
}
