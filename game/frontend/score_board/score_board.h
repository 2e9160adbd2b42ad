#pragma once

class CFrameInterface;
class CTessivueDisplay;
class CTessivueLayout;

// The score board's still frame, drawn into the background (nothing yet).
void DrawScoreBoardFrame(CFrameInterface& frame);
// The score board's changing values; for now only the text box.
void DrawScoreBoardValues(CFrameInterface& frame, CTessivueDisplay* textBox);
// Where the score board's parts stand; the defaults until the layout is read.
const CTessivueLayout& GetTessivueLayout();
// Writes a string value under the key; answers whether it was stored. The
// registry does not exist on this platform.
bool WriteRegistryString(const char* key, const char* valueName, const char* value);
