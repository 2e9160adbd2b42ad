#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files/compressed_block.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"

// The bytes as one compressed block at the strongest level, as a compressed
// file (a player's round set) holds them.
inline std::string CompressedBlockBytes(const std::string& bytes)
{
    CFile packed;
    packed.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    EXPECT_TRUE(WriteCompressedBlock(packed, bytes.data(), static_cast<uint32_t>(bytes.size()), 9));
    std::string block(packed.GetSize(), '\0');
    packed.Seek(0);
    packed.Read(block.data(), static_cast<uint32_t>(block.size()));
    return block;
}

// The text of a compressed file (a player's round set) at the path, as the
// engine's reader inflates it; empty when the file does not open.
inline std::string CompressedFileText(const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), OPEN_READ | OPEN_NAME_UNCHANGED | OPEN_COMPRESSED | OPEN_NO_REPORT))
        return std::string();
    std::string text(file.GetSize(), '\0');
    text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
    return text;
}
