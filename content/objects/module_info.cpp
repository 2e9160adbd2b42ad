#include "content/content_items.h"
#include "content/objects/object_item.h"

// The game's own module entry, which start-up stamps with this build's
// number and version text.
static void MakeTheGame(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item, "CModuleInfo\n{\n\tModule Display Name=Vantrell Pellucine\n}\n", item);
}

static CContentItemRegistration s_TheGame("Resources/TheGame.modinfo", MakeTheGame, CONTENT_OBJECTS);
