// Compiled against the object library's include root by a test that expects
// the compile to fail: the blitters belong to the graphics level, above the
// object model.
#include "engine/blit/types/blit_type.h"
