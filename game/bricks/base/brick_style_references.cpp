/*
 * Registers an editable list-index property; the help text goes to the class's last property, so
 * it must be set straight after the add.
 */
#include "game/bricks/base/brick_style_references.h"

#include "engine/object/properties/compound/list_item_property.h"

void AddListReference(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member, VirtualArray* list,
                      const char* help)
{
    classInfo->AddProperty(new LibraryItemProperty(name, member, list, EDITOR_EDITABLE, nullptr, nullptr, false));
    if (help != nullptr)
        classInfo->GetLastProperty()->SetHelpText(help);
}
