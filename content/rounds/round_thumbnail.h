#pragma once

class CObject;

// Draws the round the way its chooser button shows it: its bricks over its
// theme's background picture, the level's capture rectangle scaled into a
// 105 x 80 picture, stored in the level as its own thumbnail block. The
// round choosers then show each shipped round instead of the folder.
void DrawRoundThumbnail(CObject& round);
