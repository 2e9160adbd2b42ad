#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The bytes of a file, read in one piece (none when it cannot be read): the
// generator compares and hashes every file it writes, the songs' megabytes
// among them, which a byte-at-a-time read makes slow in unoptimised builds.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
