#pragma once

#include <map>
#include <string>

#include "engine/core/geometry/rect.h"

class CJWindow;

// Where everything a person aims the pointer at stands on the screen: every
// shown window, named by its path of texts in the tree (the n-th of equal
// texts numbered), and each cell of an image browser's grid. A window that
// lays itself out again while nobody touches it moves what a click, aimed a
// moment before, lands on.
using AimPlaces = std::map<std::string, CRect>;

AimPlaces CollectAimPlaces(CJWindow& root);

// Expects every place met both times to stand where it stood; names each
// one that moved.
void ExpectNothingMoved(const AimPlaces& before, const AimPlaces& after);
