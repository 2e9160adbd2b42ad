#pragma once

#include "engine/object/properties/property_editor.h"

// The editor of a kind (a scalar, an array's count and append rows, an
// owned object pointer), as the kinds ask for it through the editor hooks.
PropertyEditor* CreatePropertyEditor(PropertyEditorKind kind, const Property* property, const Property* groupProperty,
                                     CPropertyWindow* window, void* object);
