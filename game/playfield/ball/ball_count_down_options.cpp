/*
 * Keeps the font, the frame and their offsets for the count-down over a ball as editable
 * properties, and hands out one shared instance through GetBallCountDownOptions.
 */
#include "game/playfield/ball/ball_count_down_options.h"

#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"

VP_IMPLEMENT_CLASS(CBallCountDownDisplayOptions, CObject, 0.0f)

namespace {

// Negative is upwards, as y grows down the screen: for a ball at y 300 the offset gives 270.
// Number and picture share it, so by default both are placed from the same point.
constexpr int32_t kAboveTheBall = -30;

} // namespace

void CBallCountDownDisplayOptions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Font To Use", VP_MEMBER(m_FontToUse), &GetFontLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new IntProperty("Font X", VP_MEMBER(m_FontX), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(
        new IntProperty("Font Y", VP_MEMBER(m_FontY), EDITOR_EDITABLE, kAboveTheBall, nullptr, 0, 0));
    classInfo->AddProperty(new LibraryItemProperty("Frame To Use", VP_MEMBER(m_FrameToUse), &GetFrameList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new IntProperty("Frame X", VP_MEMBER(m_FrameX), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(
        new IntProperty("Frame Y", VP_MEMBER(m_FrameY), EDITOR_EDITABLE, kAboveTheBall, nullptr, 0, 0));
}

CBallCountDownDisplayOptions::CBallCountDownDisplayOptions()
{
    // The fields have no initialisers of their own; their starting values come from the property
    // calls here.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBallCountDownDisplayOptions::~CBallCountDownDisplayOptions()
{
    DestroyProperties(SGetClassInfo());
}

CBallCountDownDisplayOptions* GetBallCountDownOptions()
{
    // The holder is built on the first call and kept for the rest of the run, so later calls skip
    // the construction. The name is the key to the general object, so changing it here alone would
    // break the link.
    static CNamedGeneralObject<CBallCountDownDisplayOptions> s_Options("Ball Count Down Display Options");
    return s_Options.Get();
}
