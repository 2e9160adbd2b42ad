#pragma once

#include <string>
#include <vector>

// Where the files a player makes live: one answer for the whole program.
//
// The game folder holds "Data/" and the manual, and is the current folder
// while the game runs. When the player may write there (a build tree, a
// copy unpacked in the home folder) it keeps every file of the player's
// where the game has always kept it, named relative to itself or, for
// demos and caches, to the data folder. An install (whose game folder is
// <prefix>/share/games/vantrell-pellucine/) and a folder the player may not
// write to are never written: the player's files go to the player's own
// XDG folders instead,
//
//   settings, records                 $XDG_CONFIG_HOME/Vantrell Pellucine/
//   screenshots, win screens, demos   $XDG_DATA_HOME/Vantrell Pellucine/
//   player-made round sets            $XDG_DATA_HOME/Vantrell Pellucine/Rounds/
//   items made in the level editor    $XDG_DATA_HOME/Vantrell Pellucine/Resources/...
//   caches                            $XDG_CACHE_HOME/Vantrell Pellucine/
//
// each variable, when unset or not an absolute path, standing for its usual
// folder below the home folder (.config, .local/share, .cache): $HOME, or
// the password entry's where HOME is unset.
//
// Whether the game folder takes the files is asked at each use, since the
// answer is the folder's, not the program's: a probe is made and removed
// there (CanCreateFilesIn), and only where it is no install's.

enum class PlayerFileKind
{
    Settings,
    Records,
    Pictures,
    Demos,
    RoundSets,
    // New items of the game's libraries (brick styles, backgrounds, ...),
    // each below its library's folder of the data folder ("Resources/...").
    LibraryItems,
    Caches,
};

// The name a file (or folder) of that kind is opened by. name is the
// game's own name for it ("Stats.dat", ".\Config.INI", "./Rounds/"): in a
// game folder the player may write to it is answered as it stands; else
// its leading "./" goes and it is joined to the kind's XDG folder, a full
// path, whose folder is made when missing.
std::string GetPlayerFilePath(PlayerFileKind kind, const std::string& name);

// Whether the game folder (the current folder) keeps the player's files:
// the player may write there and it is no install's shared folder
// (<prefix>/share/games/vantrell-pellucine/, which even an administrator
// leaves to the package manager).
bool IsGameFolderWritable();

// The folders every file of the person's lies in (the files themselves or
// their folders, such as "Rounds/"), for a game whose game folder is that
// one: the game folder where it keeps them, else the person's XDG config
// and data folders (the cache folder holds nothing the program cannot
// make again). Each with its trailing "/"; none made.
std::vector<std::string> GetPlayerFileFolders(const std::string& gameFolder);

// Removes what saves cut short by a kill left (RemoveLeftoverSaveTemporaries)
// in every folder the game saves into: those folders, every folder below
// their "Rounds/", "Data/" (a game folder's demo, caches and items made in
// the editor) and "Resources/" (the person's own items), the cache folder,
// and the folders that links among them lead to; for a start that holds
// the locks no other copy may save there without.
void RemoveLeftoverSavesOfPlayerFiles(const std::string& gameFolder);

// The player's XDG folder for files of that kind, with its trailing "/"
// (round sets: the folder their "Rounds/" lies in; library items: the one
// their library folders lie in); not made. Empty where it lies below the
// home folder and there is none (FindHomeFolder).
std::string GetPlayerFolder(PlayerFileKind kind);
// Whether every kind's folder is known: the program does not start where
// one is not.
bool ArePlayerFoldersKnown();

// The game folder of a program at that path, with its trailing "/": the
// program's own folder when "Data" lies beside it (a build tree, a copy
// unpacked anywhere), else, for a program installed as <prefix>/games/ or
// <prefix>/bin/, <prefix>/share/games/vantrell-pellucine/ when that holds
// "Data"; the program's own folder when neither does (the start-up then
// reports the data missing there).
std::string FindGameFolder(const std::string& programPath);
