/*
 * Builds one shared round library on the first call.
 */
#include "game/bricks/round_sets/round_library.h"

CResourceLibrary<CBrickLayout>& GetRoundLibrary()
{
    static CResourceLibrary<CBrickLayout> library(LIBRARY_ROUNDS);
    return library;
}
