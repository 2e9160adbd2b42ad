#pragma once

#include <cstdint>

#include "editor/properties/editors/color_property_editor.h"
#include "editor/properties/editors/named_number_editor.h"
#include "editor/properties/editors/point_property_editor.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/ui/controls/spin_box.h"

// A number box of the editor, whatever its kind: a number's box, a point's
// X box (part 0) or Y box, a colour's channel box (red, green, blue,
// alpha); null for an editor of another kind.
inline CJSpinBox* NumberBoxOfEditor(PropertyEditor* editor, uint32_t part)
{
    if (auto* whole = dynamic_cast<IntPropertyEditor*>(editor))
        return whole->GetSpinBox();
    if (auto* count = dynamic_cast<NamedNumberEditor<UnsignedIntProperty>*>(editor))
        return count->GetSpinBox();
    if (auto* fraction = dynamic_cast<NamedNumberEditor<FloatProperty>*>(editor))
        return fraction->GetSpinBox();
    if (auto* point = dynamic_cast<PointPropertyEditor<PointProperty>*>(editor))
        return part == 0 ? point->GetXBox() : point->GetYBox();
    if (auto* floatPoint = dynamic_cast<PointPropertyEditor<FloatPointProperty>*>(editor))
        return part == 0 ? floatPoint->GetXBox() : floatPoint->GetYBox();
    if (auto* colour = dynamic_cast<ColorPropertyEditor*>(editor))
    {
        CJSpinBox* channels[] = {colour->GetRedBox(), colour->GetGreenBox(), colour->GetBlueBox(),
                                 colour->GetAlphaBox()};
        return part < 4 ? channels[part] : nullptr;
    }
    return nullptr;
}
