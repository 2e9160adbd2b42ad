#pragma once

#include <string>

// Settings a file did not take (a full disk, a folder made read-only): each
// is kept, read back in place of the file's value while the game runs, and
// written again with the next setting that goes to that file, so that a
// binding, a volume or the screen size the person chose is neither lost
// nor silently forgotten. The person is told once each time a file stops
// taking settings, with the system's reason, and again when the game ends
// without them. A file that takes none this run (IsProfileWriteRefused:
// its person was told so as it was read) keeps them for the run in silence.

// Writes the setting (names and value as the file stores them) after those
// kept for the same file.
void WriteSettingKeeping(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value);

// The program's end: every file's kept settings are written, the last
// chance to (SaveAsTheLastChance): the person is told of a file that
// still does not take them what is lost, and may try again before it is.
void SaveKeptSettingsAtEnd();

// The value kept for the setting, when one is.
bool FindKeptSetting(const std::string& file, const std::string& section, const std::string& key,
                     std::string& value);
