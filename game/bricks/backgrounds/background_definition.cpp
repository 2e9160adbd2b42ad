/*
 * Describes a round theme to the property system, works out its theme and own names after loading,
 * and previews its sprite generators. The names come from the definition's entry in the background
 * library, so they can be derived only once that library is enumerated and holds this object. The
 * generators and the every-level bricks are stored here as prototypes; applying the theme to a
 * playfield makes copies of them.
 */
#include "game/bricks/backgrounds/background_definition.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/backgrounds/background_theme_names.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/sprite_ai_background.h"

VP_IMPLEMENT_CLASS(CBackgroundDefinition, CObject, 1.0f)

void CBackgroundDefinition::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new BoolProperty("Draw Shadows", VP_MEMBER(m_DrawShadows), EDITOR_EDITABLE, false, nullptr));
    classInfo->AddProperty(
        new PointProperty("Shadow Offset", VP_MEMBER(m_ShadowOffset), EDITOR_EDITABLE, 10, 10, nullptr));
    LibraryItemProperty* foreground = new LibraryItemProperty(
        "Layers/Foreground Image", VP_MEMBER(m_ForegroundImage), &GetFrameList(), EDITOR_EDITABLE, nullptr, nullptr, false);
    foreground->SetHelpText("This image is infront of everything including the playfield and the ship");
    classInfo->AddProperty(foreground);
    // This marker and the two sprite markers are registered between the pictures in front-to-back
    // order, so the property order mirrors the layer order that the help texts describe.
    classInfo->AddProperty(
        new BoolProperty("Layers/Playfield", VP_MEMBER(m_PlayfieldMarker), EDITOR_EDITABLE, false, nullptr));
    classInfo->AddProperty(new BoolProperty("Layers/Foreground Sprites", VP_MEMBER(m_ForegroundSpritesMarker),
                                            EDITOR_EDITABLE, false, nullptr));
    LibraryItemProperty* midground = new LibraryItemProperty(
        "Layers/Midground Image", VP_MEMBER(m_MidgroundImage), &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false);
    midground->SetHelpText("This image is behind the playfield but in front of the background sprites");
    classInfo->AddProperty(midground);
    classInfo->AddProperty(new BoolProperty("Layers/Background Sprites", VP_MEMBER(m_BackgroundSpritesMarker),
                                            EDITOR_EDITABLE, false, nullptr));
    LibraryItemProperty* background = new LibraryItemProperty(
        "Layers/Background Image", VP_MEMBER(m_BackgroundImage), &GetFrameList(), EDITOR_EDITABLE, nullptr, nullptr, false);
    background->SetHelpText("This image is behind everything including the background sprites");
    classInfo->AddProperty(background);
    classInfo->AddProperty(
        new BoolProperty("Layers/Show Scoreboard", VP_MEMBER(m_ShowScoreboard), EDITOR_EDITABLE, true, nullptr));
    classInfo->AddProperty(new NestedObjectProperty("Music Tracks", VP_MEMBER(m_MusicTracks), EDITOR_EDITABLE));
    classInfo->AddProperty(new ObjectArrayProperty("Sprites/Sprite Generators", VP_MEMBER(m_SpriteGenerators),
                                                   "m_SpriteGenerators", EDITOR_EDITABLE, nullptr));
    // The array property works on three separate fields, count, capacity and pointer, which must
    // stay in step. Its elements are pointers to bricks and may be null, so a user of
    // GetEveryLevelBrick has to test the result and keep the index below the count.
    classInfo->AddProperty(new ArrayProperty(
        "Bricks/Every Level Brick", VP_MEMBER(m_EveryLevelBrickCount), VP_MEMBER(m_EveryLevelBrickCapacity),
        VP_MEMBER(m_pEveryLevelBricks), "m_EveryLevelBricks", true,
        new ObjectPointerProperty("Bricks/Every Level Brick", ArrayElementMember<CBrickBase*>(),
                                  CBrickBase::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
        EDITOR_EDITABLE));
}

CBackgroundDefinition::CBackgroundDefinition()
{
    // Properties are constructed before the defaults go in; the constructor sets no field
    // directly.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBackgroundDefinition::~CBackgroundDefinition()
{
    DestroyProperties(SGetClassInfo());
}

void CBackgroundDefinition::AfterLoad(CTypedObjectReceiver* receiver)
{
    CObject::AfterLoad(receiver);
    // A theme name already present ends the work, so a repeated call does not derive it again. A
    // definition outside any folder keeps an empty theme name and passes this test each time,
    // which only yields the same own name.
    if (!m_ThemeName.IsEmpty())
        return;
    CResourceLibrary<CBackgroundDefinition>& library = GetBackgroundLibrary();
    // Without an enumerated library there is no item name to read; both names stay as they are and
    // a later call can still fill them in.
    if (!library.IsEnumerated())
        return;
    const int32_t index = library.IndexOfObject(this);
    // The object is looked up by identity, and one that is not a library item has no name to
    // derive from.
    if (index == -1)
        return;
    // An item called "Space/Space 1" ends up with the theme "Chrome Blue", through the rename
    // table, and the own name "Space 1".
    DeriveBackgroundThemeNames(library.GetName(static_cast<uint32_t>(index)), m_ThemeName, m_OwnName);
}

// Each matching generator draws once, whatever its count: one set to 20 sprites still gives a
// single overlay.
void CBackgroundDefinition::DrawGeneratorsOfLayer(CFrameInterface* frame, int32_t layer)
{
    for (uint32_t i = 0; i < m_SpriteGenerators.m_Count; i++)
    {
        const CBackgroundSpriteGenerator& generator = m_SpriteGenerators.m_pItems[i];
        // Generators without a prototype are skipped. The sprite argument is null, so an
        // AfterDrawOverlay override reached from here must not rely on having a sprite.
        if (generator.m_Layer == layer && generator.m_pType != nullptr)
            generator.m_pType->AfterDrawOverlay(nullptr, frame);
    }
}
