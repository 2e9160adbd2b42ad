#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "engine/core/program/read_ahead.h"
#include "engine/object/reference_visitor.h"

class VirtualArray;

// Reads ahead of use the library items an object refers to, and what those
// items refer to in turn: a frame that meets an item not yet read pays for
// its file, and for building its cache when that is missing.
//
// The walk is a queue rather than a recursion so that its owner can spread
// it over many frames: a share reads one item.
// An item's own references are queued on its first touch only (the
// library remembers it), so reference cycles end and a second walk over
// items already read costs only the queue. The order is the depth-first
// one a recursion would take: an item's references come before the
// references queued beside it.
class CReferenceReadAhead : public CReadAhead, private CReferenceVisitor
{
public:
    // Queues what the object refers to after what is queued already;
    // reads nothing yet.
    void Add(CObject& object) { Queue(object, m_Pending.size()); }
    // Touches the next queued item; false when nothing was queued.
    bool Step() override;
    bool IsDone() const override { return m_Pending.empty(); }
    // Forgets what is queued: those items are read on their first use.
    void Clear() { m_Pending.clear(); }

private:
    void Queue(CObject& object, size_t position);
    void VisitObject(CObject* object) override;
    void VisitListReference(int32_t itemIndex, const Property* property, void* object) override;

    std::deque<std::pair<VirtualArray*, int32_t>> m_Pending;
    // Where the next reference of the object being walked goes.
    size_t m_InsertAt = 0;
};
