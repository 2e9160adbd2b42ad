/*
 * Gives every reflected class its generic behaviour by walking the property list of its class
 * descriptor and letting each property act on the object. Construction and destruction take the
 * descriptor of one class level, while the other walks ask the virtual GetClassInfo and so cover
 * the properties of the object's real class. Values of dynamic properties live apart, in a set
 * that is created when the first one is stored.
 */
#include "engine/object/object.h"

#include <algorithm>

#include "engine/core/memory/checked_allocation.h"
#include "engine/core/memory/memory_pools.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/compound/dynamic_properties_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/dynamic_value_set.h"
#include "engine/object/properties/property.h"
#include "engine/object/reference_visitor.h"
#include "engine/object/properties/scalars/text_property.h"

namespace
{
// Nothing reads this flag; initialising it is what registers the class at program start.
[[maybe_unused]] const bool s_CObjectRegistered = RegisterClassInfo(&CObject::SGetClassInfo);

// Every object may carry a comment, kept among its dynamic values.
AttachDynamicProperty s_Comment(new TextProperty("Comment", DynamicValueMember<CString>(), EDITOR_EDITABLE, nullptr),
                                CObject::SGetClassInfo(), 0, nullptr);
}

// Creates the descriptor on first use, so static initialisers in other files may call it in any
// order; s_pClassInfo is constant-initialised and thus already null before they run. The result of
// new is not kept here: the descriptor receives the address of s_pClassInfo, and the return reads
// that pointer.
CClassInfo* CObject::SGetClassInfo()
{
    if (s_pClassInfo == nullptr)
        new CClassInfo(&s_pClassInfo, "CObject", 0.0f, nullptr, sizeof(CObject), true, nullptr, nullptr, nullptr,
                       &CObject::RegisterProperties);
    return s_pClassInfo;
}

void CObject::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new DynamicPropertiesProperty(VP_MEMBER(m_pDynamicValues)));
}

CObject::CObject()
    : m_pDynamicValues(nullptr)
{
    // Passes the root's own class and not the object's real one: members of derived classes do not
    // exist yet at this point, and their constructors handle them later.
    ConstructProperties(SGetClassInfo());
}

CObject::~CObject()
{
    // Releases the dynamic values as well.
    DestroyProperties(SGetClassInfo());
}

void* CObject::operator new(size_t size)
{
    return AllocateObjectMemory(size);
}

// The destructor is virtual, so size is that of the object's real class even when it is deleted
// through a CObject pointer.
void CObject::operator delete(void* block, size_t size)
{
    FreeObjectMemory(block, size);
}

void* CObject::operator new[](size_t size)
{
    return AllocateObjectMemory(size);
}

void CObject::operator delete[](void* block, size_t size)
{
    FreeObjectMemory(block, size);
}

void* CObject::operator new(size_t size, std::align_val_t alignment)
{
    return AllocateAlignedChecked(size, static_cast<size_t>(alignment));
}

void CObject::operator delete(void* block, size_t size, std::align_val_t)
{
    FreeObjectMemory(block, size);
}

void* CObject::operator new[](size_t size, std::align_val_t alignment)
{
    return AllocateAlignedChecked(size, static_cast<size_t>(alignment));
}

void CObject::operator delete[](void* block, size_t size, std::align_val_t)
{
    FreeObjectMemory(block, size);
}

CClassInfo* CObject::GetClassInfo() const
{
    return SGetClassInfo();
}

void CObject::ConstructProperties(const CClassInfo* classInfo)
{
    // Starts after the inherited properties, which the base constructors have already built. With
    // 3 inherited out of 5, this level constructs indices 3 and 4.
    for (uint32_t i = classInfo->GetInheritedCount(); i < classInfo->GetPropertyCount(); i++)
        classInfo->GetProperty(i)->ConstructValue(this);
}

void CObject::DestroyProperties(const CClassInfo* classInfo)
{
    // Covers the same range as ConstructProperties. Derived destructors run first, so each level's
    // values are gone before those of its base.
    for (uint32_t i = classInfo->GetInheritedCount(); i < classInfo->GetPropertyCount(); i++)
        classInfo->GetProperty(i)->DestroyValue(this);
}

void CObject::AddCustomEditorControls(CPropertyWindow*)
{
}

void CObject::OnEditorOpened(CPropertyWindow*)
{
}

void CObject::VisitReferences(CReferenceVisitor& visitor)
{
    visitor.VisitObject(this);
    const CClassInfo* classInfo = GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
        classInfo->GetProperty(i)->VisitReferences(this, visitor);
}

uint32_t CObject::GetSaveFlags() const
{
    return 0;
}

void CObject::WriteCustomProperties(CObjectStream&)
{
}

// SaveObjectToFile turns the stream's indentation off for a class that answers false;
// WriteObjectToMemory does not ask.
bool CObject::WantsIndentation() const
{
    return true;
}

void CObject::WriteCustomXml(CObjectStream&)
{
}

void CObject::WriteCustomPropBin(CObjectStream&)
{
}

// A class with no binary data of its own must answer true, since false makes ReadBinary fail even
// when every property was read.
bool CObject::ReadCustomPropBin(CObjectStream&)
{
    return true;
}

void CObject::BeforeLoad()
{
}

void CObject::AfterLoad(CTypedObjectReceiver*)
{
}

// The loaders call this before reading, so a property that the text does not mention ends up with
// its default and not with an earlier value.
void CObject::SetDefaults()
{
    const CClassInfo* classInfo = GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
        classInfo->GetProperty(i)->SetDefault(this);
}

void CObject::CopyFrom(const CObject& other)
{
    // Copying onto itself would release the values it is about to read.
    if (&other == this)
        return;

    const CClassInfo* mine = GetClassInfo();
    const CClassInfo* theirs = other.GetClassInfo();
    const CClassInfo* common = theirs;
    // Climbs from the other object's class until it meets one on this class's own line. For two
    // siblings whose parent has 4 properties, it stops at the parent; when the other class derives
    // from this one, it stops at once.
    while (common != nullptr && !mine->IsKindOf(common) && !common->IsKindOf(mine))
        common = common->GetParent();

    // Inherited properties come first in the same order in every class, so
    // index i names the same member on both sides up to the count of the
    // common ancestor (or of this class, when the other derives from it).
    uint32_t copied = 0;
    if (common != nullptr)
        copied = std::min(mine->GetPropertyCount(), common->GetPropertyCount());
    // The source's own property goes along with each copy, because the two classes may have
    // different descriptors.
    for (uint32_t i = 0; i < copied; i++)
        mine->GetProperty(i)->CopyValue(this, &other, theirs->GetProperty(i));
    // The remainder is reset, so that a reused target keeps no old values. A class of 6 properties
    // that shares 4 with the other copies 0 to 3 and defaults 4 and 5.
    for (uint32_t i = copied; i < mine->GetPropertyCount(); i++)
        mine->GetProperty(i)->SetDefault(this);
}

uint32_t CObject::GetInstanceSize() const
{
    return GetClassInfo()->GetInstanceSize();
}

namespace
{
void AppendDescribedValue(const CObject& owner, const Property* property, CString& out)
{
    // A held object's text is its class name as files store it ("CScriptPosition..."):
    // a person reads the class's display name instead.
    if (const auto* pointer = dynamic_cast<const ObjectPointerProperty*>(property))
    {
        // A null pointer adds no text, but GetDescription still adds its blank and counts the
        // property as one of the two.
        if (const CObject* pointed = pointer->ValueAt<CObject*>(&owner))
        {
            CString name;
            pointed->GetClassInfo()->GetDisplayName(name);
            out += name;
        }
        return;
    }
    owner.AppendPropertyText(property, out, true);
}
} // namespace

void CObject::GetDescription(CString& out, const char* wordToRemove) const
{
    const CClassInfo* classInfo = GetClassInfo();
    classInfo->GetDisplayName(out, wordToRemove);
    out += " ";
    uint32_t described = 0;
    // The limit counts visible properties, not indices: if 0 and 2 are hidden, 1 and 3 are
    // described.
    for (uint32_t i = 0; i < classInfo->GetPropertyCount() && described < 2; i++)
    {
        const Property* property = classInfo->GetProperty(i);
        if (property->GetEditorMode() == EDITOR_HIDDEN)
            continue;
        AppendDescribedValue(*this, property, out);
        out += " ";
        described++;
    }
}

bool CObject::IsKindOf(const CClassInfo* classInfo) const
{
    return GetClassInfo()->IsKindOf(classInfo);
}

// The new object belongs to the caller. Null is passed on when the class gives no object.
CObject* CObject::CreateSameClass() const
{
    CObject* copy = CreateSameClassEmpty();
    if (copy != nullptr)
        copy->CopyFrom(*this);
    return copy;
}

CObject* CObject::CreateSameClassEmpty() const
{
    return GetClassInfo()->CreateObject();
}

bool CObject::AllPropertiesDefault() const
{
    const CClassInfo* classInfo = GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
        if (!classInfo->GetProperty(i)->IsDefault(this))
            return false;
    return true;
}

bool CObject::AllPropertiesEqual(const CObject& other) const
{
    const CClassInfo* classInfo = GetClassInfo();
    // The classes must be identical, not merely related, because the loop below uses one property
    // list to read both objects.
    if (other.GetClassInfo() != classInfo)
        return false;
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
    {
        const Property* property = classInfo->GetProperty(i);
        if (!property->ValuesEqual(this, &other, property))
            return false;
    }
    return true;
}

void CObject::AppendPropertyText(const Property* property, CString& out, bool append) const
{
    if (!append)
    {
        property->ToText(this, out);
        return;
    }
    // Goes through a temporary so that what out already holds survives, whatever ToText does to
    // its target.
    CString text;
    property->ToText(this, text);
    out += text;
}

void CObject::ReadPropertyText(const Property* property, const char* text, CObjectStream* stream)
{
    property->FromText(this, text, stream);
}

// Null stands for an absent value, whether the object has no set at all or the set lacks the
// property; HasDynamicValue relies on this.
void* CObject::GetDynamicValue(const Property* property) const
{
    return m_pDynamicValues != nullptr ? m_pDynamicValues->Find(property) : nullptr;
}

bool CObject::HasDynamicValue(const Property* property) const
{
    return GetDynamicValue(property) != nullptr;
}

// The set is allocated at the first request, so an object without dynamic values carries just a
// null pointer.
void* CObject::GetOrCreateDynamicValue(const Property* property)
{
    if (m_pDynamicValues == nullptr)
        m_pDynamicValues = new CDynamicValueSet();
    return m_pDynamicValues->GetOrCreate(property);
}

void* CObject::AddDynamicValue(const Property* property)
{
    if (m_pDynamicValues == nullptr)
        m_pDynamicValues = new CDynamicValueSet();
    return m_pDynamicValues->CreateIfAbsent(property);
}

void* CObject::AddDefaultDynamicValue(const Property* property)
{
    if (m_pDynamicValues == nullptr)
        m_pDynamicValues = new CDynamicValueSet();
    return m_pDynamicValues->CreateDefaultIfAbsent(property);
}

// False when there was no set to remove from. The set itself is left in place after a removal, so
// a non-null m_pDynamicValues does not prove that any value is held.
bool CObject::RemoveDynamicValue(const Property* property)
{
    return m_pDynamicValues != nullptr && m_pDynamicValues->Remove(property);
}
