/*
 * Describes the settings for floating texts as editable properties and gives access to the shared
 * set of them. The constructor fills them with the defaults registered here, and the text
 * behaviour reads them through GetPowerUpTextDisplayOptions.
 */
#include "game/playfield/power_ups/power_up_text_display_options.h"

#include "engine/graphics/fonts/font_library.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"

VP_IMPLEMENT_CLASS(CPowerUpTextDisplayOptions, CObject, 0.0f)

void CPowerUpTextDisplayOptions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Font To Print With", VP_MEMBER(m_FontToPrintWith),
                                                   &GetFontLibrary(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Display Time", "Seconds", VP_MEMBER(m_DisplayTime), EDITOR_EDITABLE,
                                             2.0f, nullptr, 0.0f, 50.0f, 0.1f));
    // With the defaults, 75 percent of 2 seconds is 1.5 seconds fully opaque, then 0.5 seconds of
    // fading. At 100 percent there is no fade time, a case the opacity calculation has to handle.
    classInfo->AddProperty(new FloatProperty("Remain Opaque", "Percent", VP_MEMBER(m_RemainOpaque), EDITOR_EDITABLE,
                                             75.0f, nullptr, 0.0f, 100.0f, 0.1f));
    classInfo->AddProperty(new FloatProperty("Speed", "Pixels Per Second", VP_MEMBER(m_Speed), EDITOR_EDITABLE, 10.0f,
                                             nullptr, 0.0f, 1000.0f, 1.0f));
    // At the default of 1, a text with one newer text runs out twice as fast, and with two newer
    // ones three times as fast.
    classInfo->AddProperty(new FloatProperty("Speed Increase Per Multiple Items",
                                             VP_MEMBER(m_SpeedIncreasePerMultipleItems), EDITOR_EDITABLE, 1.0f,
                                             nullptr, 0.0f, 100.0f, 0.1f));
    classInfo->AddProperty(new IntProperty("Max Height To Draw At", VP_MEMBER(m_MaxHeightToDrawAt), EDITOR_EDITABLE,
                                           600, nullptr, 0, 0));
}

CPowerUpTextDisplayOptions::CPowerUpTextDisplayOptions()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpTextDisplayOptions::~CPowerUpTextDisplayOptions()
{
    DestroyProperties(SGetClassInfo());
}

CPowerUpTextDisplayOptions* GetPowerUpTextDisplayOptions()
{
    // Being a function static, the holder is built at the first call and not at program start.
    static CNamedGeneralObject<CPowerUpTextDisplayOptions> s_Options("Power Up Text Display Options");
    return s_Options.Get();
}
