#include "editor/properties/asset_dependency_link.h"

// The browser comes with the browsers of the editor; until then the menu
// row finds its item and opens nothing.
void BrowseAssetDependenciesOf(CJWindow*, int32_t, int32_t)
{
}
