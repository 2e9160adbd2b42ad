/*
 * Chains one brick's twelve bytes onto a running checksum, so the order of bricks matters.
 */
#include "game/bricks/base/brick_base.h"

#include <bit>

#include "engine/core/files/crc32.h"
#include "engine/core/files/little_endian.h"

uint32_t BrickCrc(uint32_t crc, const CBrickBase* brick)
{
    uint8_t bytes[12];
    // Bit patterns are summed, not values: 0.0f and -0.0f give different checksums.
    WriteLittleEndian32(bytes, std::bit_cast<uint32_t>(brick->m_StartPosition.x));
    WriteLittleEndian32(bytes + 4, std::bit_cast<uint32_t>(brick->m_StartPosition.y));
    WriteLittleEndian32(bytes + 8, static_cast<uint32_t>(brick->m_StyleSheet));
    return Crc32Update(crc, bytes, sizeof(bytes));
}
