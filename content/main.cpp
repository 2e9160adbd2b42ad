#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "content/tree_hash.h"
#include "game/records/stats.h"

namespace {

// The recordings borrow the control settings, which the engine keeps in the
// working folder ("Config.INI"): the generator works in a scratch folder of
// its own, so that nothing of theirs is left where it was run from.
class CScratchWorkingFolder
{
public:
    CScratchWorkingFolder()
        : m_Previous(std::filesystem::current_path())
        , m_Scratch(std::filesystem::temp_directory_path() / ("vp_content." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_Scratch);
        std::filesystem::current_path(m_Scratch);
    }
    ~CScratchWorkingFolder()
    {
        std::error_code error;
        std::filesystem::current_path(m_Previous, error);
        std::filesystem::remove_all(m_Scratch, error);
    }

    CScratchWorkingFolder(const CScratchWorkingFolder&) = delete;
    CScratchWorkingFolder& operator=(const CScratchWorkingFolder&) = delete;

private:
    std::filesystem::path m_Previous;
    std::filesystem::path m_Scratch;
};

} // namespace

// The starter-content generator: writes the game's program folder (its
// "Data/" with every resource the engine looks up by name, and the user
// manual beside it) below the folder given, then prints the hash of what
// lies there, caches aside.
//
//     vp_content <program folder>
//     vp_content --list <folder> the same, then each item with its files
int main(int argc, char** argv)
{
    const bool list = argc == 3 && std::strcmp(argv[1], "--list") == 0;
    if (argc != 2 && !list)
    {
        std::fprintf(stderr, "usage: %s [--list] <program folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path programFolder = std::filesystem::absolute(argv[argc - 1]);
    // The player records the recordings borrow are no one's: not saved at
    // the exit, which would leave "Stats.dat" where the generator ran.
    SetRecordsSavedAtExit(false);
    CContentTree tree;
    uint32_t changed = 0;
    {
        const CScratchWorkingFolder scratch;
        if (!GenerateContent(programFolder, tree, changed))
            return 1;
    }
    // The whole program folder: the manual lies beside "Data/".
    std::printf("%s (%u rewritten)\n", FormatTreeHash(HashTree(programFolder, kContentCacheFolder)).c_str(), changed);
    if (list)
    {
        for (const CContentItem& item : GetContentItems())
        {
            for (const std::string& path : tree.GetFilesOf(item.name))
                std::printf("%s\t%s\t%zu\n", item.name, path.c_str(), tree.GetFiles().at(path).size());
        }
    }
    return 0;
}
