#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry/point.h"

// Where the pointer of the display's server is on its first screen; none
// when the display does not open.
std::optional<CPoint> XPointerPosition(const std::string& display);
