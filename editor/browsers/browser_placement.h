#pragma once

class CJWindow;

// Where a browser opens, and how large: as the person last left the one of
// its name. It always opens shown: it is opened to be seen, and a placement
// stored hidden (closing a browser once stored it so) must not keep every
// later one out of sight.
void LoadBrowserPlacement(CJWindow& browser, const char* name);
