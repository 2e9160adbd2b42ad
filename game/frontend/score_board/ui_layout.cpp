/*
 * Defines the layout objects as sets of named properties with built-in defaults, and finds the one
 * the game uses. Each class registers its properties, and its constructor constructs them and then
 * sets the defaults. The getters go through GetUILayout, which looks the stored object up once,
 * keeps the result in a shared lookup record and falls back to a default-built CUILayout.
 * ForgetUILayout clears that record to force a new search.
 */
#include "game/frontend/score_board/ui_layout.h"

#include <cstdio>

#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/text_property.h"

VP_IMPLEMENT_CLASS(CScoreBoardLayout, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CScoreBoardAdvertisementLayout, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CUILayout, CObject, 1.0f)

namespace {

void AddText(CClassInfo* classInfo, const char* name, CPropertyMember<CString> member, const char* defaultText)
{
    classInfo->AddProperty(new TextProperty(name, member, EDITOR_EDITABLE, defaultText));
}

void AddPoint(CClassInfo* classInfo, const char* name, CPropertyMember<CPoint> member, int32_t x, int32_t y)
{
    classInfo->AddProperty(new PointProperty(name, member, EDITOR_EDITABLE, x, y, nullptr));
}

// The member holds just an index into the list; ResolveScoreBoardLook checks its range and turns
// it into a pointer at draw time.
void AddItem(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member, VirtualArray* list)
{
    classInfo->AddProperty(new LibraryItemProperty(name, member, list, EDITOR_EDITABLE, nullptr, nullptr, false));
}

} // namespace

// The names are also the keys in stored files, so renaming one would cut it off from the values
// saved under it. The default x of 780 is the shared right edge of the main column, since its
// texts are right-aligned.
void CScoreBoardLayout::RegisterProperties(CClassInfo* classInfo)
{
    AddText(classInfo, "Time Label", VP_MEMBER(m_TimeLabel), "Time");
    AddPoint(classInfo, "Time Label Position", VP_MEMBER(m_TimeLabelPosition), 780, 191);
    AddPoint(classInfo, "Time Position", VP_MEMBER(m_TimePosition), 780, 201);
    AddText(classInfo, "Score Label", VP_MEMBER(m_ScoreLabel), "Score");
    AddPoint(classInfo, "Score Label Position", VP_MEMBER(m_ScoreLabelPosition), 780, 230);
    AddPoint(classInfo, "Score Position", VP_MEMBER(m_ScorePosition), 780, 240);
    AddText(classInfo, "Speed Label", VP_MEMBER(m_SpeedLabel), "Speed");
    AddPoint(classInfo, "Speed Label Position", VP_MEMBER(m_SpeedLabelPosition), 780, 270);
    AddPoint(classInfo, "Speed Position", VP_MEMBER(m_SpeedPosition), 780, 280);
    AddText(classInfo, "Balls Label", VP_MEMBER(m_BallsLabel), "Quellorbs");
    AddPoint(classInfo, "Balls Label Position", VP_MEMBER(m_BallsLabelPosition), 780, 309);
    AddPoint(classInfo, "Balls Position", VP_MEMBER(m_BallsPosition), 780, 319);
    AddText(classInfo, "Coins Label", VP_MEMBER(m_CoinsLabel), "Rings");
    AddPoint(classInfo, "Coins Label Position", VP_MEMBER(m_CoinsLabelPosition), 780, 348);
    AddPoint(classInfo, "Coins Position", VP_MEMBER(m_CoinsPosition), 780, 358);
    AddText(classInfo, "Coins On Level Label", VP_MEMBER(m_CoinsOnLevelLabel), "");
    // Stored files spell this key without the blank.
    AddPoint(classInfo, "Coins OnLevel Label Position", VP_MEMBER(m_CoinsOnLevelLabelPosition), 680, 348);
    // The placeholder must match, letter by letter, the text that DrawScoreBoardNumbers replaces;
    // otherwise the ring count does not appear.
    AddText(classInfo, "Coins On Level Format", VP_MEMBER(m_CoinsOnLevelFormat), "%d[PickedUpCount]/5");
    AddPoint(classInfo, "Coins On Level Position", VP_MEMBER(m_CoinsOnLevelPosition), 680, 358);
    AddPoint(classInfo, "Round Name Print Position", VP_MEMBER(m_RoundNamePrintPosition), 664, 380);
    AddPoint(classInfo, "Round Name Box Position", VP_MEMBER(m_RoundNameBoxPosition), 661, 360);
    // 661 plus 119 is 780, so the box ends at the same right edge as the values above it.
    AddPoint(classInfo, "Round Name Box Size", VP_MEMBER(m_RoundNameBoxSize), 119, 60);
    AddItem(classInfo, "Numbers Font", VP_MEMBER(m_NumbersFont), &GetFontLibrary());
    AddItem(classInfo, "Label Font", VP_MEMBER(m_LabelFont), &GetFontLibrary());
    AddItem(classInfo, "Highlighted Numbers Font", VP_MEMBER(m_HighlightedNumbersFont), &GetFontLibrary());
    AddItem(classInfo, "Level Name Font", VP_MEMBER(m_LevelNameFont), &GetFontLibrary());
    AddItem(classInfo, "Number Changed Effect", VP_MEMBER(m_NumberChangedEffect), &GetSequenceList());
    // FlashingNumber counts 60 frames to the second, so the default of 2.5 seconds becomes 150
    // frames.
    classInfo->AddProperty(new FloatProperty("Numbers Flash Duration", "Seconds", VP_MEMBER(m_NumbersFlashDuration),
                                             EDITOR_EDITABLE, 2.5f, nullptr, 0.0f, 0.0f, 0.1f));
    AddPoint(classInfo, "Changed Effect Offset", VP_MEMBER(m_ChangedEffectOffset), -15, 8);
}

CScoreBoardLayout::CScoreBoardLayout()
{
    // The class declares no initial values, so plain members such as m_NumbersFont rely on these
    // two calls, the properties first and then their defaults.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CScoreBoardLayout::~CScoreBoardLayout()
{
    DestroyProperties(SGetClassInfo());
}

void CScoreBoardAdvertisementLayout::RegisterProperties(CClassInfo* classInfo)
{
    // By default the box spans x 649 to 793 and y 16 to 162, which keeps it above the time label
    // at y 191.
    AddPoint(classInfo, "Position", VP_MEMBER(m_Position), 649, 16);
    AddPoint(classInfo, "Size", VP_MEMBER(m_Size), 144, 146);
}

CScoreBoardAdvertisementLayout::CScoreBoardAdvertisementLayout()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CScoreBoardAdvertisementLayout::~CScoreBoardAdvertisementLayout()
{
    DestroyProperties(SGetClassInfo());
}

void CUILayout::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new NestedObjectProperty("ScoreBoard Layout", VP_MEMBER(m_ScoreBoardLayout), EDITOR_EDITABLE));
    classInfo->AddProperty(
        new NestedObjectProperty("Advertisement Layout", VP_MEMBER(m_AdvertisementLayout), EDITOR_EDITABLE));
    classInfo->AddProperty(new NestedObjectProperty("Tessivue", VP_MEMBER(m_Tessivue), EDITOR_EDITABLE));
}

CUILayout::CUILayout()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CUILayout::~CUILayout()
{
    DestroyProperties(SGetClassInfo());
}

namespace {

struct CUILayoutLookup
{
    // Tells "not searched yet" from "searched and not found". With the pointer alone, a missing
    // object would be searched for and reported at every call.
    bool looked = false;
    const CUILayout* found = nullptr;
};

CUILayoutLookup& GetLookup()
{
    static CUILayoutLookup s_Lookup;
    return s_Lookup;
}

const CUILayout& GetUILayout()
{
    CUILayoutLookup& lookup = GetLookup();
    if (!lookup.looked)
    {
        // Set before the search, so that a failed one counts too, and a call made from within it
        // would get the defaults instead of searching again.
        lookup.looked = true;
        CResourceLibrary<CObject>& objects = GetGeneralObjectList();
        const int32_t index = objects.Find("UI Layout", -1);
        CObject* object = index >= 0 ? objects.GetItemObject(static_cast<uint32_t>(index)) : nullptr;
        // The static_cast checks nothing itself, so the class test has to come first.
        if (object != nullptr && object->IsKindOf(CUILayout::SGetClassInfo()))
            lookup.found = static_cast<const CUILayout*>(object);
        else
            std::fprintf(stderr, "\"UI Layout\" is missing or unreadable: the score board uses its built-in layout.\n");
    }
    static const CUILayout s_Defaults;
    return lookup.found != nullptr ? *lookup.found : s_Defaults;
}

} // namespace

const CScoreBoardLayout& GetScoreBoardLayout()
{
    return GetUILayout().m_ScoreBoardLayout;
}

const CScoreBoardAdvertisementLayout& GetAdvertisementLayout()
{
    return GetUILayout().m_AdvertisementLayout;
}

const CTessivueLayout& GetTessivueLayout()
{
    return GetUILayout().m_Tessivue;
}

void ForgetUILayout()
{
    // The record holds a bare pointer to an object of the general list, so it must be cleared
    // before the next getter call once that list has let the object go. An object still missing is
    // then reported once more.
    GetLookup() = CUILayoutLookup{};
}
