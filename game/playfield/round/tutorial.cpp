/*
 * Defines the tutorial pages, the library that holds them and the record of which pages a player
 * has seen. GetTutorialHistory reaches that record through a dynamic property on the player and
 * creates it on first use; Contains and Add then work on its array of page indexes. Growing and
 * emptying the array goes through its ArrayProperty rather than through the members directly, so
 * count, capacity and storage change together.
 */
#include "game/playfield/round/tutorial.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/records/player_stats.h"

VP_IMPLEMENT_CLASS(CTutorial, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CTutorialHistory, CObject, 1.0f)

void CTutorial::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new LibraryItemProperty("Art", VP_MEMBER(m_Art), &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new TextProperty("Text", VP_MEMBER(m_Text), EDITOR_EDITABLE, ""));
}

CTutorial::CTutorial()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CTutorial::~CTutorial()
{
    DestroyProperties(SGetClassInfo());
}

CResourceLibrary<CTutorial>& GetTutorialLibrary()
{
    // A function-local static is built on the first call, so code that runs during static
    // initialization can ask for the library too.
    static CResourceLibrary<CTutorial> library(LIBRARY_TUTORIAL);
    return library;
}

namespace {

const ArrayProperty* DisplayedProperty()
{
    // The text must match the name given to the array in RegisterProperties, since the lookup goes
    // by that name alone.
    return static_cast<const ArrayProperty*>(CTutorialHistory::SGetClassInfo()->FindProperty("Have Been Displayed"));
}

// Kept by address: dynamic properties are not among the ones a class finds
// by name. Any object accepts it; only players carry one.
ObjectPointerProperty* s_pHistoryProperty = new ObjectPointerProperty(
    "Tutorial History", DynamicValueMember<CObject*>(), CTutorialHistory::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
// Must stay below s_pHistoryProperty: statics of one source file are initialized in order, and
// this one uses the pointer.
AttachDynamicProperty s_AttachHistory(s_pHistoryProperty, CObject::SGetClassInfo(), 0, nullptr);

} // namespace

void CTutorialHistory::RegisterProperties(CClassInfo* classInfo)
{
    // A page the library no longer holds becomes its first page, which
    // shows nothing.
    LibraryItemProperty* page = new LibraryItemProperty("Has Been Displayed", ArrayElementMember<int32_t>(),
                                                        &GetTutorialLibrary(), EDITOR_EDITABLE, nullptr, nullptr, false);
    page->SetFallbackToDefault(true);
    classInfo->AddProperty(new ArrayProperty("Have Been Displayed", VP_MEMBER(m_Count), VP_MEMBER(m_Capacity),
                                             VP_MEMBER(m_TutorialIndexesHaveBeenDisplayed),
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

bool CTutorialHistory::Contains(int32_t page) const
{
    for (uint32_t i = 0; i < m_Count; i++)
    {
        if (m_TutorialIndexesHaveBeenDisplayed[i] == page)
            return true;
    }
    return false;
}

void CTutorialHistory::Add(int32_t page)
{
    // AppendElement gives the address of the new slot, which then receives the index. Adding 4, 7
    // and 4 again leaves 4, 7.
    if (!Contains(page))
        *static_cast<int32_t*>(DisplayedProperty()->AppendElement(this)) = page;
}

void CTutorialHistory::Reset()
{
    DisplayedProperty()->SetCount(this, 0, -1, true);
}

const ObjectPointerProperty& GetTutorialHistoryProperty()
{
    return *s_pHistoryProperty;
}

CTutorialHistory& GetTutorialHistory(CPlayerStats& player)
{
    CObject* history = s_pHistoryProperty->GetValue(&player);
    if (history == nullptr)
    {
        history = new CTutorialHistory;
        // Storing the new object on the player makes the next call return this same history
        // instead of another empty one.
        s_pHistoryProperty->SetValue(&player, history);
    }
    return *static_cast<CTutorialHistory*>(history);
}
