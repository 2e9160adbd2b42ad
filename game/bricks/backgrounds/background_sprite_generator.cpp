/*
 * Registers a generator's prototype, sprite count and layer as editable properties. It makes no
 * sprites itself: when a theme is applied in play at full detail, the prototype is copied once per
 * sprite and each copy joins the list the layer selects.
 */
#include "game/bricks/backgrounds/background_sprite_generator.h"

#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/backgrounds/background_layer_table.h"
#include "game/playfield/sprites/sprite_ai_background.h"

VP_IMPLEMENT_CLASS(CBackgroundSpriteGenerator, CObject, 1.0f)

void CBackgroundSpriteGenerator::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new ObjectPointerProperty("Type", VP_MEMBER(m_pType),
                                                     CSpriteAIBackground::SGetClassInfo(), EDITOR_EDITABLE, nullptr));
    // A count of 0 is allowed and makes no sprites even when a prototype is set.
    classInfo->AddProperty(new UnsignedIntProperty("Count", VP_MEMBER(m_Count), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    // The default row name has to exist in the layer table and matches the value the constructor
    // gives m_Layer.
    classInfo->AddProperty(new LibraryItemProperty("Layer", VP_MEMBER(m_Layer), &GetBackgroundLayerTable(),
                                                   EDITOR_EDITABLE, "Foreground Sprites", nullptr, false));
}

// The fields get definite values before the property calls, so the owned pointer is never seen
// uninitialised.
CBackgroundSpriteGenerator::CBackgroundSpriteGenerator()
    : m_Count(0)
    , m_Layer(BACKGROUND_LAYER_FOREGROUND_SPRITES)
    , m_pType(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBackgroundSpriteGenerator::~CBackgroundSpriteGenerator()
{
    DestroyProperties(SGetClassInfo());
}
