#pragma once

#include <string>
#include <vector>

#include "engine/core/lists/list_registry.h"

// The registered lists that list any item, with their counts ("Fonts: 3"):
// none once a run's end has taken back what its start armed. A list armed
// but not yet listed lists its folder on the way.
inline std::vector<std::string> ListsStillListing()
{
    std::vector<std::string> listing;
    CListRegistry& registry = GetListRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        const CListRegistryEntry& entry = registry.GetEntry(i);
        if (entry.list->GetCount() != 0)
            listing.push_back(std::string(entry.listName.GetText()) + ": " + std::to_string(entry.list->GetCount()));
    }
    return listing;
}
