/*
 * Turns an editor kind into a newly allocated editor for one property of one object. The kind
 * alone decides: each case casts the property to the class its editor works on and passes the
 * group property, window and object through unchanged. Several kinds share a template and differ
 * just in the property class it is given. The casts go down from Property, so the headers of the
 * property classes have to be included here for them to compile.
 */
#include "editor/properties/editors/scalar_editor_factory.h"

#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/editors/check_box_property_editor.h"
#include "editor/properties/editors/color_property_editor.h"
#include "editor/properties/editors/named_number_editor.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/editors/point_property_editor.h"
#include "editor/properties/editors/string_property_editor.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int64_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

// The kind and the property's real class must agree, because static_cast checks nothing at run
// time. A FloatPointProperty passed with the kind Point would compile, and its object's memory
// would then be read as the wrong type of point. The result is a bare pointer from new, which the
// caller has to take over.
PropertyEditor* CreatePropertyEditor(PropertyEditorKind kind, const Property* property, const Property* groupProperty,
                                     CPropertyWindow* window, void* object)
{
    switch (kind)
    {
    // The property goes in uncast: this editor reads it through ToText and writes it as text, so
    // it serves any property class that can do both.
    case PropertyEditorKind::String:
        return new StringPropertyEditor(property, groupProperty, window, object);
    case PropertyEditorKind::Int:
        return new IntPropertyEditor(static_cast<const IntProperty*>(property), groupProperty, window, object);
    // Unsigned, float and 64-bit values share one template, and the property class given to it is
    // what sets them apart.
    case PropertyEditorKind::UnsignedInt:
        return new NamedNumberEditor<UnsignedIntProperty>(static_cast<const UnsignedIntProperty*>(property),
                                                          groupProperty, window, object);
    case PropertyEditorKind::Float:
        return new NamedNumberEditor<FloatProperty>(static_cast<const FloatProperty*>(property), groupProperty, window,
                                                    object);
    case PropertyEditorKind::Int64:
        return new NamedNumberEditor<Int64Property>(static_cast<const Int64Property*>(property), groupProperty, window,
                                                    object);
    // A bool and a single bit flag look the same to the user, so both get the check box; the
    // property class hides how the value is stored.
    case PropertyEditorKind::Bool:
        return new CheckBoxPropertyEditor<BoolProperty>(static_cast<const BoolProperty*>(property), groupProperty,
                                                        window, object);
    case PropertyEditorKind::BitFlag:
        return new CheckBoxPropertyEditor<BitFlagProperty>(static_cast<const BitFlagProperty*>(property), groupProperty,
                                                           window, object);
    case PropertyEditorKind::Point:
        return new PointPropertyEditor<PointProperty>(static_cast<const PointProperty*>(property), groupProperty,
                                                      window, object);
    case PropertyEditorKind::FloatPoint:
        return new PointPropertyEditor<FloatPointProperty>(static_cast<const FloatPointProperty*>(property),
                                                           groupProperty, window, object);
    case PropertyEditorKind::Color:
        return new ColorPropertyEditor(static_cast<const ColorProperty*>(property), groupProperty, window, object);
    case PropertyEditorKind::ObjectReference:
        return new CObjectReferenceEditor(static_cast<const ListItemProperty*>(property), groupProperty, window,
                                          object);
    // The count and append rows take the plain Property as well, so no array class is named here.
    case PropertyEditorKind::ArrayCount:
        return new ArrayCountEditor(property, groupProperty, window, object);
    case PropertyEditorKind::ArrayAppend:
        return new ArrayAppendEditor(property, groupProperty, window, object);
    case PropertyEditorKind::ObjectPointer:
        return new ObjectPointerEditor(static_cast<const ObjectPointerProperty*>(property), groupProperty, window,
                                       object);
    }
    // Reached by a kind that has no case above. The switch has no default, which lets a compiler
    // warn when an enumerator is added without a case.
    return nullptr;
}
