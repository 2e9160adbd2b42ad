#include "content/content_items.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "content/content_tree.h"
#include "content/engine_view.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/platform/files/durable_save.h"

static std::vector<CContentItem>& Registered()
{
    static std::vector<CContentItem> items;
    return items;
}

CContentItemRegistration::CContentItemRegistration(const char* name, CContentItem::Maker make, EContentPhase phase)
{
    Registered().push_back({name, make, phase});
}

std::vector<CContentItem> GetContentItems()
{
    std::vector<CContentItem> items = Registered();
    std::sort(items.begin(), items.end(),
              [](const CContentItem& a, const CContentItem& b) { return std::strcmp(a.name, b.name) < 0; });
    return items;
}

// The generator's output is made again whenever it is missing, so a power
// cut cannot lose anything it writes: the engine's saves it calls skip the
// flush to the disk while it runs, which would cost most of its time.
static int SkipFileSync(int)
{
    return 0;
}

static bool GenerateContentUnflushed(const std::filesystem::path& programFolder, CContentTree& tree, uint32_t& changed)
{
    SetDataFolder((programFolder / "Data").string().c_str());
    changed = 0;
    const std::vector<CContentItem> items = GetContentItems();
    for (int phase = 0; phase < CONTENT_PHASE_COUNT; ++phase)
    {
        PrepareEngineForPhase(static_cast<EContentPhase>(phase));
        for (const CContentItem& item : items)
        {
            if (item.phase == phase)
                item.make(tree, item.name);
        }
        uint32_t changedNow = 0;
        if (!tree.WriteTo(programFolder, changedNow))
            return false;
        changed += changedNow;
    }
    return true;
}

bool GenerateContent(const std::filesystem::path& programFolder, CContentTree& tree, uint32_t& changed)
{
    // The round thumbnails are drawn from the pictures the engine loads,
    // and a picture loaded from the game's compiled cache is not the one
    // loaded from its source: the caches are kept out of the engine's way
    // while it runs, so every run draws alike, and come back when nothing
    // changed (a changed tree drops them anyway).
    const std::filesystem::path cache = programFolder / kContentCacheFolder;
    const std::filesystem::path asideCache = programFolder / kContentCacheAside;
    std::error_code error;
    std::filesystem::remove_all(asideCache, error);
    std::filesystem::rename(cache, asideCache, error);
    const FileSyncCall previous = SetFileSyncCall(&SkipFileSync);
    const bool generated = GenerateContentUnflushed(programFolder, tree, changed);
    SetFileSyncCall(previous);
    // The lists the phases armed over the folder go with the run: a later
    // run, or whatever else the process does next, lists its own data.
    GetListRegistry().DisarmAll();
    if (generated && changed == 0 && std::filesystem::exists(asideCache, error))
    {
        // The game's caches are whole; the few the run itself compiled
        // make way for them.
        std::filesystem::remove_all(cache, error);
        std::filesystem::rename(asideCache, cache, error);
    }
    std::filesystem::remove_all(asideCache, error);
    return generated;
}
