#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/files/file_name.h"
#include "engine/core/program/error_report.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/platform/files/save_result.h"

class CExecutableCommand;
class CFrameInterface;

// The flags every call a demo recording carries is registered with.
constexpr int32_t kDemoStreamCallFlags = 3;

// Records play as the stream of drawing and sound calls each frame makes and
// replays it one frame per drawn frame. A demo file is the stream's bytes as
// they stand. Every recording call site asks IsRecording before it writes
// its message, and the round logic stands still while IsPlaying.
class CDemoRecorder
{
public:
    enum State
    {
        STATE_RECORDING = 0,
        STATE_PLAYING = 1,
        STATE_IDLE = 2
    };

    // Built on first use, with every registered call selected.
    static CDemoRecorder& Get();

    // Replay of the message that opens every recording: the reader forgets
    // the names it learnt, as the writer did right after writing it.
    static void ReInitFromStream(CMessageStream& stream);

    // Only from idle.
    void StartRecording();
    void StopRecording();
    // Only while idle; stored durably, so a failed save keeps the previous
    // file. Answers why a file that was not stored was not.
    SaveResult Save(CSystemBytes fileName, uint32_t extraFlags);
    // Only from idle: a recording in progress is never thrown away. False,
    // and nothing changes, when the file does not open or is too large.
    // The notice that a damaged file ends its playback, or that an empty
    // one holds nothing, goes to whom the caller says: the person for a
    // recording of theirs.
    bool PlayFile(CFrameInterface* target, CSystemBytes fileName, uint32_t extraFlags,
                  NoticeFor damageTold = NoticeFor::Stderr);
    // Only from idle: plays again what the stream holds (a finished
    // recording that was not stored yet), which stays held for its save. A
    // damaged one's notice calls it by name, to the person who recorded it.
    // False for an empty stream.
    bool PlayHeld(CFrameInterface* target, CSystemBytes name);
    // Queues a further clip, whole, behind the ones queued: the game's own
    // (a commercial's), whose damage is told on stderr.
    void AppendFile(CSystemBytes fileName, uint32_t extraFlags);
    // Before a frame is drawn: replays one recorded frame; the demo ends
    // when the data does, or at data no writer produced.
    void PlayFrame();
    // After a frame is drawn: closes the frame in the recording.
    void EndFrame();
    // Only while playing.
    void StopPlaying();
    // Run once each time playback ends. Owned; a replaced one is deleted.
    void SetFinishCallback(CExecutableCommand* callback);
    // The game ends: a demo playing or being recorded ends with it, its
    // finish not run (what it goes back to is gone), and the recorder
    // forgets the game's frame, finish and held recording, so that a game
    // started again in the process (a test's next session) finds it idle
    // and empty, as the first did.
    void EndProgramRun();

    State GetState() const { return m_State; }
    bool IsRecording() const { return m_State == STATE_RECORDING; }
    bool IsPlaying() const { return m_State == STATE_PLAYING; }
    CMessageStream& GetStream() { return m_Stream; }
    // Where replayed drawing calls draw; none until the game gives one, and
    // then replayed draws are read and dropped.
    CFrameInterface* GetTargetFrame() const { return m_pTargetFrame; }
    void SetTargetFrame(CFrameInterface* frame) { m_pTargetFrame = frame; }

    CDemoRecorder(const CDemoRecorder&) = delete;
    CDemoRecorder& operator=(const CDemoRecorder&) = delete;

private:
    CDemoRecorder();
    ~CDemoRecorder();

    // False when the record's data would have raised a fatal report.
    bool ReplayRecord();
    void Play(CFrameInterface* target, CSystemBytes fileName, const std::vector<uint8_t>& bytes, NoticeFor damageTold);
    void AppendFile(CSystemBytes fileName, const std::vector<uint8_t>& bytes, NoticeFor damageTold);
    void FinishPlaying();

    State m_State;
    CMessageStream m_Stream;
    CFrameInterface* m_pTargetFrame;
    CExecutableCommand* m_pFinishCallback;
    // Where each queued clip begins: there the reader forgets what it
    // learnt, as the clip's writer did when it began.
    struct Clip
    {
        uint32_t start;
        CFileName fileName;
        NoticeFor damageTold;
    };
    std::vector<Clip> m_Clips;
    // The clip being replayed, for the notice a damaged one gets.
    CFileName m_PlayingFileName;
    NoticeFor m_PlayingDamageTold = NoticeFor::Stderr;
};

// Replay of the message that closes every recorded frame: ends the frame's
// replay in PlayFrame.
void EndOfFrameBlockReader(CMessageStream& stream);
