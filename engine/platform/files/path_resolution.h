#pragma once

#include <string>

// How a name reaches the file system, and how a name on disk comes back.
//
// A name in the engine is a file's name, not a text to show: it is held as
// the bytes the system spells it with, normally UTF-8. Every path the
// system hands over (HOME, the XDG folders, TMPDIR, the program's own path,
// a folder's entries, the command line) enters the engine as it is and is
// given back to the system unchanged, so a home "/home/Дом", a home another
// system named in Latin-1 ("/home/h\xE9") or a set "Уровни.VantrellZK" is
// used byte for byte, and each entry of a folder is listed under its own
// bytes, which lead back to that entry and to no other. The core turns a
// name into a text a person reads, or a typed text into a name, at one
// place (engine/core/files/file_name_text.h); nothing else converts between
// the two, and a new file is named from typed text, so in UTF-8. Of the
// entries of a folder whose names read alike in other spellings, the
// core's listing lists one (engine/core/lists/file_name_twins.h).
//
// Names part their folders with "/" and may differ in ASCII letter case
// from the files on disk. A "\" is a letter of a name here, as the system
// spells it ("AC\DC.VantrellZK" is one file): a part holding one is the
// entry so spelt where there is one. Where there is none, the part is a
// stored reference, whose "\" part its folders (data written elsewhere,
// and the settings' ".\" names), when what comes before its first "\" is
// "." or ".." or a folder that stands there, or an earlier part of the
// name was read so: a reference leads into the
// folders it names, so every one read before still reads, and one that
// names a new file in a folder that stands makes it there. Else it is the
// name of a new entry, "\" and all, made as spelt ("AC\DC" typed as a new
// set's name, where no folder "AC" stands). A whole name that begins with
// "\" is another system's path from its root. This turns such a name into
// the path the operating system knows ("/" only, single separators). Each existing
// component is matched exactly first, else with ASCII case folded, else as
// NameAsUtf8 reads both names with ASCII case folded (the first in sorted
// order wins each time): an earlier version listed a name written in
// Latin-1 ("caf\xE9") in UTF-8 ("café") and kept that spelling in what it
// saved, which so still leads to the file. From the first component that
// does not exist on, the rest is kept as spelt, so creating
// "DATA/Resources/New/x.txt" reuses an existing "Data".
std::string ResolveSystemPath(const std::string& name);

// The folder the last part of the name lies in, resolved as
// ResolveSystemPath resolves it and ending in "/" (empty for a name of one
// part), and that last part as spelt (a pattern of a search, empty for a
// name that ends with "/"): the parts a stored reference's last "\"
// parts off go to the folder.
std::string ResolveFolderOfLastPart(const std::string& name, std::string* lastPart);

// Whether ResolveSystemPath reads a "\" of the name, a path below the
// folder, as a folder's end: a name typed with a backslash would then not
// be made as spelt.
bool ReadsABackslashAsAFolderEnd(const std::string& folder, const std::string& name);

// "\" to "/", runs of separators to one.
std::string NormalizeSeparators(const std::string& name);
