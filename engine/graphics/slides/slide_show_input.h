#pragma once

#include <cstdint>

// What a slide show's waits ask of the runtime above graphics: the message
// pump, the keyboard and mouse, and the engine's frame counter. The runtime
// fills these in before the entry runs; until then, and in programs without
// it, the pump does nothing and no key or button is ever down.
struct CSlideShowInput
{
    void (*PumpEvents)();
    // Clears every key's pressed and down bits and the typed characters.
    void (*ClearKeyboard)();
    // True when a key was pressed since the last clear (that press is used
    // up).
    bool (*TakeAnyPressedKey)();
    // The mouse buttons pressed since the last take, let go since or not
    // (a quick click or a touchpad's tap is up again before a pump ends);
    // taking them uses them up.
    uint32_t (*TakeMouseButtonsPressed)();
    // Counts one group of presents as a drawn frame.
    void (*AdvanceFrameCounter)();
};

CSlideShowInput& GetSlideShowInput();
