#pragma once

#include "engine/object/properties/compound/list_item_property.h"

// A list-item property whose list a higher layer owns: it is reached through
// the list registry by its display name each time it is needed ("Round Set"
// of the player records names an item of "Round Sets", which the bricks
// layer makes). While no such list is registered the property sees an empty
// list of that name, so a default it must resolve is the usual not-found
// report.
class RegisteredListItemProperty : public ListItemProperty
{
public:
    RegisteredListItemProperty(const char* fullName, CPropertyMember<int32_t> member, const char* listName,
                               int32_t editorMode, const char* defaultName, Setter setter, bool reopenOption);

    VirtualArray* GetList(const void* object) const override;
    Property* Clone() const override;

private:
    const char* m_pListName;
};
