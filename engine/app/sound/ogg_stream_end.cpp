#include "engine/app/sound/ogg_stream_end.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <ogg/ogg.h>

#include "engine/core/files/file.h"

namespace {

// The most one page takes: its header, 255 lacing values and 255 segments
// of 255 bytes.
constexpr uint32_t kLargestPage = 27 + 255 + 255 * 255;

// The tail is searched a piece at a time; each piece is read with the room
// a page starting in it may take after it.
constexpr uint32_t kSearchPiece = 1024 * 1024;

constexpr char kCapturePattern[] = "OggS";
constexpr uint32_t kCapturePatternSize = 4;

// The length of the page the bytes begin with when it is whole, its check
// sum included; 0 when they begin with none.
uint32_t WholePageLength(const uint8_t* bytes, uint32_t available)
{
    const uint32_t length = std::min(available, kLargestPage);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(length));
    long found = 0;
    if (buffer != nullptr)
    {
        std::memcpy(buffer, bytes, length);
        ogg_sync_wrote(&sync, static_cast<long>(length));
        ogg_page page;
        found = ogg_sync_pageseek(&sync, &page);
    }
    ogg_sync_clear(&sync);
    return found > 0 ? static_cast<uint32_t>(found) : 0;
}

} // namespace

uint32_t FindOggStreamEnd(CFile& file)
{
    const uint32_t size = file.GetSize();
    std::vector<uint8_t> window;
    // Pages may start before this.
    uint32_t below = size;
    while (below > 0)
    {
        const uint32_t start = below > kSearchPiece ? below - kSearchPiece : 0;
        const uint32_t end = size - below > kLargestPage ? below + kLargestPage : size;
        window.resize(end - start);
        if (file.ReadAt(start, window.data(), end - start) != end - start)
            return size;
        // The last place a capture pattern may begin within the piece.
        uint32_t searchLength = std::min(below - start + kCapturePatternSize - 1, end - start);
        while (searchLength >= kCapturePatternSize)
        {
            const void* last = memrchr(window.data(), kCapturePattern[0], searchLength - kCapturePatternSize + 1);
            if (last == nullptr)
                break;
            const uint32_t at = static_cast<uint32_t>(static_cast<const uint8_t*>(last) - window.data());
            if (std::memcmp(window.data() + at, kCapturePattern, kCapturePatternSize) == 0)
            {
                const uint32_t length = WholePageLength(window.data() + at, end - start - at);
                if (length > 0)
                    return start + at + length;
            }
            searchLength = at + kCapturePatternSize - 1;
        }
        below = start;
    }
    return 0;
}
