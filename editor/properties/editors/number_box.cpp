/*
 * Puts a value into a spin box, but skips the write while a number is half typed.
 */
#include "editor/properties/editors/number_box.h"

#include "engine/ui/controls/spin_box.h"

void ShowUnlessTyped(CJSpinBox& box, int32_t value)
{
    if (!box.IsBeingTyped())
        box.SetTextInt(value);
}

void ShowUnlessTyped(CJSpinBox& box, float value)
{
    if (!box.IsBeingTyped())
        box.SetTextFloat(value);
}
