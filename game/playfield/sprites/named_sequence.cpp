/*
 * Finds a sequence's index by its name, then fetches the object at that index.
 */
#include "game/playfield/sprites/named_sequence.h"

#include "engine/graphics/sequences/sequence_list.h"

CSequence* NamedSequenceOrFail(const char* name)
{
    CSequenceList& sequences = GetSequenceList();
    return sequences.GetItemObject(static_cast<uint32_t>(sequences.FindOrFail(name, 0)));
}
