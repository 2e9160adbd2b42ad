/*
 * Maps the layer names shown in the editor to the values that choose a sprite list.
 */
#include "game/bricks/backgrounds/background_layer_table.h"

CNamedValueList& GetBackgroundLayerTable()
{
    // Built on the first call and not deleted here, so the returned reference stays usable during
    // program shutdown.
    static CNamedValueList* table = [] {
        CNamedValueList* made = new CNamedValueList;
        made->Add("Foreground Sprites", BACKGROUND_LAYER_FOREGROUND_SPRITES);
        made->Add("Background Sprites", BACKGROUND_LAYER_BACKGROUND_SPRITES);
        return made;
    }();
    return *table;
}
