#pragma once

#include <string>
#include <vector>

class CGameSessionDriver;
class CJWindow;
class CPropertyWindow;

// What the program last drew of the open property window's band, the
// shade that marks the row with the keys, read from the screen's pixels.
//
// The band darkens the whole row, the page's margin left of the label
// included, where no control draws: a row wholly shown whose margin is
// clearly darker than the other rows' margins is drawn banded. The page's
// background may be a texture, so rows are compared with one another (the
// median of their margins), never with a colour.

// The labels' texts ("Step 23:") of the rows of the window's current page
// wholly shown and drawn banded, top to bottom.
std::vector<std::string> BandedRowsDrawn(CGameSessionDriver& session, CPropertyWindow& window);

// The labels' texts of the rows of the window's current page wholly shown,
// top to bottom.
std::vector<std::string> RowsShown(CPropertyWindow& window);

// Where the band stands apart from the keys: empty when the band is drawn
// on the row the keys are on, where that row is shown, and on no other
// row; else what is drawn banded and which row has the keys.
std::string BandApartFromTheKeys(CGameSessionDriver& session, CPropertyWindow& window);

// The label's text of the row that has the keys on the window's current
// page: the row of the control the keys end at; empty when no row of the
// page has them.
std::string RowWithTheKeys(CPropertyWindow& window);
