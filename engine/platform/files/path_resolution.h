#pragma once

#include <string>

// How a name reaches the file system, and how a name on disk comes back.
//
// A name in the engine is a file's name, not a text to show: it is held as
// bytes, and those bytes are UTF-8, the spelling the system gives and takes.
// Every path the system hands over (HOME, the XDG folders, TMPDIR, the
// program's own path, a folder's entries) enters the engine as it is and is
// given back to the system unchanged, so a home "/home/Дом" or a set
// "Уровни.VantrellZK" is used byte for byte and no two names ever fold into
// one. The core turns a name into a text a person reads, or a typed text into
// a name, at one place (engine/core/files/file_name_text.h); nothing else
// converts between the two.
//
// One rule reads any bytes as a name (NameAsUtf8): valid UTF-8 stays as it
// is; a byte that is not part of a UTF-8 character is the Latin-1 letter it
// stood for. A name another program wrote in Latin-1 ("caf\xE9") is listed
// as "café" in UTF-8; given back, that spelling is not on disk, and the
// folder's listing, which reads each entry by the same rule, leads to the
// entry's own bytes. So such a file is listed, opened and saved under its own
// name as it always was, and a new file is always named in UTF-8.
//
// Names may separate with "\" or "/" and may differ in ASCII letter case
// from the files on disk. This turns such a name into the path the operating
// system knows ("/" only, single separators). Each existing component is
// matched exactly first, else by the rule above with ASCII case folded (the
// first in sorted order wins); from the first component that does not exist
// on, the rest is kept as spelt, so creating "DATA/Resources/New/x.txt"
// reuses an existing "Data".
std::string ResolveSystemPath(const std::string& name);

// "\" to "/", runs of separators to one.
std::string NormalizeSeparators(const std::string& name);
