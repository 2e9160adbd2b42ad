#include <string>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "engine/object/libraries/game_file_list.h"

// "Game Files.txt": every file made below "Data/", one path below it a
// line. Where the person may write to the game folder, the items they make
// in the editor lie among these in the same folders; the game tells its
// own from theirs by this list, so that a file of theirs that does not read
// is passed over with a word instead of ending the game.
namespace {

const char* const kDataFolder = "Data/";

void MakeGameFileList(CContentTree& tree, const char* item)
{
    std::string text = "# The files this copy of the game came with, below its \"Data\" folder. Any other file in\n"
                       "# its folders is one of yours, and the game goes on without it when it cannot be read.\n";
    for (const auto& [path, bytes] : tree.GetFiles())
    {
        if (path.rfind(kDataFolder, 0) == 0)
            text += path.substr(std::string(kDataFolder).size()) + "\n";
    }
    tree.Add(kDataFolder + std::string(item), text, item);
}

CContentItemRegistration s_GameFileList(kGameFileListName, MakeGameFileList, CONTENT_FILE_LIST);

} // namespace
