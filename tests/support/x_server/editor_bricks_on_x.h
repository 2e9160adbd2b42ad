#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry/point.h"

class CBrickBase;
class CJMenuItem;
class CJWindow;
class CProgramOnX;

// The level editor over the first round, worked on a real X server by the
// tests of its keys: the bricks they select, where those stand, the rows of
// the palette's menus chosen as a click chooses them, to compare a key's
// work with its row's.

// A brick of the first round's top row, and an empty place of its field.
constexpr CPoint kTopRowBrick{431, 112};
constexpr CPoint kEmptyField{400, 360};

std::vector<CBrickBase*> SelectedBricks();
std::vector<std::pair<float, float>> SelectedPlaces();
// The bricks set selected, where a row's key and the row itself start from
// the same selection.
void SelectBricks(const std::vector<CBrickBase*>& bricks);
// The bricks back where they stood, and selected.
void StandWhereTheyStood(const std::vector<CBrickBase*>& bricks, const std::vector<std::pair<float, float>>& places);

// The first row of the palette's closed menus that holds; null when none.
CJMenuItem* FindPaletteRowWhere(const std::function<bool(CJWindow*)>& holds);
// The row of the palette's closed menus whose text starts so.
CJMenuItem* FindPaletteRow(const std::string& row);
// The row of the palette's closed menus that names the key.
CJMenuItem* FindPaletteRowNaming(char key);
// The row chosen as a click on it chooses it (a failure when it is missing
// or greyed).
void ChooseRow(CJMenuItem* item, const std::string& row);
void ChooseRow(const std::string& row);

// The script a program on X starts with to open the level editor over the
// first round, its tutorial page dismissed.
constexpr const char* kOpenTheEditorScript = "key F6\nwait 30\ntutorials dismiss\nwait 120\n";
// Whether the editor the script opened shows, and has settled.
bool AwaitTheEditorSettled(CProgramOnX& program);

// The top row's brick clicked, alone selected, the field holding the keys.
bool SelectTheBrick(CProgramOnX& program);
// The bricks of the selected brick's style, chosen by clicks: the "Select"
// menu's title, then its row.
bool SelectTheBricksOfItsStyle(CProgramOnX& program);
