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
