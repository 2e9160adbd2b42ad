/*
 * Streams music from disk into a looping sound buffer and, on top of that, decides which track
 * plays. UpdatePlayback is the per-update entry: it pumps the stream, then applies the deferred
 * volume and queued name through PlayTrack, which picks a path from the shuffled list and hands it
 * to StartStream. StartStream fills the whole ring once; from then on Refill tops it up, on the
 * timer thread or from the pump. A stop is a handshake: a request flag is raised, Refill halts the
 * buffer and clears the playing flag, and the main thread then kills the timer and deletes the
 * readers.
 */
#include "engine/app/sound/music_player.h"

#include <algorithm>
#include <cstring>

#include "engine/app/sound/direct_sound_manager.h"
#include "engine/app/sound/sound_names.h"
#include "engine/app/sound/sound_reader.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/stream.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/profiler.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/audio/audio_device.h"
#include "engine/platform/audio/sound_buffer.h"
#include "engine/platform/system/periodic_timers.h"

namespace {

// Music readers open their own file of an archive, since they read on the
// timer thread while the main thread reads other members.
constexpr uint32_t kMusicOpenFlags = OPEN_OWN_ARCHIVE_FILE | 0x0400;

CMusicPlayer* g_pMusicPlayer = nullptr;

// The music volume and the queued track are set at any time (the sound
// options, the mixer, the menus) and take effect at the next update.
CProfileSection s_CommitSection("CommitDeferredSettings");
CProfileSection s_ApplySection("CommitDeferredSettings_Actual");

// Registered as a shutdown callback by GetMusicPlayer. Clearing the pointer means a later
// GetMusicPlayer builds a new player instead of returning a freed one.
void DeleteMusicPlayer()
{
    delete g_pMusicPlayer;
    g_pMusicPlayer = nullptr;
}

// Both tracks of a blend end up in the same ring, which has one format, so OpenSecondStream turns
// down a reader that differs in any of these.
bool SameFormat(const CWaveFormat& a, const CWaveFormat& b)
{
    return a.avgBytesPerSec == b.avgBytesPerSec && a.channels == b.channels && a.bitsPerSample == b.bitsPerSample &&
           a.samplesPerSec == b.samplesPerSec;
}

void FillSilence(uint8_t* bytes, uint32_t n, const CWaveFormat& format)
{
    // Eight-bit samples are unsigned and rest at 0x80, wider ones are signed and rest at 0. The
    // length check also lets callers pass a null region as long as its length is 0.
    if (n > 0)
        std::memset(bytes, format.bitsPerSample == 8 ? 0x80 : 0, n);
}

} // namespace

// The timer callback holds a raw pointer to this, so it must outlive the timer: Stop kills the
// timer and waits on the mutex before freeing it.
struct CMusicPlayer::State
{
    // Held by a running refill; the main thread holds it around changes.
    std::mutex busy;
    // Set as the last step of StartStream and cleared only by Refill, so while it is true the ring
    // and the first reader exist.
    std::atomic<bool> playing{false};
    // Raised by the main thread, or by Refill once a track has been heard out. It stays set after
    // the stop, until the next StartStream clears it.
    std::atomic<bool> stopRequest{false};
    std::atomic<float> mixWeight{1.0f};

    // The main thread's own.
    int32_t volume = 0;
    // 0 means no timer is running, which is also the lasting state of an unthreaded stream.
    uint32_t timerId = 0;

    // Guarded by busy.
    CSoundReader* first = nullptr;
    CSoundReader* second = nullptr;
    // A free-running second track keeps its own position: it is neither aligned with the first nor
    // rewound when the first loops.
    bool secondFreeRunning = false;
    // Whether the second reader has been moved to the first one's position; this happens once, at
    // the first refill that blends it.
    bool secondAligned = false;
    uint32_t total = 0;
    // Bytes of the first track not yet written to the ring.
    uint32_t toRead = 0;
    std::unique_ptr<CSoundBuffer> buffer;
    // Where the next refill writes, always below kMusicRingBytes.
    uint32_t writePosition = 0;
    // Play cursor at the previous refill, from which the countdown works out how much was heard
    // since.
    uint32_t lastPlay = 0;
    // Bytes of real sound still ahead of the play cursor once the data has ended; the track may
    // stop when this runs out.
    int32_t countdown = 0;
    bool endOfData = false;
    bool loop = false;
};

int32_t CMusicFileList::Find(const char* key, int32_t hint)
{
    const int32_t index = CFileList::Find(key, hint);
    if (index != -1)
        return index;
    // The swapped name is tried only after the exact one fails, so an exact match wins when both
    // files exist. The hint belonged to the first name and is not reused.
    const CString other = SwapSoundExtension(key);
    return other.HasText() ? CFileList::Find(other.GetText(), -1) : -1;
}

int32_t CMusicFileList::Find(const CString& key, int32_t hint)
{
    // Forwards to the overload above so that both key types get the extension swap.
    return Find(key.GetText(), hint);
}

CMusicFileList& GetMusicList()
{
    static CMusicFileList list;
    return list;
}

CMusicPlayer& GetMusicPlayer()
{
    if (!g_pMusicPlayer)
    {
        g_pMusicPlayer = new CMusicPlayer;
        CSearchSpec search;
        search.SetFolderAndExtension("Music/", "wav");
        search.AddExtension("ogg");
        GetMusicList().Build(search, CFileList::kShuffled, nullptr, 0);
        GetSoundManager().AddShutdownCallback(DeleteMusicPlayer);
    }
    return *g_pMusicPlayer;
}

CMusicPlayer::CMusicPlayer()
    : m_Threaded(true)
    , m_MusicVolume(-1112)
    , m_Enabled(false)
    , m_PlaysOn(false)
{
    Configure();
}

CMusicPlayer::~CMusicPlayer()
{
    Stop();
}

void CMusicPlayer::Configure()
{
    m_Threaded = ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Use Threaded Stream", 1) != 0;
    // Without a device no state is made, and the stream methods then decline or answer defaults.
    // This is the only place that creates it.
    if (GetDirectSoundManager().GetDevice())
        m_pState = std::make_unique<State>();
}

bool CMusicPlayer::StartStream(const char* path, uint32_t skip, bool loop)
{
    if (!m_pState || !path || !*path)
        return false;
    State& state = *m_pState;
    // The old track must be fully stopped before its readers and ring are replaced. Each pass
    // raises the request and pumps, which runs the stopping refill under the mutex.
    while (state.playing)
    {
        state.stopRequest = true;
        RefillFromMainThread();
    }
    state.stopRequest = false;
    CAudioDevice* device = GetDirectSoundManager().GetDevice();
    if (!device)
    {
        state.stopRequest = true;
        return false;
    }

    std::unique_lock<std::mutex> lock(state.busy);
    DeleteReaders();
    state.first = OpenSoundReader(path, kMusicOpenFlags);
    if (!state.first)
    {
        state.stopRequest = true;
        return false;
    }
    const CWaveFormat format = state.first->GetOutputFormat();
    state.total = state.first->GetTotalBytes();
    // A skip past the end is cut to the track's length, leaving nothing to read rather than
    // wrapping below zero.
    state.toRead = state.total - std::min(skip, state.total);
    state.loop = loop;
    state.endOfData = false;
    state.writePosition = 0;
    state.lastPlay = 0;
    state.countdown = 0;
    // Frees the old ring first; assigning directly would keep both buffers alive while the new one
    // is created.
    state.buffer.reset();
    state.buffer = device->CreateBuffer(format, kMusicRingBytes, true);
    if (!state.buffer)
    {
        DeleteReaders();
        state.stopRequest = true;
        return false;
    }

    uint8_t* region1;
    uint8_t* region2;
    uint32_t bytes1;
    uint32_t bytes2;
    state.buffer->Lock(0, kMusicRingBytes, region1, bytes1, region2, bytes2);
    if (skip != 0)
        state.first->Seek(skip);
    // A looping track shorter than the ring goes on from its start at once,
    // rather than after a stretch of silence.
    uint32_t written = 0;
    // Fills the whole ring before playback starts. A looping track of 30000 bytes is written three
    // times, then 10000 bytes of a fourth pass, leaving toRead at 20000. The same track without
    // looping writes 30000 bytes, sets the countdown to 30000 and pads the other 70000 with
    // silence.
    while (written < bytes1)
    {
        const uint32_t wanted = std::min(state.toRead, bytes1 - written);
        const uint32_t got = std::min(state.first->Read(region1 + written, wanted), wanted);
        written += got;
        state.toRead -= got;
        if (got == wanted && state.toRead > 0)
            continue;
        // Requiring got > 0 keeps a track that yields nothing from rewinding here forever.
        if (state.loop && got > 0 && state.toRead == 0)
        {
            state.first->Seek(0);
            state.toRead = state.total;
            continue;
        }
        state.endOfData = true;
        state.countdown = static_cast<int32_t>(written);
        FillSilence(region1 + written, bytes1 - written, format);
        written = bytes1;
    }
    state.buffer->Unlock();
    // A full ring wraps to 0, so the first refill waits until the play cursor has moved on from
    // there.
    state.writePosition = written % kMusicRingBytes;
    lock.unlock();

    // A track that ended by itself may have left its timer running if no pump came in between;
    // that timer is kept and serves the new track.
    if (m_Threaded && state.timerId == 0)
    {
        state.timerId = StartPeriodicTimer(kMusicRefillMs, RefillCallback, &state);
        if (state.timerId == 0)
            ExitAfterFatalError();
    }
    ApplyVolume();
    state.buffer->Play(true);
    // Set last: until now a timer tick finds the flag false and leaves, so it cannot refill a ring
    // that is still being set up.
    state.playing = true;
    return true;
}

void CMusicPlayer::RefillCallback(void* stream)
{
    State& state = *static_cast<State*>(stream);
    std::unique_lock<std::mutex> lock(state.busy, std::try_to_lock);
    if (!lock.owns_lock() || !state.playing || !state.buffer)
        return;
    Refill(state);
}

// One refill, with the stream's mutex held: counts down what is left to
// hear after the end of the data, rewinds a looping track, stops a finished
// or stopped one, and writes the free part of the ring behind the play
// cursor once it is large enough.
void CMusicPlayer::Refill(State& state)
{
    uint32_t play = 0;
    uint32_t writeCursor = 0;
    state.buffer->GetCurrentPosition(play, writeCursor);
    if (state.countdown > 0)
    {
        // The play cursor may have wrapped since the last refill: from 95000 to 5000 gives -90000,
        // and adding the ring size gives the 10000 bytes really played.
        int64_t played = static_cast<int64_t>(play) - state.lastPlay;
        if (played < 0)
            played += kMusicRingBytes;
        state.countdown -= static_cast<int32_t>(played);
    }
    state.lastPlay = play;

    if (state.endOfData && !state.stopRequest)
    {
        // A looping track starts over at byte 0, even if it was started with a skip. No countdown
        // is awaited, since the new data simply follows the old in the ring.
        if (state.loop)
        {
            state.endOfData = false;
            state.toRead = state.total;
            state.first->Seek(0);
            if (state.second && !state.secondFreeRunning)
                state.second->Seek(0);
        }
        else if (state.countdown < 1)
            state.stopRequest = true;
    }

    // Readers and timer are left alone here, as this may be the timer thread; RefillFromMainThread
    // cleans them up once it sees the request.
    if (state.stopRequest)
    {
        state.buffer->Stop();
        state.buffer->SetCurrentPosition(0);
        state.playing = false;
        state.writePosition = 0;
        state.endOfData = false;
        return;
    }

    // The write cursor runs ahead of the play cursor, so a smaller value means it has already
    // wrapped. This refill is skipped and a later one does the work.
    if (play >= writeCursor)
        return;
    // The free part runs from the write position up to the play cursor. With a write position of
    // 80000 and play at 20000 it is -60000 + 100000 = 40000, just enough to refill. Equal
    // positions count as a full ring.
    int64_t free = static_cast<int64_t>(play) - state.writePosition;
    if (free < 0)
        free += kMusicRingBytes;
    if (free < kMusicRefillBytes)
        return;
    uint8_t* region1;
    uint8_t* region2;
    uint32_t bytes1;
    uint32_t bytes2;
    if (!state.buffer->Lock(state.writePosition, static_cast<uint32_t>(free), region1, bytes1, region2, bytes2))
        return;
    const CWaveFormat& format = state.buffer->GetFormat();
    uint32_t written = 0;
    // The main thread can raise the request without the mutex, so it may have arrived since the
    // check above. Silence is written now and the next refill stops the buffer.
    if (state.stopRequest)
    {
        FillSilence(region1, bytes1, format);
        FillSilence(region2, bytes2, format);
        written = bytes1 + bytes2;
    }
    else
    {
        // Taken before the read moves it, so that the second track can be aligned with the very
        // bytes being written.
        const uint32_t position = state.first->Tell();
        const uint32_t got = state.first->ReadSplit(region1, bytes1, region2, bytes2);
        if (state.second)
        {
            if (!state.secondFreeRunning && !state.secondAligned)
            {
                state.secondAligned = true;
                state.second->Seek(position);
            }
            // Blends into the regions, so the first track's data must already be there.
            state.second->ReadMix(region1, bytes1, region2, bytes2, state.mixWeight);
        }
        const bool tookAll = got >= state.toRead;
        state.toRead -= std::min(got, state.toRead);
        written = got;
        if (tookAll || got == 0)
        {
            // Later refills of an ended track come here again with nothing read; the countdown
            // must keep running then, not start afresh.
            if (!state.endOfData)
            {
                state.endOfData = true;
                // What is left to hear is the unplayed part of the ring plus this last read. With
                // 40000 free and 10000 read, that is 60000 + 10000 = 70000 bytes.
                state.countdown = static_cast<int32_t>(got) - static_cast<int32_t>(free) + static_cast<int32_t>(kMusicRingBytes);
            }
            // Only a track that ends is padded with silence. A looping one advances by just the
            // bytes read, so the next refill continues with its start and leaves no gap.
            if (!state.loop)
            {
                const uint32_t in1 = std::min(got, bytes1);
                FillSilence(region1 + in1, bytes1 - in1, format);
                const uint32_t in2 = got - in1;
                FillSilence(region2 ? region2 + in2 : nullptr, bytes2 - std::min(in2, bytes2), format);
                written = bytes1 + bytes2;
            }
        }
    }
    state.buffer->Unlock();
    state.writePosition = (state.writePosition + written) % kMusicRingBytes;
}

void CMusicPlayer::RefillFromMainThread()
{
    if (!m_pState)
        return;
    State& state = *m_pState;
    if (!m_Threaded)
        RefillCallback(&state);
    // Past this point a stop is being finished; without a reader there is nothing left to clean
    // up.
    if (!state.stopRequest || !state.first)
        return;
    {
        std::lock_guard<std::mutex> lock(state.busy);
        if (state.playing && state.buffer)
            Refill(state);
    }
    if (state.timerId != 0)
        KillPeriodicTimer(state.timerId);
    // By now the playing flag is false, so a late tick returns before touching the readers, and
    // the mutex waits out one already running.
    std::lock_guard<std::mutex> lock(state.busy);
    state.timerId = 0;
    DeleteReaders();
}

void CMusicPlayer::StopAndWait()
{
    if (!m_pState)
        return;
    while (m_pState->playing)
    {
        m_pState->stopRequest = true;
        RefillFromMainThread();
    }
}

// Final for this object: the state is freed and nothing creates it again, so StartStream fails
// afterwards. Use StopAndWait to go on with another track.
void CMusicPlayer::Stop()
{
    if (!m_pState)
        return;
    StopAndWait();
    State& state = *m_pState;
    if (state.timerId != 0)
        KillPeriodicTimer(state.timerId);
    state.timerId = 0;
    {
        std::lock_guard<std::mutex> lock(state.busy);
        state.buffer.reset();
        DeleteReaders();
    }
    // Outside the block above, because the mutex lives in the state and must be unlocked before it
    // is destroyed.
    m_pState.reset();
}

// Called with the stream's mutex held.
void CMusicPlayer::DeleteReaders()
{
    delete m_pState->first;
    delete m_pState->second;
    m_pState->first = nullptr;
    m_pState->second = nullptr;
}

// The second reader is opened and checked before the refill can see it.
bool CMusicPlayer::OpenSecondStream(const char* path, float mixWeight, bool freeRunning)
{
    // Any earlier second track moves up first, which leaves the slot free. This holds even if the
    // new track then fails to open.
    PromoteSecondStream();
    if (!m_pState || !path || !*path)
        return false;
    State& state = *m_pState;
    state.mixWeight = mixWeight;
    CSoundReader* reader = OpenSoundReader(path, kMusicOpenFlags);
    if (!reader)
        return false;
    std::unique_lock<std::mutex> lock(state.busy);
    if (!state.first || !SameFormat(state.first->GetOutputFormat(), reader->GetOutputFormat()))
    {
        // Unlocks first so that a refill is not kept out while the rejected reader is deleted.
        lock.unlock();
        delete reader;
        return false;
    }
    state.second = reader;
    state.secondFreeRunning = freeRunning;
    state.secondAligned = false;
    return true;
}

// Changes only the blend weight; whether a track repeats is fixed by the loop argument of
// StartStream.
void CMusicPlayer::SetLoop(float mixWeight)
{
    if (m_pState)
        m_pState->mixWeight = mixWeight;
}

bool CMusicPlayer::PromoteSecondStream()
{
    if (!m_pState)
        return true;
    std::lock_guard<std::mutex> lock(m_pState->busy);
    if (!m_pState->second)
        return true;
    delete m_pState->first;
    m_pState->first = m_pState->second;
    m_pState->second = nullptr;
    return true;
}

float CMusicPlayer::GetMixWeight() const
{
    return m_pState ? m_pState->mixWeight.load() : 1.0f;
}

bool CMusicPlayer::HasSecondStream() const
{
    if (!m_pState)
        return false;
    std::lock_guard<std::mutex> lock(m_pState->busy);
    return m_pState->second != nullptr;
}

void CMusicPlayer::SetVolume(int32_t volume)
{
    if (!m_pState)
        return;
    // Kept even when there is no ring yet; StartStream applies it to the buffer it creates.
    m_pState->volume = volume;
    ApplyVolume();
}

int32_t CMusicPlayer::GetVolume() const
{
    return m_pState ? m_pState->volume : 0;
}

CSoundBuffer* CMusicPlayer::GetStreamBuffer() const
{
    return m_pState ? m_pState->buffer.get() : nullptr;
}

bool CMusicPlayer::IsPlaying() const
{
    return m_pState && m_pState->playing;
}

// Music takes the master offset but not the effects scale.
void CMusicPlayer::ApplyVolume()
{
    if (!m_pState->buffer)
        return;
    const int32_t volume = m_pState->volume;
    // The muting test comes before the master offset is added, so a positive offset cannot make
    // muted music audible.
    m_pState->buffer->SetVolume(volume < kQuietestVolume + 1
                                    ? kMutedVolume
                                    : std::clamp(volume + GetSoundManager().GetMasterOffset(), kMutedVolume, 0));
}

void CMusicPlayer::QueueTrack(const char* name)
{
    m_QueuedTrack = name ? name : "";
    m_Enabled = true;
    // With a null name the current track plays on and the folder's tracks follow it. An empty but
    // non-null name queues nothing and ends that succession.
    m_PlaysOn = name == nullptr;
}

void CMusicPlayer::UpdatePlayback()
{
    RefillFromMainThread();
    CProfileScope committing(s_CommitSection);
    const int32_t volume = m_MusicVolume;
    // A queued name is not dropped while the music is muted; it waits here until the volume comes
    // up.
    if (!m_Enabled || volume < kQuietestVolume + 1)
    {
        if (IsPlaying())
        {
            CProfileScope applying(s_ApplySection);
            StopAndWait();
        }
        return;
    }
    if (IsPlaying())
    {
        if (m_QueuedTrack.HasText())
        {
            CProfileScope applying(s_ApplySection);
            PlayTrack(m_QueuedTrack.GetText());
            m_QueuedTrack.Empty();
        }
    }
    else if (m_QueuedTrack.HasText() || m_PlaysOn)
    {
        CProfileScope applying(s_ApplySection);
        SetVolume(volume);
        PlayTrack(m_QueuedTrack.HasText() ? m_QueuedTrack.GetText() : nullptr);
        m_QueuedTrack.Empty();
        // A failed start would otherwise be retried at every update. Lowering the volume makes the
        // muted branch above catch it until SetMusicVolume is called again.
        if (!IsPlaying())
            m_MusicVolume = kQuietestVolume;
    }
    if (m_pState && volume != m_pState->volume)
    {
        CProfileScope applying(s_ApplySection);
        SetVolume(volume);
    }
}

void CMusicPlayer::Update(float)
{
    UpdatePlayback();
}

bool CMusicPlayer::PlayTrack(const char* name)
{
    CMusicFileList& list = GetMusicList();
    if (name && IsPlaying())
    {
        // Asking for the track that is already playing leaves it running. The lookup goes through
        // the list, so a ".wav" name also matches its playing ".ogg" file.
        const int32_t index = list.Find(name, -1);
        const char* last = list.GetLastName();
        if (index != -1 && last && list.GetName(static_cast<uint32_t>(index)).IsSameItemName(CFileNameView(last)))
            return true;
        StopAndWait();
    }
    if (IsPlaying())
        return true;
    if (list.GetCount() == 0)
        return false;
    const CString path = list.NextPath(name);
    return StartStream(path.GetText(), 0, false);
}
