#include "engine/platform/files/player_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/files/durable_save.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/home_folder.h"
#include "engine/platform/files/path_resolution.h"

namespace {

const char* const kGameFolderName = "Vantrell Pellucine/";
// The folder of the person's round sets, in the folder of their files.
const char* const kRoundSetsFolder = "Rounds/";
// Where a game folder that keeps the person's files keeps the demo, the
// compiled caches and the items made in the editor.
const char* const kDataFolder = "Data/";
// Where the person's own folder keeps the items made in the editor.
const char* const kLibraryItemsFolder = "Resources/";
// Where an install puts the game folder, relative to its program's folder.
const char* const kInstalledGameFolder = "../share/games/vantrell-pellucine/";
const char* const kInstalledGameFolderEnd = "/share/games/vantrell-pellucine/";

// An XDG base folder: the variable when it holds an absolute path (a
// relative one is to be ignored), else its default below the home folder;
// empty when there is none.
std::string XdgBaseFolder(const char* variable, const char* homeDefault)
{
    const char* configured = std::getenv(variable);
    std::string folder;
    if (configured != nullptr && configured[0] == '/')
        folder = configured;
    else
    {
        const std::string home = FindHomeFolder();
        if (home.empty())
            return std::string();
        folder = home + "/" + homeDefault;
    }
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string WithoutCurrentFolderPrefix(const std::string& name)
{
    const std::string normalized = NormalizeSeparators(name);
    if (normalized.rfind("./", 0) == 0)
        return normalized.substr(2);
    return normalized;
}

bool HoldsDataFolder(const std::string& folder)
{
    std::error_code ignored;
    return std::filesystem::is_directory(ResolveSystemPath(folder + "Data"), ignored);
}

// An install's game folder belongs to the package manager: even an
// administrator who could write there leaves it alone.
bool IsInstalledGameFolder(const std::string& folder)
{
    std::error_code failed;
    std::string full = std::filesystem::weakly_canonical(std::filesystem::absolute(ResolveSystemPath(folder)), failed)
                           .string();
    while (!full.empty() && full.back() == '/')
        full.pop_back();
    full += '/';
    const std::string end = kInstalledGameFolderEnd;
    return !failed && full.size() >= end.size() && full.compare(full.size() - end.size(), end.size(), end) == 0;
}

bool KeepsPlayerFiles(const std::string& gameFolder)
{
    return !IsInstalledGameFolder(gameFolder) && CanCreateFilesIn(gameFolder);
}

} // namespace

std::string GetPlayerFolder(PlayerFileKind kind)
{
    std::string base;
    switch (kind)
    {
    case PlayerFileKind::Settings:
    case PlayerFileKind::Records:
        base = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
        break;
    case PlayerFileKind::Pictures:
    case PlayerFileKind::Demos:
    case PlayerFileKind::RoundSets:
    case PlayerFileKind::LibraryItems:
        base = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
        break;
    case PlayerFileKind::Caches:
        base = XdgBaseFolder("XDG_CACHE_HOME", ".cache");
        break;
    }
    return base.empty() ? std::string() : base + kGameFolderName;
}

bool ArePlayerFoldersKnown()
{
    for (PlayerFileKind kind : {PlayerFileKind::Settings, PlayerFileKind::RoundSets, PlayerFileKind::Caches})
    {
        if (GetPlayerFolder(kind).empty())
            return false;
    }
    return true;
}

bool IsGameFolderWritable()
{
    return KeepsPlayerFiles(".");
}

std::vector<std::string> GetPlayerFileFolders(const std::string& gameFolder)
{
    if (KeepsPlayerFiles(gameFolder))
        return {gameFolder};
    std::vector<std::string> folders;
    for (PlayerFileKind kind : {PlayerFileKind::Settings, PlayerFileKind::RoundSets})
    {
        const std::string folder = GetPlayerFolder(kind);
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

std::string GetPlayerFilePath(PlayerFileKind kind, const std::string& name)
{
    if (IsGameFolderWritable())
        return name;
    const std::string path = GetPlayerFolder(kind) + WithoutCurrentFolderPrefix(name);
    // A folder that cannot be made is told by the save that needs it, which
    // makes it again and answers why it could not.
    static_cast<void>(MakeFolderPath(path.substr(0, path.rfind('/') + 1).c_str()));
    return path;
}

std::string FindGameFolder(const std::string& programPath)
{
    const std::string normalized = NormalizeSeparators(programPath);
    const size_t separator = normalized.rfind('/');
    const std::string own = separator == std::string::npos ? std::string("./") : normalized.substr(0, separator + 1);
    if (HoldsDataFolder(own))
        return own;
    const std::string installed = own + kInstalledGameFolder;
    if (!HoldsDataFolder(installed))
        return own;
    // Written plainly: the folder is shown to the player and stored.
    std::error_code ignored;
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::path(ResolveSystemPath(installed)), ignored);
    if (ignored || canonical.empty())
        return installed;
    std::string folder = canonical.string();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

void RemoveLeftoverSavesOfPlayerFiles(const std::string& gameFolder)
{
    for (const std::string& folder : GetPlayerFileFolders(gameFolder))
    {
        RemoveLeftoverSaveTemporaries(folder);
        for (const char* below : {kRoundSetsFolder, kDataFolder, kLibraryItemsFolder})
            RemoveLeftoverSaveTemporaries(folder + below, SweepReach::kFoldersBelow);
    }
    if (!KeepsPlayerFiles(gameFolder))
        RemoveLeftoverSaveTemporaries(GetPlayerFolder(PlayerFileKind::Caches), SweepReach::kFoldersBelow);
}
