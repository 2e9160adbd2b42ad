/*
 * Builds and queries the descriptor of a reflected class. Construction links it under its parent,
 * copies down the parent's dynamic properties and categories, publishes the pointer, clones the
 * parent's properties and only then lets the class register its own; the final version is computed
 * from the result. Look-ups afterwards walk the flat property list or climb the parent chain. A
 * parent must be complete before a child is built, since a property it gains later through
 * AddProperty does not reach the child, while a dynamic one does.
 */
#include "engine/object/class_info.h"

#include <cstring>

#include "engine/object/dynamic_property_table.h"
#include "engine/object/properties/property.h"

namespace
{
bool IsUpperCaseLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}
}

CClassInfo::CClassInfo(CClassInfo** out, const char* name, float declaredVersion, CClassInfo* parent,
                       uint32_t instanceSize, bool isAbstract, CreateObjectFunction create,
                       CreateObjectArrayFunction createArray, DestroyObjectArrayFunction destroyArray,
                       RegisterPropertiesFunction registerProperties)
    : m_pName(name)
    , m_Version(declaredVersion)
    , m_Strict(false)
    , m_pParent(parent)
    , m_pDynamicProperties(new CDynamicPropertyTable(false))
    , m_InheritedCount(0)
    , m_Abstract(isAbstract)
    , m_InstanceSize(instanceSize)
    , m_NextPropertyHint(0)
    , m_pCreate(create)
    , m_pCreateArray(createArray)
    , m_pDestroyArray(destroyArray)
{
    if (parent != nullptr)
    {
        parent->m_Children.Append(this);
        // The child list is still empty here, so this fills this class's table alone. Properties
        // attached to the parent later arrive through the parent's AddDynamicProperty, because
        // this class is already in its m_Children.
        const CDynamicPropertyTable& inherited = *parent->m_pDynamicProperties;
        for (uint32_t i = 0; i < inherited.GetEntryCount(); i++)
            AddDynamicProperty(inherited.GetProperty(i), inherited.GetFlags(i));
        m_Category = parent->m_CategoryPath;
        m_CategoryPath = parent->m_CategoryPath;
    }
    else
    {
        m_Category = "Miscellaneous";
        m_CategoryPath = "Miscellaneous";
    }

    *out = this;

    if (parent != nullptr)
    {
        // Clones go in first, so an inherited property has the same index here as in the parent,
        // and m_InheritedCount is the index of the first own one.
        m_InheritedCount = parent->GetPropertyCount();
        m_Properties.ReserveExact(m_InheritedCount);
        for (uint32_t i = 0; i < m_InheritedCount; i++)
            m_Properties.Add(parent->GetProperty(i)->Clone());
    }

    registerProperties(this);

    // Any change to the property list of a class or of an ancestor changes the
    // version, so binary caches of the old layout stop matching.
    double version = static_cast<double>(declaredVersion) + 7.0 * (GetPropertyCount() - m_InheritedCount);
    // With a declared version of 2, three own properties and a parent at version 10, the result is
    // 2 + 7 * 3 + 3 * 10 = 53.
    if (parent != nullptr)
        version += 3.0 * static_cast<double>(parent->m_Version);
    m_Version = static_cast<float>(version);
}

// The clones belong to this class and are deleted with it. The dynamic table was made non-owning,
// so deleting it leaves the properties it lists alive.
CClassInfo::~CClassInfo()
{
    if (m_pParent != nullptr)
    {
        const int32_t index = m_pParent->m_Children.IndexOf(this);
        if (index >= 0)
            m_pParent->m_Children.RemoveAt(static_cast<uint32_t>(index));
    }
    for (Property* property : m_Properties)
        delete property;
    delete m_pDynamicProperties;
}

CFileNameView CClassInfo::GetName(uint32_t index)
{
    return CFileNameView(index < GetPropertyCount() ? m_Properties[index]->GetName() : nullptr);
}

uint32_t CClassInfo::GetCount()
{
    return GetPropertyCount();
}

CObject* CClassInfo::CreateObject() const
{
    return m_pCreate != nullptr ? m_pCreate() : nullptr;
}

CObject* CClassInfo::CreateObjectArray(uint32_t count) const
{
    return m_pCreateArray != nullptr ? m_pCreateArray(count) : nullptr;
}

void CClassInfo::DestroyObjectArray(CObject* first) const
{
    if (first != nullptr && m_pDestroyArray != nullptr)
        m_pDestroyArray(first);
}

uint32_t CClassInfo::AddProperty(Property* property, int32_t firstRegistrationWord, int32_t secondRegistrationWord)
{
    property->SetRegistration(firstRegistrationWord, secondRegistrationWord);
    return m_Properties.Add(property) + 1;
}

Property* CClassInfo::GetLastProperty() const
{
    const uint32_t count = GetPropertyCount();
    return count != 0 ? m_Properties[count - 1] : nullptr;
}

Property* CClassInfo::FindProperty(const char* name, int32_t* index) const
{
    const uint32_t count = GetPropertyCount();
    if (index != nullptr)
        *index = -1;
    if (count == 0)
        return nullptr;

    // Files list properties in declaration order, so the one after the last
    // hit is almost always the next one asked for.
    uint32_t hint = m_NextPropertyHint.load(std::memory_order_relaxed);
    // A hit on the last property stores the count itself: with five properties, a hit at index 4
    // leaves 5, and the next object's read starts again at 0.
    if (hint >= count)
        hint = 0;
    if (CompareItemNames(m_Properties[hint]->GetName(), name) == 0)
    {
        m_NextPropertyHint.store(hint + 1, std::memory_order_relaxed);
        if (index != nullptr)
            *index = static_cast<int32_t>(hint);
        return m_Properties[hint];
    }

    for (uint32_t i = 0; i < count; i++)
    {
        if (CompareItemNames(m_Properties[i]->GetName(), name) == 0)
        {
            m_NextPropertyHint.store(i + 1, std::memory_order_relaxed);
            if (index != nullptr)
                *index = static_cast<int32_t>(i);
            return m_Properties[i];
        }
    }

    // Legacy names get a pass of their own, so a current name anywhere in the list beats another
    // property's legacy name. A hit here leaves the hint as it was.
    for (uint32_t i = 0; i < count; i++)
    {
        const CString& legacyName = m_Properties[i]->GetLegacyName();
        if (legacyName.HasText() && CompareItemNames(legacyName.GetText(), name) == 0)
        {
            if (index != nullptr)
                *index = static_cast<int32_t>(i);
            return m_Properties[i];
        }
    }
    return nullptr;
}

Property* CClassInfo::FindPropertyClaiming(const char* name) const
{
    for (Property* property : m_Properties)
        if (property->ClaimsName(name))
            return property;
    return nullptr;
}

Property* CClassInfo::FindPropertyByOffset(int32_t offset) const
{
    for (Property* property : m_Properties)
        if (property->GetValueOffset() == offset)
            return property;
    return nullptr;
}

void CClassInfo::GetDisplayName(CString& out, const char* wordToRemove) const
{
    out = m_DisplayName;
    const bool derived = out.IsEmpty();
    if (derived)
        out = GetNameWithoutPrefix();

    if (wordToRemove != nullptr)
    {
        // A derived name has no blanks yet, while the word is often another
        // class's display name ("Brick Plug In"): match it without its blanks.
        CString word(wordToRemove);
        if (derived)
            word.ReplaceAll(CString(" "), CString());
        // An exact match is left whole, as cutting it would leave an empty name. For
        // "CBrickPlugIn" and the word "Plug In", "BrickPlugIn" loses "PlugIn" and becomes "Brick".
        if (strcmp(out.GetText(), word.GetText()) != 0 && !out.RemoveSuffix(word))
            out.ReplaceFirst(word, CString());
    }

    if (derived)
    {
        for (uint32_t i = 1; i < out.GetLength(); i++)
        {
            if (IsUpperCaseLetter(static_cast<char>(out.GetAt(i))))
            {
                out.Insert(i, ' ');
                // Steps over the capital just moved to i + 1; without this it would be found again
                // and blanks inserted without end.
                i++;
            }
        }
    }
}

// Answers a pointer into m_pName, not a copy. The second character must be a capital, so the
// one-letter name "C" comes back whole.
const char* CClassInfo::GetNameWithoutPrefix() const
{
    if (m_pName[0] == 'C' && IsUpperCaseLetter(m_pName[1]))
        return m_pName + 1;
    return m_pName;
}

// A child copied the category path when it was built, so a change made afterwards does not reach
// it.
void CClassInfo::SetCategory(const char* category)
{
    m_Category = category;
    m_CategoryPath = category;
}

// Keeps the pointer and not the characters, so the text must live as long as the descriptor, as a
// string literal does.
uint32_t CClassInfo::AddOldName(const char* name)
{
    m_OldNames.Append(name);
    return m_OldNames.GetCount();
}

bool CClassInfo::HasOldName(const char* name) const
{
    for (const char* oldName : m_OldNames)
        if (CompareItemNames(oldName, name) == 0)
            return true;
    return false;
}

uint32_t CClassInfo::AddIgnoredPropertyName(const char* name)
{
    m_IgnoredPropertyNames.Append(name);
    return m_IgnoredPropertyNames.GetCount();
}

bool CClassInfo::IsIgnoredPropertyName(const char* name) const
{
    for (const CClassInfo* info = this; info != nullptr; info = info->m_pParent)
        for (const char* ignored : info->m_IgnoredPropertyNames)
            if (CompareItemNames(ignored, name) == 0)
                return true;
    return false;
}

bool CClassInfo::IsKindOf(const CClassInfo* other) const
{
    if (other == nullptr)
        return true;
    for (const CClassInfo* info = this; info != nullptr; info = info->m_pParent)
        if (info == other)
            return true;
    return false;
}

// Going down through the children gives the whole subtree the same property pointer, which only
// the global table owns.
void CClassInfo::AddDynamicProperty(Property* property, int32_t flags)
{
    property->MarkDynamic();
    m_pDynamicProperties->Add(property, flags);
    for (CClassInfo* child : m_Children)
        child->AddDynamicProperty(property, flags);
}
