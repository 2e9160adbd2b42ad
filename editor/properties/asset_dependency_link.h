#pragma once

#include <cstdint>

class CJWindow;

// Opens the asset dependency browser at the front of the owner with the
// item of the registered list selected.
void BrowseAssetDependenciesOf(CJWindow* owner, int32_t listIndex, int32_t itemIndex);
