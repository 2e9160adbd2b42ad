#pragma once

// False when nothing can be shown on a screen: no X11 or Wayland display,
// the video driver was forced to one that draws nowhere, or the display
// went away.
bool HasDisplay();
