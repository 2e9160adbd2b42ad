#pragma once

#include "engine/graphics/frames/frame.h"

// The 800 x 600 16-bit frame the targets that build windows put their
// headless root over: made once a process and kept to its end.
CFrame& FuzzScreenFrame();
