#pragma once

#include <cstdint>

#include "engine/core/files/file_name.h"

class VirtualArray;

// A name that is looked up in a list every frame, kept as the index it was
// found at. A search by name costs a binary search at best, and a scan of
// every item's file name when the name is not an item's whole name (a font
// known by its file name, a sequence the content does not have): a frame
// made several of those.
//
// The index is trusted while the item there still has the name it had when
// found (one comparison); a name that was not found is not searched again
// while the list holds as many items as when it was missed. Lists may gain,
// lose and reorder items between frames (the editor adds and renames
// them), so the answer is always what a search would give then, except
// that a missing name another item is renamed to is only found once the
// list's count changes.
class CKeptLookup
{
public:
    explicit CKeptLookup(const char* name);

    // The item's index, or -1; searched by the list's own Find.
    int32_t Find(VirtualArray& list);
    // The same, searched by the function given (a search with aliases).
    template <typename Search>
    int32_t Find(VirtualArray& list, Search search)
    {
        if (!IsKept(list))
            Keep(list, search(m_Name));
        return m_Index;
    }

private:
    bool IsKept(VirtualArray& list) const;
    void Keep(VirtualArray& list, int32_t index);

    const char* m_Name;
    VirtualArray* m_List = nullptr;
    int32_t m_Index = -1;
    // The item's whole name when found; the count of the list when missed.
    CFileName m_FoundName;
    uint32_t m_MissedAtCount = 0;
};
