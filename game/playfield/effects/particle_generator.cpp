/*
 * Defines the particle generator objects and the library that holds them. The registered
 * properties give each field its name, default and limits, and the constructors and destructors
 * hand the fields to them. The array of types is also resized through its property, so the
 * registered name and the lookup in AddType have to agree.
 */
#include "game/playfield/effects/particle_generator.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unit_converter.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/playfield/effects/particle_burst.h"

VP_IMPLEMENT_CLASS(CParticleType, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CParticleGeneratorInfo, CObject, 1.0f)

namespace {

// Both the default and the upper limit of the cone. It lies above the radial threshold in
// particle_burst.cpp, so a generator left at its default throws particles straight away from the
// centre.
constexpr float kFullCircle = 6.2831855f;

} // namespace

void CParticleType::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Particle Type", VP_MEMBER(m_ParticleType), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new UnsignedIntProperty("Weight", VP_MEMBER(m_Weight), EDITOR_EDITABLE, 10, nullptr, 0, 0));
    // Registered despite its empty name so that the property system knows the field;
    // WriteCustomProperties writes its value.
    classInfo->AddProperty(new UnsignedIntProperty("", VP_MEMBER(m_Unnamed), EDITOR_HIDDEN, 0, nullptr, 0, 0));
}

CParticleType::CParticleType()
{
    ConstructProperties(SGetClassInfo());
}

CParticleType::~CParticleType()
{
    DestroyProperties(SGetClassInfo());
}

void CParticleType::WriteCustomProperties(CObjectStream& stream)
{
    CObject::WriteCustomProperties(stream);
    // A value of 0 is also the registered default, so leaving the line out loses nothing.
    if (m_Unnamed == 0)
        return;
    // Looked up by the member's offset, since an empty name gives nothing to search by.
    const Property* unnamed = SGetClassInfo()->FindPropertyByOffset(VP_MEMBER(m_Unnamed).offset);
    unnamed->WriteName(this, stream);
    unnamed->WriteValueLine(this, stream);
}

void CParticleGeneratorInfo::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new UnsignedIntProperty("Particles", VP_MEMBER(m_Particles), EDITOR_EDITABLE, 4, nullptr, 0, 0));
    classInfo->AddProperty(new FloatProperty("Velocity", "Pixels/Sec", VP_MEMBER(m_Velocity), EDITOR_EDITABLE, 30.0f,
                                             nullptr, 0.0f, 99999.0f, 1.0f));
    // Default and limits are in radians like the stored value; the converter deals with the
    // degrees of the "Deg" label.
    FloatProperty* cone = new FloatProperty("Cone Angle", "Deg", VP_MEMBER(m_ConeAngle), EDITOR_EDITABLE,
                                            kFullCircle, nullptr, 0.0f, kFullCircle, 1.0f);
    cone->SetConverter(&g_DegreesConverter);
    classInfo->AddProperty(cone);
    classInfo->AddProperty(new ObjectArrayProperty("Particle Types", VP_MEMBER(m_ParticleTypes), "m_ParticleTypes",
                                                   EDITOR_EDITABLE, nullptr));
    // Applies to the property added last, so it must directly follow the "Particle Types"
    // registration; a property added in between would take the legacy name instead.
    classInfo->GetLastProperty()->SetLegacyName("m_ParticleTypes");
}

CParticleGeneratorInfo::CParticleGeneratorInfo()
{
    ConstructProperties(SGetClassInfo());
}

CParticleGeneratorInfo::~CParticleGeneratorInfo()
{
    DestroyProperties(SGetClassInfo());
}

uint64_t CParticleGeneratorInfo::TotalWeight() const
{
    return TotalTypeWeight(m_ParticleTypes);
}

CParticleType& CParticleGeneratorInfo::AddType()
{
    const ObjectArrayProperty* types =
        static_cast<const ObjectArrayProperty*>(SGetClassInfo()->FindProperty("Particle Types"));
    // Growing the array through its property keeps the handling of the elements in one place. The
    // lookup is by text and the result is used unchecked, so renaming the property means changing
    // the name here too.
    types->SetCount(this, m_ParticleTypes.m_Count + 1);
    return m_ParticleTypes.m_pItems[m_ParticleTypes.m_Count - 1];
}

ParticleGeneratorList::ParticleGeneratorList()
    : CResourceLibrary<CParticleGeneratorInfo>(LIBRARY_PARTICLE_GENERATORS)
{
}

ParticleGeneratorList& GetParticleGeneratorList()
{
    // Built on the first call and shared by every caller after that.
    static ParticleGeneratorList list;
    return list;
}
