/*
 * Creates the background library on the first call and returns that same object afterwards.
 */
#include "game/bricks/backgrounds/background_library.h"

CResourceLibrary<CBackgroundDefinition>& GetBackgroundLibrary()
{
    static CResourceLibrary<CBackgroundDefinition> library(LIBRARY_BACKGROUND_DEFINITION);
    return library;
}
