#pragma once

#include "engine/platform/files/save_result.h"
#include "engine/platform/files/system_bytes.h"

class CFrameInterface;

// Writes the frame's picture under the name (a path as it stands): JPEG of quality 90 when
// the name contains ".JPG" (any case), else a 32-bit TGA. The file is
// stored whole or not at all. Failed, with the system's reason, when
// nothing was written.
SaveResult WriteScreenshotFile(CSystemBytes name, CFrameInterface& frame);
