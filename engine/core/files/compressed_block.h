#pragma once

#include <cstdint>
#include <vector>

#include <zlib.h>

#include "engine/core/files/read_bound.h"

class CFile;

// One zlib-compressed block inside a file: the byte 1, the compressed size
// and the uncompressed size (little-endian 32-bit each), then the compressed
// bytes. Frame, sequence-strip and image files hold such blocks, and a whole
// compressed file is one.

// Compressed files trade a little time for size; frame files choose their
// own level.
const int COMPRESSED_FILE_LEVEL = 6;

// The most a block, or a file opened as compressed, may hold once inflated.
// Blocks hold object texts (a player's round set, the player records) and
// the texts of sequence strips; the largest real one is well under a
// megabyte. A crafted set whose name inflates to half a gigabyte would
// otherwise be read, rewritten and drawn until the machine gives out: a
// block or file over the bound is damaged.
const uint32_t MAX_INFLATED_SIZE = 64u * 1024 * 1024;

// Compresses size bytes at the zlib level given and writes the block. A
// failed compression is written with compressed size 0. True when the data
// was compressed and every byte reached the file.
bool WriteCompressedBlock(CFile& file, const void* data, uint32_t size, int level);

// The same block deflated a share at a time, so that a large one can be
// packed over several frames without holding any of them up. The bytes
// are those WriteCompressedBlock writes however the input is shared out:
// zlib decides matches and block ends on the whole stream, not on how much
// of it was handed over at once. The data must live until Pack answers
// true.
class CCompressedBlockWriter
{
public:
    CCompressedBlockWriter(const void* data, uint32_t size, int level);
    ~CCompressedBlockWriter();
    CCompressedBlockWriter(const CCompressedBlockWriter&) = delete;
    CCompressedBlockWriter& operator=(const CCompressedBlockWriter&) = delete;

    // Deflates up to share more input bytes; true once the whole block is
    // packed (or failed to, which Write then answers).
    bool Pack(uint32_t share);
    // The block's bytes in the file as WriteCompressedBlock would leave
    // them; the whole block must be packed.
    uint32_t GetBlockSize() const;
    bool Write(CFile& file) const;

private:
    z_stream m_Stream = {};
    const uint8_t* m_pData;
    uint32_t m_Size;
    uint32_t m_Given = 0;
    std::vector<uint8_t> m_Packed;
    uint32_t m_PackedSize = 0;
    bool m_Started = false;
    bool m_Done = false;
};

// Reads the block at the file's position into a new buffer (freed with
// std::free) and sets size. None when the position holds no block (its first
// byte is not 1) or the block is damaged: sizes that do not fit the bytes
// left, a stated size over MAX_INFLATED_SIZE or over the reader's bound, or
// data that does not decompress to exactly the stated size.
uint8_t* ReadCompressedBlock(CFile& file, uint32_t* size, ReadBound bound = kAnySize);
