#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/files/save_result.h"

// INI settings files: "[Section]" lines and "key=value" lines, CR LF line
// ends. Sections and keys match ignoring ASCII case and the first match wins;
// blanks around names and values are trimmed; lines beginning with ";" are
// comments; a value in matching quotes loses them on read.
//
// A file named without any folder lives in the player's settings folder
// (GetPlayerFolder, $XDG_CONFIG_HOME/Vantrell Pellucine/);
// a name with a folder (".\Config.INI") is relative to the current folder.

// A file is read once per change of its size or time. One larger than
// kLargestProfileFileSize (a file saved over it by mistake) is renamed aside
// to "<name>.bad-N", byte for byte, with one notice, and the settings start
// afresh; when it cannot be renamed it is never written over. One the
// program cannot open (another user's, its read bits cleared, a folder in
// its place) is told of once with the system's reason and left as it is:
// the settings start afresh for the run and are never written over it. A
// link to a file not made yet is told of too, and saved through.

// The largest file read as settings: 1 MiB, which no settings file nears (a
// bigger one is a file overwritten by mistake, and reading it would hold up
// every start), and 64 KiB of room beyond for what the game writes into it:
// a file read at 1 MiB grows by the keys the game adds (its options,
// controls, window places and editor settings take a few KiB), and must be
// read again at the next start, not set aside.
inline constexpr uint64_t kLargestProfileFileSize = 1024 * 1024 + 64 * 1024;

// Where those notices go: their words, in UTF-8, with the byte
// kProfileNoticePathPlace standing where each path they name stands, and
// those paths in order as the system spells them, for the sink to show as a
// person reads them (a path is no text: a tab or a Latin-1 byte in it would
// show as it is). Standard error, the paths put in as they are, until a
// sink is set.
inline constexpr char kProfileNoticePathPlace = '\x01';
void SetProfileNoticeSink(void (*sink)(const std::string& words, const std::vector<std::string>& paths));
// The words with each path put in its place as it is.
std::string ProfileNoticeWithPaths(const std::string& words, const std::vector<std::string>& paths);

// The value, or the default when the file, section or key is missing or the
// value is empty.
std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue);

// The value's leading decimal digits with an optional sign (0 when there are
// none), or the default when the value is missing or empty.
int32_t ReadProfileInt(const std::string& file, const std::string& section, const std::string& key,
                       int32_t defaultValue);
// The same reading of a value's text.
int32_t ParseProfileInt(const std::string& text, int32_t defaultValue);

// Replaces the key's line in place, or adds the key after the last line of its
// section, or appends the section at the end; every other byte stays. The
// file is saved durably (SaveFileDurably), so a crash never leaves it cut
// short. A read-only file is replaced by a writable one; a read-only folder
// is refused; a new file's folder is made when it is the config folder.
// Failed, with the system's reason, when the file cannot be written.
SaveResult WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);

// Where a settings file of that name lives.
std::string GetProfileSystemPath(const std::string& file);

// Whether the file takes no settings this run, as the person was told when
// it was read: it could not be opened, or could not be kept aside. Its
// writes are refused without a reason of the system's.
bool IsProfileWriteRefused(const std::string& file);
