/*
 * Describes the list of seen tutorial pages to the property system and creates the dynamic
 * property by which an object carries such a list. The constructor and destructor leave the
 * members to the registered properties, so a member added without a property would be neither set
 * up nor released by them.
 */
#include "game/playfield/round/tutorial_history.h"

#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/playfield/round/tutorial.h"

VP_IMPLEMENT_CLASS(CTutorialHistory, CObject, 0.0f)

namespace {

ObjectPointerProperty* s_pTutorialHistoryProperty = new ObjectPointerProperty(
    "Tutorial History", DynamicValueMember<CObject*>(), CTutorialHistory::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
// Has to follow the pointer's definition, because statics in one source file are initialized from
// top to bottom.
AttachDynamicProperty s_AttachTutorialHistory(s_pTutorialHistoryProperty, CObject::SGetClassInfo(), 0, nullptr);

} // namespace

void CTutorialHistory::RegisterProperties(CClassInfo* classInfo)
{
    // A page that left the library reads as the first page, never as a
    // refused records file.
    auto* page = new LibraryItemProperty("Has Been Displayed", ArrayElementMember<int32_t>(), &GetTutorialLibrary(),
                                         EDITOR_EDITABLE, nullptr, nullptr, false);
    page->SetFallbackToDefault(true);
    // Count, capacity and storage are registered as one property and have to describe the same
    // array.
    classInfo->AddProperty(new ArrayProperty(
        "Have Been Displayed", VP_MEMBER(m_TutorialIndexesHaveBeenDisplayedCount),
        VP_MEMBER(m_TutorialIndexesHaveBeenDisplayedCapacity), VP_MEMBER(m_TutorialIndexesHaveBeenDisplayed),
        "m_TutorialIndexesHaveBeenDisplayed", true, page, EDITOR_EDITABLE));
}

CTutorialHistory::CTutorialHistory()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CTutorialHistory::~CTutorialHistory()
{
    DestroyProperties(SGetClassInfo());
}

const ObjectPointerProperty& GetTutorialHistoryProperty()
{
    return *s_pTutorialHistoryProperty;
}
