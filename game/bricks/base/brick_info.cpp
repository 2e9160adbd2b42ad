/*
 * Describes an old brick definition to the property system, so that its fields get their names,
 * defaults and editor access in one place. RegisterProperties ties each member to a named
 * property, and the constructor and destructor work from that class description instead of naming
 * members themselves. Fields that refer to a sequence, sound, particle generator or brick type are
 * integers, each registered together with the list it indexes. GetBrickInfoLibrary hands out the
 * one shared collection of these definitions.
 */
#include "game/bricks/base/brick_info.h"

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "engine/object/properties/scalars/polygon_property.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/effects/particle_generator.h"

VP_IMPLEMENT_CLASS(CBrickInfo, CObject, 1.0f)

namespace {

// Old bricks were 31.5 by 17.5 pixels; the default lives as long as the
// property that points at it.
const Polygon2D& DefaultCollisionPolygon()
{
    // Built on the first call and reused after it. The corners lie half a brick from the centre: 2
    // * 15.75 = 31.5 wide and 2 * 8.75 = 17.5 high.
    static const Polygon2D polygon = [] {
        Polygon2D rectangle;
        rectangle.InsertPoint(-15.75f, -8.75f, -1);
        rectangle.InsertPoint(15.75f, -8.75f, -1);
        rectangle.InsertPoint(15.75f, 8.75f, -1);
        rectangle.InsertPoint(-15.75f, 8.75f, -1);
        rectangle.Close();
        return rectangle;
    }();
    return polygon;
}

LibraryItemProperty* SequenceProperty(const char* name, CPropertyMember<int32_t> member, const char* defaultName)
{
    return new LibraryItemProperty(name, member, &GetSequenceList(), EDITOR_EDITABLE, defaultName, nullptr, false);
}

LibraryItemProperty* SoundProperty(const char* name, CPropertyMember<int32_t> member, const char* defaultName)
{
    return new LibraryItemProperty(name, member, &GetSoundList(), EDITOR_EDITABLE, defaultName, nullptr, false);
}

} // namespace

void CBrickInfo::RegisterProperties(CClassInfo* classInfo)
{
    // The default is given by row name; "Normal" is the table's first row, value 0.
    classInfo->AddProperty(new LibraryItemProperty("Brick Type", VP_MEMBER(m_BrickType), &GetBrickTypeTable(),
                                                   EDITOR_EDITABLE, "Normal", nullptr, false));
    classInfo->AddProperty(SequenceProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence), nullptr));
    // The optional looks default to the "!None" entry, whereas the primary sequence above names no
    // default entry at all.
    classInfo->AddProperty(SequenceProperty("Sequence 2", VP_MEMBER(m_Sequence2), "!None"));
    classInfo->AddProperty(SequenceProperty("Sequence 3", VP_MEMBER(m_Sequence3), "!None"));
    classInfo->AddProperty(SequenceProperty("Destroyed Seq", VP_MEMBER(m_DestroyedSequence), "!None"));
    classInfo->AddProperty(SoundProperty("Destroyed Sound", VP_MEMBER(m_DestroyedSound), "Pop Brick.wav"));
    classInfo->AddProperty(SoundProperty("Indestructible Sound", VP_MEMBER(m_IndestructibleSound), nullptr));
    classInfo->AddProperty(SoundProperty("Damaged Sound", VP_MEMBER(m_DamagedSound), nullptr));
    // The limits span the whole int32_t range, so negative scores are accepted too.
    classInfo->AddProperty(
        new IntProperty("Score Value", VP_MEMBER(m_ScoreValue), EDITOR_EDITABLE, 3, nullptr, INT32_MIN, INT32_MAX));
    classInfo->AddProperty(new LibraryItemProperty("Particles/Break Particle Gen", VP_MEMBER(m_BreakParticleGen),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, "!None", nullptr,
                                                   false));
    classInfo->AddProperty(new ObjectArrayProperty("Particles/Break Particle Types", VP_MEMBER(m_BreakParticleTypes),
                                                   "m_BreakParticleTypes", EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new CPolygonProperty("Collision Polygon", VP_MEMBER(m_CollisionPolygon), EDITOR_HIDDEN,
                                                &DefaultCollisionPolygon()));
}

CBrickInfo::CBrickInfo()
{
    // The order matters: the members are set up from the class description before defaults are
    // written into them. DestroyProperties in the destructor is the counterpart.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickInfo::~CBrickInfo()
{
    DestroyProperties(SGetClassInfo());
}

CResourceLibrary<CBrickInfo>& GetBrickInfoLibrary()
{
    // Created on the first call, so code running during static initialisation can already ask for
    // it.
    static CResourceLibrary<CBrickInfo> library(LIBRARY_BRICK_INFO);
    return library;
}
