/*
 * Ties a brick style's data to named properties, and from then on most work goes through those
 * names: construction, defaults, copying from an old definition and starting from another style.
 * The theme cache has no property and is set by hand in the constructor. Display name, palette
 * picture and theme are not stored as such but worked out on request, from a throwaway brick, the
 * sequence library and the style sheet's own item name in its library.
 */
#include "game/bricks/styles/brick_style_sheet.h"

#include <memory>

#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "engine/object/properties/scalars/polygon_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/styles/brick_style_theme.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/tutorial.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CBrickStyleSheet, CObject, 1.0f)

namespace {

// The defaults live as long as the properties that point at them.
const Polygon2D& DefaultCollisionPolygon()
{
    // ClosedRectangle takes half sizes: this is 39.5 by 22, a little inside the 40 by 24 grid
    // polygon, leaving 0.25 at either side and 1 above and below.
    static const Polygon2D polygon = ClosedRectangle(19.75f, 11.0f);
    return polygon;
}

const Polygon2D& DefaultGridPolygon()
{
    static const Polygon2D polygon = ClosedRectangle(20.0f, 12.0f);
    return polygon;
}

} // namespace

// The quoted names are lookup keys as well as labels: StartAsCopyOf and ConvertFromBrickInfo find
// properties by them, so a rename here must be made there too.
void CBrickStyleSheet::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("Name", VP_MEMBER(m_Name), EDITOR_EDITABLE, "", TextBound::kName));
    classInfo->AddProperty(new TextProperty("Description", VP_MEMBER(m_Description), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(new LibraryItemProperty("Editor Button Sequence", VP_MEMBER(m_EditorButtonSequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new IntProperty("Score", "Points", VP_MEMBER(m_Score), EDITOR_EDITABLE, 1, nullptr, INT32_MIN, INT32_MAX));
    classInfo->AddProperty(new LibraryItemProperty("Hit Tutorial", VP_MEMBER(m_HitTutorial), &GetTutorialLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Destroyed Tutorial", VP_MEMBER(m_DestroyedTutorial),
                                                   &GetTutorialLibrary(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new ObjectArrayProperty("Particles/Break Particle Types", VP_MEMBER(m_BreakParticleTypes),
                                                   "m_BreakParticleTypes", EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new CPolygonProperty("Collision Poly", VP_MEMBER(m_CollisionPoly), EDITOR_EDITABLE,
                                                &DefaultCollisionPolygon()));
    classInfo->AddProperty(
        new CPolygonProperty("Grid Polygon", VP_MEMBER(m_GridPolygon), EDITOR_EDITABLE, &DefaultGridPolygon()));
}

CBrickStyleSheet::CBrickStyleSheet()
    : m_Theme(0)
    , m_ThemeKnown(false)
{
    // The members outside the initialiser list, m_Score among them, get their values from these
    // two calls; the defaults need the constructed members, so the order matters.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheet::~CBrickStyleSheet()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheet::ConvertFromBrickInfo(const CBrickInfo& info)
{
    m_EditorButtonSequence = info.m_PrimarySequence;
    // The array property copies the elements as objects, as loading does.
    const char* const particleTypes = "Break Particle Types";
    // Both classes must know a property by this name, since neither lookup's result is tested
    // before use. The source's own property goes along because the member belongs to a different
    // class there.
    SGetClassInfo()
        ->FindProperty(particleTypes)
        ->CopyValue(this, &info, CBrickInfo::SGetClassInfo()->FindProperty(particleTypes));
    m_CollisionPoly = info.m_CollisionPolygon;
    // Old bricks snapped to a 32 by 18 grid.
    m_GridPolygon = ClosedRectangle(16.0f, 9.0f);
    // An override can call this for the shared part and then decide the answer by itself; false
    // does not mean that nothing was changed.
    return false;
}

void CBrickStyleSheet::StartAsCopyOf(const CBrickStyleSheet& worn)
{
    // Copy first, reset second: the other way round, the copy would overwrite the two defaults.
    CopyFrom(worn);
    for (const char* own : {"Name", "Editor Button Sequence"})
        SGetClassInfo()->FindProperty(own)->SetDefault(this);
}

// The kinds name themselves; a brick of the kind is made to ask.
CString CBrickStyleSheet::GetBrickTypeDisplayName() const
{
    // GetBrickClass must name a creatable class derived from CBrickBase, as the result is cast and
    // used untested. The brick is deleted on return; the name survives as a value.
    std::unique_ptr<CBrickBase> brick(static_cast<CBrickBase*>(GetBrickClass()->CreateObject()));
    return brick->GetTypeDisplayName();
}

CFrame* CBrickStyleSheet::GetEditorButtonImage() const
{
    if (m_EditorButtonSequence == 0)
        return nullptr;
    const CSequence* sequence = GetSequenceList().GetItemObject(static_cast<uint32_t>(m_EditorButtonSequence));
    // A missing sequence and one without frames both end as no picture, so frame 0 is asked for
    // only when it exists.
    return sequence != nullptr && sequence->GetFrameCount() != 0 ? sequence->GetFrame(0) : nullptr;
}

int32_t CBrickStyleSheet::GetTheme()
{
    // The flag is separate because 0 is a real answer: a style sheet in no background's folder is
    // remembered as 0 and not searched for again.
    if (m_ThemeKnown)
        return m_Theme;
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    // A style sheet the library does not hold (yet) has no place to tell
    // its theme by; it is asked again later.
    const int32_t index = library.IndexOfObject(this);
    if (index < 0)
        return 0;
    m_Theme = FindThemeOfStyleItem(library.GetName(static_cast<uint32_t>(index)));
    // Nothing here clears the flag, so a style sheet renamed into another folder later keeps the
    // theme found first.
    m_ThemeKnown = true;
    return m_Theme;
}
