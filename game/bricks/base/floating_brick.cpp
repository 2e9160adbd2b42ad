/*
 * Keeps the record layout of an old level's brick known to the property system, so that such
 * records can still be read. RegisterProperties ties every member to a named property, and
 * construction and destruction are driven by that list. The record holds plain values and list
 * indices only: a power-up from the power-up library and three definitions from the brick info
 * library.
 */
#include "game/bricks/base/floating_brick.h"

#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_info.h"
#include "game/playfield/power_ups/power_up_base.h"

VP_IMPLEMENT_CLASS(CFloatingBrick, CObject, 1.0f)

namespace {

// Equal bounds leave the value unbounded.
FloatProperty* FreeFloat(const char* name, CPropertyMember<float> member)
{
    // The default is 0. Both limits are 0 as well, which here means no limit rather than a range
    // holding only zero.
    return new FloatProperty(name, member, EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 1.0f);
}

// The member holds an index into the brick info library, not a pointer, so the record owns no
// definition.
LibraryItemProperty* BrickInfoItem(const char* name, CPropertyMember<int32_t> member)
{
    return new LibraryItemProperty(name, member, &GetBrickInfoLibrary(), EDITOR_EDITABLE, nullptr, nullptr, false);
}

} // namespace

void CFloatingBrick::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(FreeFloat("Position X", VP_MEMBER(m_PositionX)));
    classInfo->AddProperty(FreeFloat("Position Y", VP_MEMBER(m_PositionY)));
    classInfo->AddProperty(new LibraryItemProperty("Force Power-up", VP_MEMBER(m_ForcedPowerUp), &GetPowerUpLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    // Unlike the free floats around it, speed has real limits, 0 to 999999, so it cannot be
    // negative; the sense of the movement has to come from the other fields.
    classInfo->AddProperty(new FloatProperty("Movement/Speed", VP_MEMBER(m_Speed), EDITOR_EDITABLE, 20.0f, nullptr,
                                             0.0f, 999999.0f, 1.0f));
    classInfo->AddProperty(FreeFloat("Movement/Range 1", VP_MEMBER(m_Range1)));
    classInfo->AddProperty(FreeFloat("Movement/Range 2", VP_MEMBER(m_Range2)));
    // Kept in degrees, as shown.
    classInfo->AddProperty(new FloatProperty("Movement/Direction", "Deg", VP_MEMBER(m_Direction), EDITOR_EDITABLE, 0.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new BoolProperty("Movement/Can Move Through Other Bricks",
                                            VP_MEMBER(m_CanMoveThroughOtherBricks), EDITOR_EDITABLE, true, nullptr));
    // Hidden from the editor but still registered, so the value remains part of the record; it
    // defaults to 1.
    classInfo->AddProperty(
        new UnsignedIntProperty("Palette Index", VP_MEMBER(m_PaletteIndex), EDITOR_HIDDEN, 1, nullptr, 0, 0));
    classInfo->AddProperty(BrickInfoItem("Changing/Brick To Change From", VP_MEMBER(m_BrickToChangeFrom)));
    classInfo->AddProperty(BrickInfoItem("Changing/Brick To Change To", VP_MEMBER(m_BrickToChangeTo)));
    classInfo->AddProperty(BrickInfoItem("Changing/Brick To Look Like", VP_MEMBER(m_BrickToLookLike)));
}

CFloatingBrick::CFloatingBrick()
{
    // Members have no initialisers of their own, so a new field needs a property above or it stays
    // unset.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CFloatingBrick::~CFloatingBrick()
{
    DestroyProperties(SGetClassInfo());
}
