// Compiled against the graphics library's include root by a test that
// expects the compile to succeed: frames and blitters are one level and one
// library, so each folder sees the other.
#include "engine/blit/types/blit_type.h"
#include "engine/graphics/frames/frame.h"
