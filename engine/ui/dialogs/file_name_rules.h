#pragma once

class CLocalizedString;
class CString;

// Why a name typed for a new file, or one folder of its location, cannot be
// used, to be told after UnusableNameText (null when it can): a character
// beyond Latin-1 (engine names are Latin-1, UTF-8 on disk), or a name the
// game's listing of files passes over at the next start, so that whatever
// is saved under it would be out of reach: "." and ".." (which lead out of
// the folder, or nowhere), a name beginning with a dot (a hidden file) or a
// dash (a file or folder the libraries do not search by itself, and whose
// dash they drop from the item's name), or one ending with a dot.
const CLocalizedString* NameFault(const CString& name);

// The same for the whole of a new file typed into the new-file dialog: the
// location's folders and the name as NameFault takes them, no folder or file
// name longer than 255 bytes on disk, nor the whole path, inside the base
// folder of the data folder, longer than 4,095.
const CLocalizedString* NewFileNameFault(const CString& baseFolder, const CString& location, const CString& name,
                                         const CString& extension);

// Whether a new file can be made in the folder (an engine name under the
// data folder, or a full path) along with the folders a save makes on its
// way: the nearest of the folder and those above it that exists takes new
// entries from the person running the program.
bool CanMakeFilesIn(const CString& folder);
