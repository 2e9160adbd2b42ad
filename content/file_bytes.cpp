/*
 * Sizes a buffer from the file's reported length, fills it, then trims it to what arrived.
 */
#include "content/file_bytes.h"

#include <fstream>
#include <system_error>

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // After a short read, say 60 of 100 bytes, the unread tail would otherwise stay as zeros.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}
