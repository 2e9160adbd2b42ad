/*
 * Registers CPaletteHolder as a class with no properties of its own.
 */
#include "engine/graphics/formats/palette_holder.h"

VP_IMPLEMENT_CLASS(CPaletteHolder, CObject, 1.0f)

void CPaletteHolder::RegisterProperties(CClassInfo*)
{
}
