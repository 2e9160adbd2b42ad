#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/core/program/executable_command.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/platform/files/durable_save.h"
#include "tests/support/files/demo_stream_bytes.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/playfield/stand_in_calls.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

// Made before the recorder selects its calls, kept until exit.
CStandInCalls& RecorderStandIns()
{
    static CStandInCalls standIns;
    return standIns;
}

// Counts its runs in an int owned by the caller, which must outlive the command. The fixture
// passes its own finishes member and so removes the callback before that member goes.
class CCountingCommand : public CExecutableCommand
{
public:
    explicit CCountingCommand(int& runs)
        : m_Runs(runs)
    {
    }
    void Execute() override { m_Runs++; }

private:
    int& m_Runs;
};

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Returns a copy, so a test can compare it with the stream after later calls have changed or
// reused the buffer.
Bytes StreamBytes(CMessageStream& stream)
{
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetLength());
}

// Each test starts from an idle recorder with a counting finish callback
// and leaves it idle, with no callback, for the next.
class DemoRecorder : public testing::Test
{
public:
    DemoRecorder()
        : recorder((RecorderStandIns(), CDemoRecorder::Get()))
    {
        recorder.StopPlaying();
        recorder.StopRecording();
        recorder.SetFinishCallback(new CCountingCommand(finishes));
        screen.Create(64, 48, 16);
    }
    // The recorder outlives the fixture, while the callback refers to finishes and the target
    // frame may be screen. Both are detached here, before the members are destroyed.
    ~DemoRecorder() override
    {
        recorder.StopPlaying();
        recorder.StopRecording();
        recorder.SetFinishCallback(nullptr);
        recorder.SetTargetFrame(nullptr);
    }

    // Joins the two parts without a separator, so the folder's path has to end in one.
    std::string Path(const char* name) const { return folder.Path() + name; }

    // Records the given number of frames of stand-in calls and saves them.
    void Record(const char* name, uint32_t seed, uint32_t frames)
    {
        // The generator is seeded by the caller, so the same seed and frame count choose the same
        // calls on each run.
        std::mt19937 random(seed);
        recorder.StartRecording();
        for (uint32_t frame = 0; frame < frames; frame++)
        {
            RecorderStandIns().Record(recorder.GetStream(), random() % RecorderStandIns().GetCount(), random);
            recorder.EndFrame();
        }
        recorder.StopRecording();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(recorder.Save(Path(name).c_str(), 0));
    }

    // Frames played until the recorder went idle, at most the limit.
    uint32_t PlayUntilIdle(uint32_t limit)
    {
        // The limit keeps a recorder that never goes idle from hanging the test. Reaching it shows
        // up as a count equal to the limit.
        uint32_t frames = 0;
        while (recorder.IsPlaying() && frames < limit)
        {
            recorder.PlayFrame();
            frames++;
        }
        return frames;
    }

    ScopedTempFolder folder;
    ScopedMessageBoxCapture boxes;
    CDemoRecorder& recorder;
    CDirtyRectFrame screen;
    int finishes = 0;
};

// One row of the sequence table. A failed ASSERT inside run returns from that lambda only, so the
// remaining rows still run.
struct RecorderCase
{
    const char* name;
    std::function<void(DemoRecorder&)> run;
};

} // namespace

// The recorder's answers and states, one sequence of calls per row.
TEST_F(DemoRecorder, AnswersAndStatesOfEachSequenceOfCalls)
{
    const RecorderCase cases[] =
        {
            {"three frames of end records play in three frames, the callback once",
             [](DemoRecorder& t) {
        DemoRecorder& s = t;
        // The named end record closes one frame and each trailing 0x01 closes another: 1 + 2 = 3
        // frames.
        s.folder.WriteFile("Three.Demo", AsText(OpeningRecord() + Count(7) + EndOfFrameRecord() + Bytes{0x01, 0x01}));
        ASSERT_TRUE(s.recorder.PlayFile(nullptr, s.Path("Three.Demo").c_str(), 0));
        for (int frame = 0; frame < 2; frame++)
        {
            s.recorder.PlayFrame();
            EXPECT_TRUE(s.recorder.IsPlaying()) << frame;
        }
        s.recorder.PlayFrame();
        EXPECT_EQ(s.recorder.GetState(), CDemoRecorder::STATE_IDLE);
        // A fourth call on the idle recorder must not run the callback again.
        s.recorder.PlayFrame();
        EXPECT_EQ(s.finishes, 1);
             }},
            {"recording twice saves the second only",
             [](DemoRecorder& t) {
        DemoRecorder& s = t;
        // The first clip is much longer than the second, so frames left over from it would show in
        // the bytes or raise the frame count above 3.
        s.Record("First.Demo", 1, 40);
        s.Record("Second.Demo", 2, 3);
        const Bytes second = StreamBytes(s.recorder.GetStream());
        EXPECT_EQ(s.folder.ReadFile("Second.Demo"), AsText(second));
        ASSERT_TRUE(s.recorder.PlayFile(nullptr, s.Path("Second.Demo").c_str(), 0));
        EXPECT_EQ(s.PlayUntilIdle(100), 3u);
             }},
                       {"saving while playing answers false and writes nothing",
                        [](DemoRecorder& t) {
        DemoRecorder& s = t;
        s.Record("Clip.Demo", 3, 4);
        ASSERT_TRUE(s.recorder.PlayFile(nullptr, s.Path("Clip.Demo").c_str(), 0));
        EXPECT_FALSE(s.recorder.Save(s.Path("Other.Demo").c_str(), 0));
        EXPECT_FALSE(std::filesystem::exists(s.Path("Other.Demo")));
        EXPECT_TRUE(s.recorder.IsPlaying());
                        }},
        {"a demo played while recording is refused and the recording kept",
         [](DemoRecorder& t) {
        DemoRecorder& s = t;
        s.Record("Clip.Demo", 4, 4);
        s.recorder.StartRecording();
        std::mt19937 random(5);
        RecorderStandIns().Record(s.recorder.GetStream(), 2, random);
        s.recorder.EndFrame();
        // Taken before the refused PlayFile, to show that the refusal leaves the recorded bytes
        // untouched.
        const Bytes recorded = StreamBytes(s.recorder.GetStream());
        EXPECT_FALSE(s.recorder.PlayFile(nullptr, s.Path("Clip.Demo").c_str(), 0));
        EXPECT_TRUE(s.recorder.IsRecording());
        EXPECT_EQ(StreamBytes(s.recorder.GetStream()), recorded);
        EXPECT_EQ(s.finishes, 0);
         }},
        {"a demo played while one plays is refused",
         [](DemoRecorder& t) {
        DemoRecorder& s = t;
        s.Record("Clip.Demo", 6, 4);
        ASSERT_TRUE(s.recorder.PlayFile(nullptr, s.Path("Clip.Demo").c_str(), 0));
        s.recorder.PlayFrame();
        EXPECT_FALSE(s.recorder.PlayFile(nullptr, s.Path("Clip.Demo").c_str(), 0));
        // One of the four frames was played before the refusal, so 3 remain if the running clip
        // kept its place.
        EXPECT_EQ(s.PlayUntilIdle(100), 3u);
         }},
        {"a missing file answers false, stays idle, runs no callback",
         [](DemoRecorder& t) {
        DemoRecorder& s = t;
        EXPECT_FALSE(s.recorder.PlayFile(nullptr, s.Path("Missing.Demo").c_str(), 0));
        EXPECT_EQ(s.recorder.GetState(), CDemoRecorder::STATE_IDLE);
        // Playing a frame or stopping after the failed start must be harmless and must not count
        // as a finish.
        s.recorder.PlayFrame();
        s.recorder.StopPlaying();
        EXPECT_EQ(s.finishes, 0);
         }},
        {"stopping runs the callback once, only while playing",
         [](DemoRecorder& t) {
        DemoRecorder& s = t;
        s.Record("Clip.Demo", 7, 4);
        s.recorder.StopPlaying();
        EXPECT_EQ(s.finishes, 0);
        ASSERT_TRUE(s.recorder.PlayFile(nullptr, s.Path("Clip.Demo").c_str(), 0));
        s.recorder.StopPlaying();
        // The first stop ends playback and runs the callback; the second finds the recorder idle.
        s.recorder.StopPlaying();
        EXPECT_EQ(s.finishes, 1);
         }},
        {"a save that cannot be stored answers false",
         [](DemoRecorder& t) {
        DemoRecorder& s = t;
        s.Record("Clip.Demo", 8, 2);
        EXPECT_FALSE(s.recorder.Save(s.Path("No Such Folder/Demo.Demo").c_str(), 0));
        EXPECT_FALSE(s.recorder.Save("", 0));
         }},
        };
    for (const RecorderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rows may leave the recorder busy: the refused-save row ends while playing and the
        // refused-demo row while recording. Stopping comes before the reset because ending a
        // playback runs the callback, which would otherwise add 1 to the next row's count.
        recorder.StopPlaying();
        recorder.StopRecording();
        finishes = 0;
        c.run(*this);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DemoRecorder, AReplacedFinishCallbackIsDeletedAndTheNewOneRuns)
{
    // Raises a flag in its destructor, which shows when the recorder deletes the callback it
    // holds. The flag and the counter are locals of the test, so the witness must be replaced
    // before the test returns.
    struct CDeletionWitness : public CCountingCommand
    {
        CDeletionWitness(int& runs, bool& deleted)
            : CCountingCommand(runs)
            , m_Deleted(deleted)
        {
        }
        ~CDeletionWitness() override { m_Deleted = true; }
        bool& m_Deleted;
    };
    bool deleted = false;
    int witnessRuns = 0;
    recorder.SetFinishCallback(new CDeletionWitness(witnessRuns, deleted));
    // The recorder now holds the witness, and must keep it alive until another callback takes its
    // place.
    EXPECT_TRUE(deleted == false);
    recorder.SetFinishCallback(new CCountingCommand(finishes));
    EXPECT_TRUE(deleted);
    Record("Clip.Demo", 9, 1);
    ASSERT_TRUE(recorder.PlayFile(nullptr, Path("Clip.Demo").c_str(), 0));
    PlayUntilIdle(5);
    EXPECT_EQ(witnessRuns, 0);
    EXPECT_EQ(finishes, 1);
}

// Any user can write "Demo.Demo": whatever it holds, playback ends by
// itself, quietly, once, within one frame per byte, and the screen is no
// longer clipped to the playfield.
TEST_F(DemoRecorder, DamagedDemosEndPlaybackQuietly)
{
    // The fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
    std::mt19937 random(77);
    Bytes noise(300);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    const Bytes opening = OpeningRecord();
    // After the opening record the stream expects a new four-byte call count, so one, two or three
    // stray bytes each cut that count short at a different place.
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"the opening record and one stray byte", opening + Bytes{0x07}},
        {"the opening record and two stray bytes", opening + Bytes{0x07, 0xFF}},
        {"the opening record and three stray bytes", opening + Bytes{0x07, 0xFF, 0x13}},
        {"cut inside a name", Cut(opening, 12)},
        {"a call count beyond any list", Count(50001) + Bytes{0x00}},
        {"an empty call list", Count(0) + Bytes{0x00}},
        {"no bytes at all", Bytes{}},
        {"random bytes", noise},
    };
    const CRect playfieldClip{11, 10, 626, 600};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        finishes = 0;
        folder.WriteFile("Demo.Demo", AsText(c.bytes));
        // Set again for each case, because the end of the previous playback must have removed the
        // clip.
        screen.SetBoundsOverride(&playfieldClip);
        ASSERT_TRUE(recorder.PlayFile(&screen, Path("Demo.Demo").c_str(), 0));
        // The extra frame matters for the empty file: 0 + 1 still allows one PlayFrame in which
        // the end can be noticed. The random case gets 300 + 1 = 301.
        PlayUntilIdle(static_cast<uint32_t>(c.bytes.size()) + 1);
        EXPECT_EQ(recorder.GetState(), CDemoRecorder::STATE_IDLE);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(screen.GetBoundsOverride(), nullptr);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A clip of nothing but its opening record leaves no call map behind; the
// clip queued after it is read from its own start.
TEST_F(DemoRecorder, AnOpeningOnlyClipBeforeATwoFrameClipPlaysTwoFrames)
{
    folder.WriteFile("Opening.Demo", AsText(OpeningRecord()));
    // The sound and the named end record make the first frame and the lone 0x01 ends the second,
    // so two frames replay one sound.
    folder.WriteFile("Two.Demo", AsText(OpeningRecord() + PlaySoundRecord() + EndOfFrameRecord() + Bytes{0x01}));
    const CRect playfieldClip{11, 10, 626, 600};
    screen.SetBoundsOverride(&playfieldClip);
    ASSERT_TRUE(recorder.PlayFile(&screen, Path("Opening.Demo").c_str(), 0));
    recorder.AppendFile(Path("Two.Demo").c_str(), 0);
    RecorderStandIns().replayed.clear();
    EXPECT_EQ(PlayUntilIdle(10), 2u);
    EXPECT_EQ(RecorderStandIns().replayed, std::vector<std::string>{"!StandIn::PlaySoundFromStream Brick Break.wav,206,1,"});
    // Both clips must be read to the last byte, and the callback runs once for the pair, not once
    // per clip.
    EXPECT_EQ(recorder.GetStream().GetReadPosition(), recorder.GetStream().GetLength());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(screen.GetBoundsOverride(), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A save that fails over an existing "Demo.Demo", whether refused up front
// or failing once its bytes are written, leaves the old demo byte for byte
// and no half-written file beside it.
TEST_F(DemoRecorder, AFailedSaveLeavesTheOldDemoAsItWas)
{
    namespace fs = std::filesystem;
    // The disk failing to flush the new bytes, then an old demo made
    // read-only.
    for (const bool readOnly : {false, true})
    {
        SCOPED_TRACE(readOnly ? "read-only" : "flush fails");
        Record("Demo.Demo", 11, 30);
        const std::string old = folder.ReadFile("Demo.Demo");
        // Recorded last, so the recorder's stream now holds this longer clip, and the failing save
        // below tries to put it over the old demo. The two must differ, or an overwrite would go
        // unnoticed.
        Record("Other.Demo", 12, 60);
        ASSERT_NE(folder.ReadFile("Other.Demo"), old);
        if (readOnly)
            fs::permissions(Path("Demo.Demo"), fs::perms::owner_write, fs::perm_options::remove);
        // In the read-only pass the real fsync stays in place, so only the file's permission can
        // make the save fail. In the other pass the flush reports -1. The previous call is kept
        // and put back straight after the save.
        const FileSyncCall sync = SetFileSyncCall(readOnly ? &fsync : [](int) { return -1; });
        EXPECT_FALSE(recorder.Save(Path("Demo.Demo").c_str(), 0));
        SetFileSyncCall(sync);
        // Gives back the write permission, so that the file can be replaced or removed afterwards.
        // In the flush pass it was never taken away.
        fs::permissions(Path("Demo.Demo"), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(folder.ReadFile("Demo.Demo"), old);
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
            entries++;
        // Just Demo.Demo and Other.Demo; a third entry would be a leftover of the failed save.
        EXPECT_EQ(entries, 2u);
    }
}

// A file beyond the stream's 32-bit length is refused, not cut short.
TEST_F(DemoRecorder, AFileBeyondFourGigabytesIsRefused)
{
    const std::string path = Path("Huge.Demo");
    folder.WriteFile("Huge.Demo", AsText(OpeningRecord()));
    // Cut to 32 bits, this size would equal that of the opening record alone, which is a readable
    // clip. A loader that dropped the high bits would therefore seem to succeed.
    std::filesystem::resize_file(path, (uint64_t(1) << 32) + OpeningRecord().size());
    EXPECT_FALSE(recorder.PlayFile(&screen, path.c_str(), 0));
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::STATE_IDLE);
    EXPECT_EQ(finishes, 0);
}

// A save killed at any moment leaves one whole recording in "Demo.Demo",
// and it plays to its end.
TEST_F(DemoRecorder, KilledSavesLeaveOneWholeRecording)
{
    std::vector<Bytes> recordings;
    for (uint32_t megabytes : {1u, 2u})
    {
        std::mt19937 random(megabytes);
        recorder.StartRecording();
        // Frames are added until the length reaches 1 << 20 = 1,048,576 bytes, or twice that for
        // the second recording, so each ends on a whole frame at or just past its mark.
        while (recorder.GetStream().GetLength() < megabytes << 20)
        {
            RecorderStandIns().Record(recorder.GetStream(), random() % RecorderStandIns().GetCount(), random);
            recorder.EndFrame();
        }
        recorder.StopRecording();
        recordings.push_back(StreamBytes(recorder.GetStream()));
        const std::string name = "Recording" + std::to_string(megabytes) + ".Demo";
        ASSERT_TRUE(recorder.Save(Path(name.c_str()).c_str(), 0));
    }
    // Puts a whole recording in place first, so even a kill before any save has finished leaves
    // something valid to find.
    ASSERT_TRUE(recorder.Save(Path("Demo.Demo").c_str(), 0));
    const std::string sources[] = {Path("Recording1.Demo"), Path("Recording2.Demo")};
    const std::string demo = Path("Demo.Demo");

    std::mt19937 random(5454);
    std::uniform_int_distribution<uint32_t> delay(0, 30000);
    // Each recording a kill leaves is played once: played again, the same
    // bytes make the same calls (most of the test's time went to replaying
    // the same two recordings fifty times over).
    bool played[2] = {false, false};
    for (int kill = 0; kill < 50; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
            // PlayFile is used here to load a recording into the stream, and stopping at once
            // leaves those bytes for Save. Rounds alternate between the two sources, so successive
            // saves replace one content with the other.
            recorder.PlayFile(nullptr, sources[round % 2].c_str(), 0);
            recorder.StopPlaying();
            static_cast<void>(recorder.Save(demo.c_str(), 0));
            },
            delay(random)));
        const Bytes stored = [&] {
            const std::string text = folder.ReadFile("Demo.Demo");
            return Bytes(text.begin(), text.end());
        }();
        // The vectors are compared inside ASSERT_TRUE, so a failure prints the kill and the size
        // rather than megabytes of bytes.
        ASSERT_TRUE(stored == recordings[0] || stored == recordings[1]) << "kill " << kill << ": " << stored.size();
        const size_t which = stored == recordings[0] ? 0 : 1;
        if (played[which])
            continue;
        played[which] = true;
        finishes = 0;
        ASSERT_TRUE(recorder.PlayFile(nullptr, demo.c_str(), 0));
        // In effect no limit, as the clip has to end by itself. The read position then shows that
        // all of the stored bytes were used.
        PlayUntilIdle(UINT32_MAX);
        EXPECT_EQ(recorder.GetStream().GetReadPosition(), stored.size()) << "kill " << kill;
        EXPECT_EQ(finishes, 1) << "kill " << kill;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}
