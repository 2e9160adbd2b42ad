/*
 * Registers the position (648, 418 at first) and size (143, 166) as editable properties; the
 * constructor constructs them before it sets the defaults, and the destructor destroys them
 * through the same class info.
 */
#include "game/frontend/tessivue_layout.h"

#include "engine/object/properties/scalars/point_property.h"

VP_IMPLEMENT_CLASS(CTessivueLayout, CObject, 1.0f)

void CTessivueLayout::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new PointProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE, 648, 418, nullptr));
    classInfo->AddProperty(new PointProperty("Size", VP_MEMBER(m_Size), EDITOR_EDITABLE, 143, 166, nullptr));
}

CTessivueLayout::CTessivueLayout()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CTessivueLayout::~CTessivueLayout()
{
    DestroyProperties(SGetClassInfo());
}
