/*
 * Builds the frame on the first call, in a static's initializer, and never deletes it.
 */
#include "fuzz/support/fuzz_screen.h"

#include "engine/graphics/frames/frame.h"

CFrame& FuzzScreenFrame()
{
    static CFrame* s_pFrame = [] {
        CFrame* frame = new CFrame();
        frame->Create(800, 600, 16);
        return frame;
    }();
    return *s_pFrame;
}
