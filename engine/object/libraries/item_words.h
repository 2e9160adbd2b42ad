#pragma once

#include "engine/core/files/file_name.h"

// What a person calls the items of the game's libraries ("brick style",
// "background", "round set"), where the program's own terms (the list
// "BrickStyleSheet", the file's path) would say nothing to a person told
// about their own files.

// The word for one item of the list of that name; "item" for a list that
// is none of the libraries.
const char* ItemWordOfList(const char* listName);
// The word for the item a file holds, by its extension; "file" for a file
// of no library. The path is as a reader names what it reads: the file's
// path, and after a ":" the object within it ("./Rounds/Mine.VantrellZK:
// Round:Background Type").
const char* ItemWordOfFile(CFileNameView path);
// The item's name as a person met it: the file's name without the
// library's extension; the whole path for a file of no library.
CFileName ItemNameOfFile(CFileNameView path);
