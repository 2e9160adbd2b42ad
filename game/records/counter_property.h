#pragma once

#include <cstdint>

#include "engine/object/properties/scalars/unsigned_int_property.h"

// The records count plays in whole numbers that the editor may change.
inline void AddCounterProperty(CClassInfo* classInfo, const char* name, CPropertyMember<uint32_t> member,
                               uint32_t initial = 0)
{
    classInfo->AddProperty(new UnsignedIntProperty(name, member, EDITOR_EDITABLE, initial, nullptr, 0, 0));
}
