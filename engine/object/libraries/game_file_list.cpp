#include "engine/object/libraries/game_file_list.h"

#include <cstring>
#include <vector>

#include "engine/core/files/file.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/settings/paths.h"

namespace {

// Far above the list of every file the game comes with (some 60 KiB).
constexpr ReadBound kGameFileListBound{4u * 1024u * 1024u};

bool s_EveryFileTheGames = false;

struct CReadGameFileList
{
    // The data folder the list was read for; a list is read again when
    // the program sets another.
    std::string dataFolder;
    bool read = false;
    bool found = false;
    std::unordered_set<std::string> names;
};

CReadGameFileList& ReadList()
{
    static CReadGameFileList s_List;
    return s_List;
}

const CReadGameFileList& ListOfTheDataFolder()
{
    CReadGameFileList& list = ReadList();
    const char* dataFolder = GetDataFolder();
    if (list.read && list.dataFolder == dataFolder)
        return list;
    list.dataFolder = dataFolder;
    list.read = true;
    list.found = false;
    list.names.clear();
    CFile file;
    // Not there, not a regular file, or too large to be the list: no list.
    if (!file.Open(CSystemBytes(kGameFileListName), OPEN_READ | OPEN_NO_REPORT, kGameFileListBound))
        return list;
    std::vector<uint8_t> bytes(file.GetSize());
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    list.names = ParseGameFileList(bytes.data(), bytes.size());
    list.found = true;
    return list;
}

bool StartsWithNoCase(const std::string& key, const char* prefix)
{
    const std::string folded = GameFileKey(prefix);
    return key.compare(0, folded.size(), folded) == 0;
}

} // namespace

std::string GameFileKey(const char* name)
{
    std::string key(name);
    for (char& character : key)
    {
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return key;
}

std::unordered_set<std::string> ParseGameFileList(const uint8_t* bytes, size_t size)
{
    std::unordered_set<std::string> names;
    size_t start = 0;
    while (start < size)
    {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(bytes + start, '\n', size - start));
        const size_t lineEnd = end != nullptr ? static_cast<size_t>(end - bytes) : size;
        std::string line(reinterpret_cast<const char*>(bytes + start), lineEnd - start);
        start = lineEnd + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A name stops at a zero byte, as every file name does.
        line.resize(std::strlen(line.c_str()));
        if (line.empty() || line[0] == '#')
            continue;
        names.insert(GameFileKey(line.c_str()));
    }
    return names;
}

void TakeEveryDataFileForTheGames()
{
    s_EveryFileTheGames = true;
}

bool IsKnownNotToBeGameFile(const char* dataName)
{
    if (s_EveryFileTheGames || dataName == nullptr || *dataName == '\0' || IsAbsoluteDataName(CSystemBytes(dataName)))
        return false;
    const CReadGameFileList& list = ListOfTheDataFolder();
    if (!list.found)
        return false;
    std::string key = GameFileKey(dataName);
    // The caches are compiled from the game's files, not listed with them.
    CString cacheFolder;
    cacheFolder.AssignPath(GetCacheFolderName(), "");
    if (StartsWithNoCase(key, cacheFolder.GetText()))
        return false;
    return list.names.count(key) == 0;
}
