/*
 * Turns an object's references into pairs of list and index: Queue starts the visit,
 * VisitListReference inserts each pair, and Step takes the front one and queues what its item
 * refers to.
 */
#include "engine/object/libraries/reference_read_ahead.h"

#include "engine/core/lists/virtual_array.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/list_item_property.h"

void CReferenceReadAhead::Queue(CObject& object, size_t position)
{
    m_InsertAt = position;
    object.VisitReferences(*this);
}

bool CReferenceReadAhead::Step()
{
    if (m_Pending.empty())
        return false;
    const auto [list, index] = m_Pending.front();
    // Popped before the touch, since Queue inserts at the front and a later pop would drop a new
    // entry.
    m_Pending.pop_front();
    // The count is asked now, not when queued: asking lists a library's
    // folder, which is reading work too.
    if (index < 0 || static_cast<uint32_t>(index) >= list->GetCount())
        return true;
    if (CObject* firstTouched = list->TouchItem(static_cast<uint32_t>(index)))
        Queue(*firstTouched, 0);
    return true;
}

void CReferenceReadAhead::VisitObject(CObject*)
{
}

void CReferenceReadAhead::VisitListReference(int32_t itemIndex, const Property* property, void* object)
{
    const auto* reference = dynamic_cast<const ListItemProperty*>(property);
    VirtualArray* list = reference != nullptr ? reference->GetList(object) : nullptr;
    if (list == nullptr)
        return;
    // With X, Y pending and position 0, references A then B give A, B, X, Y: advancing the
    // position keeps their order.
    m_Pending.insert(m_Pending.begin() + static_cast<std::ptrdiff_t>(m_InsertAt), {list, itemIndex});
    m_InsertAt++;
}
