/*
 * Builds the array property shared by the lists of power-up kinds, so they all store library
 * indices and are edited alike.
 */
#include "game/bricks/spawning_kinds/power_up_list_property.h"

#include "engine/object/properties/compound/list_item_property.h"
#include "game/playfield/power_ups/power_up_base.h"

// Each call allocates a new property and hands it to the caller. The count, capacity and data
// members must belong to the same array, and elementName labels a single entry of it.
ArrayProperty* PowerUpListProperty(const char* name, CPropertyMember<uint32_t> count,
                                   CPropertyMember<uint32_t> capacity, CArrayDataMember data, const char* memberName,
                                   const char* elementName)
{
    return new ArrayProperty(name, count, capacity, data, memberName, true,
                             new LibraryItemProperty(elementName, ArrayElementMember<int32_t>(), &GetPowerUpLibrary(),
                                                     EDITOR_EDITABLE, nullptr, nullptr, false),
                             EDITOR_EDITABLE);
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what makes this one visible elsewhere.
const char* const kLevelBreakersHelp =
    "Level Breakers are power-ups suck as Big Missiles, Fire Ball, Rail Ball, Bomb Ball, or anything that can "
    "destroy otherwise indestructible bricks. Or it could be anything else what has a high chance of running a "
    "carefully planned level.";
