/*
 * Registers the editable settings of the tutorial pages, finds the one object that holds them and
 * works out how far a fade moves in one step. ShowTutorial takes the skin from that object.
 */
#include "game/frontend/tutorial/tutorial_display_options.h"

#include <cmath>

#include "engine/app/sound/sound_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/ui/skins/skin_library.h"

VP_IMPLEMENT_CLASS(CTutorialDisplayOptions, CObject, 0.0f)

namespace {

void AddSeconds(CClassInfo* classInfo, const char* name, CPropertyMember<float> member, float initial,
                const char* unit)
{
    // The unit may be null: "Continue Delay" is registered without one, the two fade times with
    // "Seconds".
    classInfo->AddProperty(new FloatProperty(name, unit, member, EDITOR_EDITABLE, initial, nullptr, 0, 0, 0));
}

void AddPixels(CClassInfo* classInfo, const char* name, CPropertyMember<uint32_t> member, uint32_t initial)
{
    classInfo->AddProperty(new UnsignedIntProperty(name, member, EDITOR_EDITABLE, initial, nullptr, 0, 0));
}

void AddSound(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member)
{
    classInfo->AddProperty(
        new LibraryItemProperty(name, member, &GetSoundList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

} // namespace

void CTutorialDisplayOptions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("JWindow Skin Theme", VP_MEMBER(m_SkinTheme), &GetSkinLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new TextProperty("Continue Text", VP_MEMBER(m_ContinueText), EDITOR_EDITABLE,
                                            "Click mouse or press any key to continue"));
    AddSeconds(classInfo, "Continue Delay", VP_MEMBER(m_ContinueDelay), 1.0f, nullptr);
    AddPixels(classInfo, "Maximum Text Width", VP_MEMBER(m_MaximumTextWidth), 500);
    AddPixels(classInfo, "Horizontal Center Position", VP_MEMBER(m_HorizontalCenterPosition), 300);
    AddPixels(classInfo, "Vertical Center Position", VP_MEMBER(m_VerticalCenterPosition), 300);
    AddSeconds(classInfo, "Fade In Time", VP_MEMBER(m_FadeInTime), 0.3f, "Seconds");
    AddSound(classInfo, "Open Sound", VP_MEMBER(m_OpenSound));
    AddSeconds(classInfo, "Fade Out Time", VP_MEMBER(m_FadeOutTime), 0.3f, "Seconds");
    AddSound(classInfo, "Close Sound", VP_MEMBER(m_CloseSound));
}

CTutorialDisplayOptions::CTutorialDisplayOptions()
{
    // The properties are constructed before the defaults are written into them; the destructor
    // destroys them through the same class info.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CTutorialDisplayOptions::~CTutorialDisplayOptions()
{
    DestroyProperties(SGetClassInfo());
}

CTutorialDisplayOptions& GetTutorialDisplayOptions()
{
    CResourceLibrary<CObject>& objects = GetGeneralObjectList();
    // The object is looked up by name at each call. A missing name stops the program here, so the
    // index is used only when it was found.
    const int32_t index = objects.FindOrFail("Tutorial Display Options", -1);
    // The cast does not check the type, so the entry of this name must be a
    // CTutorialDisplayOptions.
    return *static_cast<CTutorialDisplayOptions*>(objects.GetItemObject(static_cast<uint32_t>(index)));
}

// The share of a whole fade that one step covers; both arguments must be in the same unit. A step
// of 0.03 in a fade of 0.3 gives 0.1, so ten steps complete it. The result is not held to 1: a
// step of 0.6 in the same fade gives 2.
float FadeStep(float step, float fadeTime)
{
    // A negative time would turn the fade round, NaN would poison the
    // opacity, and a page that never fades out blocks the game for good.
    if (!std::isfinite(fadeTime) || fadeTime <= 0.0f)
        return 1.0f;
    return step / fadeTime;
}
