#include "engine/app/demo_recorder.h"

#include <vector>

#include "engine/core/files/data_file_save.h"
#include "engine/core/files/file.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/executable_command.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/object/current_file_scope.h"
#include "engine/object/recorded_calls/stream_call.h"

// Process-wide rather than the recorder's: set only by the replay of a
// frame's last message, cleared only by PlayFrame.
static bool s_FrameEnded = false;

static CCallbackStreamCall s_EndOfFrameCall(EndOfFrameBlockReader, "!EndOfFrameBlockReader", kDemoStreamCallFlags);
static CCallbackStreamCall s_ReInitCall(CDemoRecorder::ReInitFromStream, "!CDemoRecorder::ReInitFromStream",
                                        kDemoStreamCallFlags);

void EndOfFrameBlockReader(CMessageStream&)
{
    s_FrameEnded = true;
}

void CDemoRecorder::ReInitFromStream(CMessageStream& stream)
{
    stream.ResetSymbolMaps();
}

CDemoRecorder& CDemoRecorder::Get()
{
    static CDemoRecorder recorder;
    return recorder;
}

CDemoRecorder::CDemoRecorder()
    : m_State(STATE_IDLE)
    , m_pTargetFrame(nullptr)
    , m_pFinishCallback(nullptr)
{
    m_Stream.SelectCalls(0);
}

CDemoRecorder::~CDemoRecorder()
{
    delete m_pFinishCallback;
}

// The maps are reset once more after the opening message, so the writer
// sends every name again from the point where the reader's replay of that
// message forgets them.
void CDemoRecorder::StartRecording()
{
    if (m_State != STATE_IDLE)
        return;
    m_State = STATE_RECORDING;
    m_Stream.Rewind();
    m_Stream.ResetSymbolMaps();
    m_Stream.BeginMessage(s_ReInitCall, MESSAGE_KIND_RECORDER);
    m_Stream.ResetSymbolMaps();
}

void CDemoRecorder::StopRecording()
{
    if (m_State == STATE_RECORDING)
        m_State = STATE_IDLE;
}

SaveResult CDemoRecorder::Save(CSystemBytes fileName, uint32_t extraFlags)
{
    if (m_State != STATE_IDLE || fileName.IsEmpty())
        return SaveResult::Failed(0);
    return StoreDataFile(fileName, extraFlags, m_Stream.GetBuffer(), m_Stream.GetLength());
}

// The most a recording holds: the game's clips take 50 KB each, and an hour
// of play recorded a few megabytes.
static constexpr ReadBound kRecordingBound{64u * 1024 * 1024};

// Refuses a file over a recording's bound, and one that the stream's 32-bit
// length could not hold beside what it holds already.
static bool ReadWholeFile(CSystemBytes fileName, uint32_t extraFlags, uint32_t heldBytes, std::vector<uint8_t>& bytes)
{
    CFile file;
    if (!file.Open(fileName, extraFlags | OPEN_READ, kRecordingBound))
        return false;
    const uint32_t size = file.GetSize();
    if (size >= UINT32_MAX - heldBytes)
        return false;
    bytes.resize(size);
    return file.Read(bytes.data(), size) == size;
}

bool CDemoRecorder::PlayFile(CFrameInterface* target, CSystemBytes fileName, uint32_t extraFlags, NoticeFor damageTold)
{
    std::vector<uint8_t> bytes;
    if (m_State != STATE_IDLE || !ReadWholeFile(fileName, extraFlags, 0, bytes))
        return false;
    // A file of no bytes (a copy that never began) ends its playback before
    // a frame: the person hears why.
    if (bytes.empty())
    {
        CString notice;
        FormatNotice(notice, {CFileName(fileName)}, "The recording \"%s\" is empty: it holds nothing to play.",
                     kFileNamePlace);
        ShowDataNotice(notice, damageTold);
    }
    Play(target, fileName, bytes, damageTold);
    return true;
}

// The held bytes are played as a file's are, so the stream holds them
// again, unchanged, once they are queued.
bool CDemoRecorder::PlayHeld(CFrameInterface* target, CSystemBytes name)
{
    const uint8_t* held = m_Stream.GetBuffer();
    const std::vector<uint8_t> bytes(held, held + m_Stream.GetLength());
    if (m_State != STATE_IDLE || bytes.empty())
        return false;
    Play(target, name, bytes, NoticeFor::Person);
    return true;
}

void CDemoRecorder::Play(CFrameInterface* target, CSystemBytes fileName, const std::vector<uint8_t>& bytes,
                         NoticeFor damageTold)
{
    m_State = STATE_PLAYING;
    m_Stream.Rewind();
    m_Clips.clear();
    m_pTargetFrame = target;
    AppendFile(fileName, bytes, damageTold);
}

void CDemoRecorder::AppendFile(CSystemBytes fileName, uint32_t extraFlags)
{
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(fileName, extraFlags, m_Stream.GetLength(), bytes))
        AppendFile(fileName, bytes, NoticeFor::Stderr);
}

void CDemoRecorder::AppendFile(CSystemBytes fileName, const std::vector<uint8_t>& bytes, NoticeFor damageTold)
{
    m_Clips.push_back(Clip{m_Stream.GetLength(), CFileName(fileName), damageTold});
    m_Stream.AppendBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool CDemoRecorder::ReplayRecord()
{
    const uint32_t position = m_Stream.GetReadPosition();
    while (!m_Clips.empty() && m_Clips.front().start <= position)
    {
        if (m_Clips.front().start == position)
            m_Stream.ResetSymbolMaps();
        m_PlayingFileName = m_Clips.front().fileName;
        m_PlayingDamageTold = m_Clips.front().damageTold;
        m_Clips.erase(m_Clips.begin());
    }
    // What the reader finds is said once, below, in the person's words; the
    // report it raises names the recording it read.
    const CCurrentFileScope reading(m_PlayingFileName.SystemBytes());
    const bool replayed = RunRefusingReports(NoticeFor::Stderr, [this] {
        m_Stream.DispatchMessage();
        return true;
    });
    // A recording is a file anyone may hand on: a damaged one ends its
    // playback, and the person is told which it was.
    if (!replayed)
    {
        CString notice;
        FormatNotice(notice, {m_PlayingFileName},
                     "The recording \"%s\" is damaged or was made by another version of the game; its playback "
                     "ends here.",
                     kFileNamePlace);
        ShowDataNotice(notice, m_PlayingDamageTold);
    }
    return replayed;
}

void CDemoRecorder::PlayFrame()
{
    if (m_State != STATE_PLAYING)
        return;
    s_FrameEnded = false;
    while (m_Stream.HasBytes(1) && !s_FrameEnded)
    {
        if (!ReplayRecord())
            break;
    }
    if (!s_FrameEnded || !m_Stream.HasBytes(1))
        FinishPlaying();
}

void CDemoRecorder::EndFrame()
{
    if (m_State == STATE_RECORDING)
        m_Stream.BeginMessage(s_EndOfFrameCall, MESSAGE_KIND_RECORDER);
}

void CDemoRecorder::StopPlaying()
{
    if (m_State == STATE_PLAYING)
        FinishPlaying();
}

// A demo may end between a clip-on record and its clip-off: the target
// must not go on clipping every later screen to the playfield.
void CDemoRecorder::FinishPlaying()
{
    m_State = STATE_IDLE;
    m_Clips.clear();
    if (CDirtyRectFrame* target = dynamic_cast<CDirtyRectFrame*>(m_pTargetFrame))
        target->SetBoundsOverride(nullptr);
    if (m_pFinishCallback != nullptr)
        m_pFinishCallback->Execute();
}

void CDemoRecorder::EndProgramRun()
{
    m_State = STATE_IDLE;
    m_Clips.clear();
    m_Stream.Rewind();
    m_pTargetFrame = nullptr;
    SetFinishCallback(nullptr);
}

void CDemoRecorder::SetFinishCallback(CExecutableCommand* callback)
{
    if (callback != m_pFinishCallback)
        delete m_pFinishCallback;
    m_pFinishCallback = callback;
}
