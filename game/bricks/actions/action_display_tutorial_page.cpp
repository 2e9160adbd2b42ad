/*
 * Stores a tutorial page as a library index and, when executed, hands that index to the playfield
 * hooks, which do the showing.
 */
#include "game/bricks/actions/action_display_tutorial_page.h"

#include "engine/object/properties/compound/list_item_property.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"

VP_IMPLEMENT_CLASS(CActionDisplayTutialPage, CAction, 1.0f)

void CActionDisplayTutialPage::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Tutorial", VP_MEMBER(m_Tutorial), &GetTutorialLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
}

CActionDisplayTutialPage::CActionDisplayTutialPage()
    : m_Tutorial(0)
{
    ConstructProperties(SGetClassInfo());
}

CActionDisplayTutialPage::~CActionDisplayTutialPage()
{
    DestroyProperties(SGetClassInfo());
}

void CActionDisplayTutialPage::DoExecute(bool&)
{
    // handled stays as the caller left it, so showing a page does not by itself report that a
    // receiver took up the effect.
    GetPlayfieldHooks().ShowTutorial(m_Tutorial, false);
}
