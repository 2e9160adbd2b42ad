#pragma once

#include "engine/core/files/file_name.h"

class CLocalizedString;

// The rules judge the name a typed text makes (FileNameOfText): a name
// takes the letters of every script, as the file system does, and is
// counted in the bytes the file system counts.

// Why a name for a new file, or one folder of its location, cannot be
// used, to be told after UnusableNameText (null when it can): a name the
// game's listing of files passes over at the next start, so that whatever
// is saved under it would be out of reach: "." and ".." (which lead out of
// the folder, or nowhere), a name beginning with a dot (a hidden file), a
// dash (a file or folder the libraries do not search by itself, and whose
// dash they drop from the item's name) or a backslash (which a library
// reads as a path of its own), or one ending with a dot or a backslash
// (which the libraries' paths read as the end of a folder's name); or a
// name with its extension longer than the 255 bytes a file's name may
// take. A backslash anywhere else is a letter of the name.
const CLocalizedString* NameFault(CFileNameView name, CFileNameView extension);

// TooLongNameText when the name with its extension is longer than the 255
// bytes a file's name may take; else null. The whole rule for a name that
// a list lists as it stands, whatever its first and last letters (a round
// set's in its folder).
const CLocalizedString* LengthFault(CFileNameView name, CFileNameView extension);

// The same for the whole of a new file, whichever box names it: the
// location's folders as NameFault takes them, the name as NameFault takes
// it or, in a folder whose list lists every name as it stands (a person's
// round sets), as LengthFault does; nor the whole path, inside the base
// folder of the data folder (or a path as it stands), longer than 4,095
// bytes; nor a backslash of the location or the name that the file layer
// would read as the end of a folder standing there, as a stored
// reference's (BackslashEndsAFolderText): every other is a letter of the
// name, and the file is made as typed.
const CLocalizedString* NewFileNameFault(CFileNameView baseFolder, CFileNameView location, CFileNameView name,
                                         CFileNameView extension, bool listsEveryName);

// Whether the whole path is longer than the 4,095 bytes the system takes.
bool IsPathTooLong(CFileNameView path);

// Whether a new file can be made in the folder (an engine name under the
// data folder, or a full path) along with the folders a save makes on its
// way: the nearest of the folder and those above it that exists takes new
// entries from the person running the program.
bool CanMakeFilesIn(CFileNameView folder);
