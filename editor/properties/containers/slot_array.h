#pragma once

#include <cstdint>

class ArrayProperty;
class CObject;
class CString;
class ObjectArrayProperty;
class Property;
class PropertyEditor;

// The slots of either array kind as the slot editors see them: a count that
// changes at a position, and elements whose rows are editors on the
// element's value (an array of values) or on one of the element's own
// properties (an array of objects).
class CSlotArray
{
public:
    CSlotArray(const Property* property, void* object);

    uint32_t GetCount() const;
    void SetCount(uint32_t count, int32_t position) const;
    // The address the element's rows edit.
    void* GetElement(uint32_t index) const;
    // The slot whose element the editor edits; -1 when none.
    int32_t FindSlotOf(const PropertyEditor* editor) const;
    // The property whose row is shown for a slot before any was chosen.
    const Property* GetFirstElementProperty() const;
    // "<new %s slot>" with the element's name, lower-cased.
    void FormatAppendCaption(CString& out) const;
    // True, with the refusal sound, when the slot holds the round the level
    // editor shows: it must not be deleted.
    bool RefuseToLose(uint32_t index) const;

private:
    const ArrayProperty* m_pValues;
    const ObjectArrayProperty* m_pObjects;
    void* m_pObject;
};
