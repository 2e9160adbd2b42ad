#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The songs take the generator most of its time (every instrument played
// and every mix encoded), yet they change only when the code that makes
// them does. A song made once is kept in a folder of the build, under a
// key of its name and a digest of the music's and the sound's sources
// (composer, band, mixer, encoder), so later runs read it back instead of
// making it again. A kept song carries its checksum: a damaged one is made
// anew.

// The kept bytes of the song, none when it is not kept or is damaged.
std::optional<std::vector<uint8_t>> ReadKeptSong(const std::string& name);

// Keeps the song's bytes; a folder that cannot be written keeps nothing.
void KeepSong(const std::string& name, const std::vector<uint8_t>& bytes);
