#include "game/bricks/layout/brick_layout.h"

#include <algorithm>

#include "engine/core/files/crc32.h"
#include "engine/core/files/little_endian.h"
#include "game/bricks/base/brick_base.h"

namespace {

// The thumbnail's shape and the framed play area it is taken from.
constexpr int32_t kThumbnailWidth = 105;
constexpr int32_t kThumbnailHeight = 80;
constexpr int32_t kAreaLeft = 11;
constexpr int32_t kAreaTop = 10;
constexpr int32_t kAreaRight = 626;
constexpr int32_t kAreaBottom = 600;

uint32_t CrcOfWord(uint32_t crc, uint32_t word)
{
    uint8_t bytes[4];
    WriteLittleEndian32(bytes, word);
    return Crc32Update(crc, bytes, sizeof(bytes));
}

} // namespace

// In 64 bits: the centre takes any 32-bit coordinate, and at their ends
// the centre plus half the width does not fit them. A width wider than the
// area, which only a file can hold, takes the area's.
CRect CBrickLayout::GetCaptureRect() const
{
    const int64_t width = std::min<int64_t>(m_CaptureWidth, kAreaRight - kAreaLeft);
    const int64_t height = width * kThumbnailHeight / kThumbnailWidth;
    const int64_t left = std::clamp<int64_t>(int64_t{m_CaptureCenter.x} - width / 2, kAreaLeft, kAreaRight - width);
    const int64_t top = std::clamp<int64_t>(
        int64_t{m_CaptureCenter.y} - width * kThumbnailHeight / (2 * kThumbnailWidth), kAreaTop, kAreaBottom - height);
    return CRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                 static_cast<int32_t>(top + height)};
}

uint32_t CBrickLayout::ComputeChecksum() const
{
    uint32_t crc = Crc32Init();
    crc = CrcOfWord(crc, static_cast<uint32_t>(m_CaptureCenter.x));
    crc = CrcOfWord(crc, static_cast<uint32_t>(m_CaptureCenter.y));
    crc = CrcOfWord(crc, m_CaptureWidth);
    crc = CrcOfWord(crc, m_ThumbnailQuality);
    crc = CrcOfWord(crc, m_BrickCount);
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        if (m_pBricks[i] != nullptr)
            crc = BrickCrc(crc, m_pBricks[i]);
    }
    return Crc32Final(crc);
}
