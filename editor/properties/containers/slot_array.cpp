/*
 * Gives the slot editors one view of two array kinds. The constructor casts the property to both
 * kinds, and the methods work through m_pValues when that cast succeeded and through m_pObjects
 * otherwise. Counts and element addresses are asked of the property at each call, so nothing here
 * goes stale when the array changes size.
 */
#include "editor/properties/containers/slot_array.h"

#include "editor/properties/containers/edited_round_guard.h"
#include "editor/properties/slot_button_texts.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/dynamic_properties_property.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/property_editor.h"

// The property must be one of the two kinds: the methods test only m_pValues and otherwise use
// m_pObjects without a test.
CSlotArray::CSlotArray(const Property* property, void* object)
    : m_pValues(dynamic_cast<const ArrayProperty*>(property))
    , m_pObjects(dynamic_cast<const ObjectArrayProperty*>(property))
    , m_pObject(object)
{
}

uint32_t CSlotArray::GetCount() const
{
    return m_pValues != nullptr ? m_pValues->GetCount(m_pObject) : m_pObjects->GetCount(m_pObject);
}

void CSlotArray::SetCount(uint32_t count, int32_t position) const
{
    if (m_pValues != nullptr)
        m_pValues->SetCount(m_pObject, count, position);
    else
        m_pObjects->SetCount(m_pObject, count, position);
}

void* CSlotArray::GetElement(uint32_t index) const
{
    if (m_pValues != nullptr)
        return m_pValues->GetElement(m_pObject, index);
    return m_pObjects->GetElement(m_pObject, index);
}

int32_t CSlotArray::FindSlotOf(const PropertyEditor* editor) const
{
    if (editor == nullptr)
        return -1;
    // An array of values shows each element through its element property;
    // an editor on the same address of another property is not a slot's.
    if (m_pValues != nullptr && editor->GetProperty() != m_pValues->GetElementProperty())
        return -1;
    // Slots are matched by address, not by value, so two slots with equal contents stay distinct.
    // An editor on the third element's address gives 2.
    for (uint32_t i = 0; i < GetCount(); i++)
        if (GetElement(i) == editor->GetObject())
            return static_cast<int32_t>(i);
    return -1;
}

const Property* CSlotArray::GetFirstElementProperty() const
{
    if (m_pValues != nullptr)
        return m_pValues->GetElementProperty();
    // The first of the element class's own properties, after the dynamic
    // values every object inherits.
    const CClassInfo* elementClass = m_pObjects->GetElementClass();
    for (uint32_t p = 0; p < elementClass->GetPropertyCount(); p++)
    {
        const Property* property = elementClass->GetProperty(p);
        if (property->GetEditorMode() != EDITOR_HIDDEN && dynamic_cast<const DynamicPropertiesProperty*>(property) == nullptr)
            return property;
    }
    // Null when every property of the class is hidden or holds dynamic values, so callers must be
    // ready for no row.
    return nullptr;
}

void CSlotArray::FormatAppendCaption(CString& out) const
{
    const char* name = m_pValues != nullptr ? m_pValues->GetElementProperty()->GetName()
                                            : m_pObjects->GetElementClass()->GetClassName();
    out.Format(NewSlotCaptionFormat().GetText(), name);
    // Lower-cased after formatting, so the name changes along with the caption: "Width" in "<new
    // %s slot>" becomes "<new width slot>".
    out.MakeLower();
}

bool CSlotArray::RefuseToLose(uint32_t index) const
{
    // Only an array of values whose element property is an object pointer can refuse; for other
    // arrays the answer is false, without a sound.
    if (m_pValues == nullptr)
        return false;
    const auto* pointer = dynamic_cast<const ObjectPointerProperty*>(m_pValues->GetElementProperty());
    return pointer != nullptr && RefuseToLoseEditedRound(pointer->ValueAt<CObject*>(GetElement(index)));
}
