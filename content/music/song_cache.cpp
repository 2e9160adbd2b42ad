#include "content/music/song_cache.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <vorbis/codec.h>

#include "engine/core/files/crc32.h"

namespace {

// The folder and the digest of the sources come from the build.
const char kSongFolder[] = VP_SONG_CACHE_FOLDER;
const char kSourcesDigest[] = VP_MUSIC_SOURCES_DIGEST;

constexpr size_t kChecksumBytes = 4;

// The file a song is kept in: its key, a 64-bit FNV-1a hash of the
// sources' digest, the encoder library's version and the song's name.
std::filesystem::path KeptFile(const std::string& name)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    const std::string key = std::string(kSourcesDigest) + "\n" + vorbis_version_string() + "\n" + name;
    for (const char c : key)
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    char file[32];
    std::snprintf(file, sizeof file, "%016" PRIx64 ".song", hash);
    return std::filesystem::path(kSongFolder) / file;
}

} // namespace

std::optional<std::vector<uint8_t>> ReadKeptSong(const std::string& name)
{
    std::ifstream in(KeptFile(name), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kChecksumBytes)
        return std::nullopt;
    uint32_t checksum = 0;
    for (size_t i = 0; i < kChecksumBytes; i++)
        checksum |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    bytes.erase(bytes.begin(), bytes.begin() + kChecksumBytes);
    if (Crc32(bytes.data(), bytes.size()) != checksum)
        return std::nullopt;
    return bytes;
}

void KeepSong(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(kSongFolder, error);
    const std::filesystem::path file = KeptFile(name);
    // Written aside and renamed into place, so that generators running at
    // once never read a song half written.
    const std::filesystem::path aside = file.string() + "." + std::to_string(getpid());
    {
        std::ofstream out(aside, std::ios::binary);
        const uint32_t checksum = Crc32(bytes.data(), bytes.size());
        for (size_t i = 0; i < kChecksumBytes; i++)
            out.put(static_cast<char>(checksum >> (8 * i)));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            out.close();
            std::filesystem::remove(aside, error);
            return;
        }
    }
    std::filesystem::rename(aside, file, error);
    if (error)
        std::filesystem::remove(aside, error);
}
