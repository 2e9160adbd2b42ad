#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

// The files a copy of the game came with, as its data folder lists them in
// "Game Files.txt": one path below the data folder a line, "/" between
// folders; a line beginning with "#" says what the file is. The content
// generator writes it beside the data it makes.
//
// Where the person may write to the game folder, their own items (a style
// made with "New", one copied in) lie among the game's in the same library
// folders, and only this list tells the two apart: a file of the person's
// that does not read is told and passed over, where one the game came with
// is the install's to restore.
//
// A data folder without the list (one put together by hand, a copy from an
// earlier version) names no file as the person's: every file in it is then
// taken for the game's, as before the list was written.

// The list's file name, in the data folder.
inline constexpr const char* kGameFileListName = "Game Files.txt";

// The names of the list's bytes, each as its key (IsGameFileListed). An
// empty line, and one that begins with "#", names none; a line ends at LF,
// a CR before it dropped.
std::unordered_set<std::string> ParseGameFileList(const uint8_t* bytes, size_t size);

// The key a name is found by: letters folded in ASCII case, as the data
// folder's files are found. A "\" is a letter of a name, as in the names
// the libraries give their files: a style of the person's "Common\Blue",
// beside the game's "Common/Blue", is the person's.
std::string GameFileKey(const char* name);

// Whether the data name (a path below the data folder, as the libraries
// name their files) is known not to be one the game came with: the data
// folder's list was read and does not name it. False without a list, and
// for a name outside the data folder or in its compiled caches. The list
// is read once for each data folder the program sets.
bool IsKnownNotToBeGameFile(const char* dataName);

// From now on every data file is taken for one the game came with,
// whatever the list says: for the content linter, which checks a data
// folder before it ships, every file of which is to ship.
void TakeEveryDataFileForTheGames();
