#pragma once

// "Screen Brightness" of the game settings' "Options" section. The file is
// the player's to edit: a value that is no finite number ("nan", "inf")
// reads as 1.0, the plain picture, rather than reaching the screen's last
// copy.
float ReadScreenBrightnessSetting();
void WriteScreenBrightnessSetting(float brightness);
