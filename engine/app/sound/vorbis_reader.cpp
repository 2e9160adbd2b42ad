/*
 * Lets vorbisfile pull bytes from a CFile through four callbacks and hands the result out as
 * 16-bit PCM. Open starts the decoder, checks the rate and channels and fixes the output format;
 * until the decoder is open, Read and Tell answer 0 and Seek does nothing. Positions are bytes of
 * output, turned into the decoder's seconds and back. The decoder keeps a pointer to m_Source, so
 * the reader must not move while a stream is open.
 */
#include "engine/app/sound/vorbis_reader.h"

#include <algorithm>
#include <cstdio>

#include <vorbis/vorbisfile.h>

#include "engine/app/sound/ogg_stream_end.h"
#include "engine/app/sound/sound_block_pool.h"
#include "engine/core/files/file.h"
#include "engine/core/program/profiler.h"

namespace {

// Holes and broken links in a row after which a read gives up: a stream
// damaged that badly would otherwise be read for ever.
constexpr int kMostSkipsInARow = 32;

// The decoder's file: the engine's file up to the end of its last page.
using VorbisSource = CVorbisReader::Source;

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    // A zero size would divide by zero in the return below.
    if (size == 0)
        return 0;
    VorbisSource* from = static_cast<VorbisSource*>(source);
    const uint32_t position = static_cast<uint32_t>(from->file->Tell());
    // A position past the end counts as nothing left, since the unsigned difference would wrap.
    // With end 1000 and position 900, a request for 4096 bytes is cut to 100.
    const uint64_t left = position < from->end ? from->end - position : 0;
    const uint64_t wanted = std::min<uint64_t>(static_cast<uint64_t>(size) * count, left);
    return from->file->Read(buffer, static_cast<uint32_t>(wanted)) / size;
}

// Answers -1 when the position lies outside the song, so the decoder never
// believes it stands where it does not.
int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    VorbisSource* from = static_cast<VorbisSource*>(source);
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target += from->file->Tell();
    else if (whence == SEEK_END)
        target = from->end;
    // The end itself is a legal target: vorbisfile goes there to learn the stream's length.
    if (target < 0 || target > from->end)
        return -1;
    return from->file->Seek(static_cast<uint32_t>(target)) ? 0 : -1;
}

int CloseCallback(void* source)
{
    static_cast<VorbisSource*>(source)->file->Close();
    return 1;
}

long TellCallback(void* source)
{
    return static_cast<VorbisSource*>(source)->file->Tell();
}

OggVorbis_File* State(void* block)
{
    return static_cast<OggVorbis_File*>(block);
}

} // namespace

CVorbisReader::CVorbisReader()
    : m_Source{nullptr, 0}
    , m_pState(GetVorbisStatePool().Take())
    , m_Opened(false)
    , m_Reading(false)
{
}

CVorbisReader::~CVorbisReader()
{
    // The decoder's state lives in the pooled block, so it is cleared before the block goes back.
    Clear();
    GetVorbisStatePool().Give(m_pState);
}

void CVorbisReader::Clear()
{
    // ov_clear also runs CloseCallback, which closes the file.
    if (m_Opened)
        ov_clear(State(m_pState));
    m_Opened = false;
}

bool CVorbisReader::Open(CFile* file)
{
    Clear();
    m_pFile = file;
    m_Source = {file, FindOggStreamEnd(*file)};
    const ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(&m_Source, State(m_pState), nullptr, 0, callbacks) != 0)
        return false;
    // Set before the checks below, so that a stream they refuse is still cleared by Clear.
    m_Opened = true;
    const vorbis_info* info = ov_info(State(m_pState), -1);
    const ogg_int64_t samples = ov_pcm_total(State(m_pState), -1);
    if (!info || !IsPlayableRateAndChannels(static_cast<uint32_t>(info->rate), static_cast<uint32_t>(info->channels)) ||
        info->rate < 0 || samples < 0)
        return false;
    // Two bytes a sample for each channel: 441000 samples in stereo make 1764000 bytes. The 64-bit
    // product is tested before it is narrowed to 32 bits.
    const uint64_t total = static_cast<uint64_t>(samples) * static_cast<uint64_t>(info->channels) * 2u;
    if (total > UINT32_MAX)
        return false;
    m_TotalBytes = static_cast<uint32_t>(total);
    m_SourceBytes = m_Source.end;
    m_Format = MakePcmFormat(static_cast<uint32_t>(info->rate), static_cast<uint16_t>(info->channels), 16);
    return true;
}

uint32_t CVorbisReader::Read(void* destination, uint32_t bytes)
{
    CProfileScope scope(GetSoundLoadSection());
    // A Read entered while another is still running answers 0 instead of entering the decoder
    // twice.
    if (m_Reading || !m_Opened)
        return 0;
    m_Reading = true;
    char* out = static_cast<char*>(destination);
    uint32_t produced = 0;
    int skipsInARow = 0;
    while (produced < bytes)
    {
        int section = 0;
        const uint32_t wanted = bytes - produced;
        // ov_read may answer far less than asked, hence the loop. Its length is an int, hence the
        // cap; 0, 2, 1 ask for little-endian, 16-bit, signed samples.
        const long got = ov_read(State(m_pState), out + produced, wanted > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wanted),
                                 0, 2, 1, &section);
        if (got > 0)
        {
            produced += static_cast<uint32_t>(got);
            // Only skips in a row count; the 32nd without sound between them ends the read, as do
            // the stream's end and other errors.
            skipsInARow = 0;
        }
        else if ((got == OV_HOLE || got == OV_EBADLINK) && ++skipsInARow < kMostSkipsInARow)
            continue;
        else
            break;
    }
    m_Reading = false;
    return produced;
}

uint32_t CVorbisReader::Tell()
{
    if (!m_Opened || m_Format.avgBytesPerSec == 0)
        return 0;
    const double position = ov_time_tell(State(m_pState)) * m_Format.avgBytesPerSec;
    // Written as a negation so that NaN, like a negative error code, gives 0.
    if (!(position > 0))
        return 0;
    // Rounded first, then cut to a whole sample frame: with frames of 4 bytes, 264599.9999 becomes
    // 264600, where plain truncation would end at 264596.
    const uint64_t bytes = position >= UINT32_MAX ? UINT32_MAX : static_cast<uint64_t>(position + 0.5);
    return static_cast<uint32_t>(bytes - bytes % m_Format.blockAlign);
}

void CVorbisReader::Seek(uint32_t position)
{
    if (!m_Opened || m_Format.avgBytesPerSec == 0)
        return;
    ov_time_seek(State(m_pState), static_cast<double>(position) / m_Format.avgBytesPerSec);
}
