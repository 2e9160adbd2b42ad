#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/files/durable_save.h"

// Internal to the platform layer: SaveFileDurably for a path that is already
// a system path, such as a settings file below the per-user config folder.
// Where a save of the target is written before it replaces it.
std::string GetSaveTemporaryPath(const std::string& systemPath);

SaveResult SaveSystemFileDurably(const std::string& systemPath, const void* bytes, size_t size, bool makeWritable,
                           SaveFlush flush = SaveFlush::kToDisk);
