/*
 * Fills and reads the toolkit's shared table of pointer sequences, with entry 0 standing in for
 * entries that are empty or out of range.
 */
#include "engine/ui/screen/cursor_table.h"

#include "engine/core/lists/resource_library_base.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/ui/tree/toolkit_state.h"

void SetCursorTableEntry(int32_t entry, const char* name, CResourceLibraryBase* library)
{
    if (entry < 0 || entry >= CURSOR_TABLE_SIZE)
        return;
    if (library == nullptr)
        library = &GetSequenceList();
    const CSequence* sequence = nullptr;
    if (library->GetCount() > 0)
    {
        int32_t index = library->FindWithAlias(name, -1);
        CObject* item = library->GetItemEnsured(static_cast<uint32_t>(index < 0 ? 0 : index));
        // The kind is checked before the cast. An item of another kind, like an empty library,
        // stores null and so clears what the entry held.
        if (item != nullptr && item->IsKindOf(CSequence::SGetClassInfo()))
            sequence = static_cast<const CSequence*>(item);
    }
    GetToolkitState().m_CursorTable[static_cast<size_t>(entry)] = sequence;
}

const CSequence* GetCursorFromTable(int32_t entry)
{
    const auto& table = GetToolkitState().m_CursorTable;
    if (entry >= 0 && entry < CURSOR_TABLE_SIZE && table[static_cast<size_t>(entry)] != nullptr)
        return table[static_cast<size_t>(entry)];
    // This is null too until entry 0 has been filled, so callers must be ready for that.
    return table[0];
}
