#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/playfield/stand_in_calls.h"

typedef std::vector<std::vector<std::string>> FrameLog;

// Made before the recorder selects its calls, kept until exit.
static CStandInCalls& ReplayStandIns()
{
    static CStandInCalls standIns;
    return standIns;
}

static CDemoRecorder& Recorder()
{
    ReplayStandIns();
    return CDemoRecorder::Get();
}

// Records frames of random stand-in calls (some frames hold none) and saves
// them; answers what each frame recorded.
static FrameLog RecordDemo(const std::string& fileName, uint32_t seed, uint32_t frames)
{
    std::mt19937 random(seed);
    CDemoRecorder& recorder = Recorder();
    recorder.StartRecording();
    FrameLog log;
    for (uint32_t frame = 0; frame < frames; frame++)
    {
        ReplayStandIns().recorded.clear();
        for (uint32_t n = random() % 7; n != 0; n--)
            ReplayStandIns().Record(recorder.GetStream(), random() % ReplayStandIns().GetCount(), random);
        recorder.EndFrame();
        log.push_back(ReplayStandIns().recorded);
    }
    recorder.StopRecording();
    EXPECT_TRUE(recorder.Save(fileName.c_str(), 0));
    return log;
}

static FrameLog PlayUntilIdle(CDemoRecorder& recorder)
{
    FrameLog log;
    while (recorder.IsPlaying())
    {
        ReplayStandIns().replayed.clear();
        recorder.PlayFrame();
        log.push_back(ReplayStandIns().replayed);
    }
    return log;
}

static FrameLog Concatenate(FrameLog first, const FrameLog& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Two clips recorded from neighbouring seeds, for the cases that append one
// clip to another.
struct TwoClips
{
    TwoClips(uint32_t seed, uint32_t frames)
        : firstFrames(RecordDemo(first, seed, frames))
        , secondFrames(RecordDemo(second, seed + 1, frames))
    {
    }

    ScopedTempFolder folder;
    const std::string first = folder.Path() + "First.Demo";
    const std::string second = folder.Path() + "Second.Demo";
    const FrameLog firstFrames;
    const FrameLog secondFrames;
};

TEST(DemoReplay, ReplaysEveryFrameWithTheRecordedCallsAndArguments)
{
    ScopedTempFolder folder;
    const std::string demo = folder.Path() + "Demo.Demo";
    const FrameLog recorded = RecordDemo(demo, 11, 60);

    CDemoRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.PlayFile(nullptr, demo.c_str(), 0));
    EXPECT_EQ(PlayUntilIdle(recorder), recorded);
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::STATE_IDLE);
}

static uint32_t FileSize(const std::string& path)
{
    return static_cast<uint32_t>(std::filesystem::file_size(path));
}

// Each clip opens with its own call count and names; the reader forgets its
// maps where a clip begins, so a clip queued before the first frame plays
// whole and in order.
TEST(DemoReplay, AClipAppendedWhileOneIsPlayingKeepsEveryByteAndPlaysNext)
{
    const TwoClips clips(21, 8);

    CDemoRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.PlayFile(nullptr, clips.first.c_str(), 0));
    recorder.AppendFile(clips.second.c_str(), 0);
    EXPECT_EQ(recorder.GetStream().GetLength(), FileSize(clips.first) + FileSize(clips.second));
    EXPECT_EQ(PlayUntilIdle(recorder), Concatenate(clips.firstFrames, clips.secondFrames));
}

// The first clip is read to its last byte (the second is still queued)
// before the third arrives: it too is kept whole and read afresh.
TEST(DemoReplay, AClipAppendedAfterAFullyReadOneKeepsEveryByte)
{
    const TwoClips clips(31, 5);

    CDemoRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.PlayFile(nullptr, clips.first.c_str(), 0));
    recorder.AppendFile(clips.second.c_str(), 0);
    FrameLog played;
    for (size_t frame = 0; frame < clips.firstFrames.size(); frame++)
    {
        ReplayStandIns().replayed.clear();
        recorder.PlayFrame();
        played.push_back(ReplayStandIns().replayed);
    }
    ASSERT_EQ(recorder.GetStream().GetReadPosition(), FileSize(clips.first));

    recorder.AppendFile(clips.first.c_str(), 0);
    EXPECT_EQ(recorder.GetStream().GetLength(), 2 * FileSize(clips.first) + FileSize(clips.second));
    played = Concatenate(played, PlayUntilIdle(recorder));
    EXPECT_EQ(played, Concatenate(Concatenate(clips.firstFrames, clips.secondFrames), clips.firstFrames));
}

// FNV-1a over every replayed line, each frame closed by a blank line.
static uint64_t HashOfCalls(const FrameLog& frames)
{
    uint64_t hash = 0xCBF29CE484222325u;
    auto add = [&hash](const std::string& text) {
        for (unsigned char byte : text + "\n")
            hash = (hash ^ byte) * 0x100000001B3u;
    };
    for (const std::vector<std::string>& frame : frames)
    {
        for (const std::string& line : frame)
            add(line);
        add("");
    }
    return hash;
}

// A recording kept as bytes, made once by this program's writer: a reader
// that decodes any argument differently, or a frame boundary in another
// place, changes the calls it makes and so their hash.
TEST(DemoReplay, AFixedRecordingMakesTheSameCalls)
{
    ScopedTempFolder folder;
    folder.CopyFixture("demo/stand_in_calls.dem");

    CDemoRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.PlayFile(nullptr, (folder.Path() + "demo/stand_in_calls.dem").c_str(), 0));
    const FrameLog replayed = PlayUntilIdle(recorder);

    ASSERT_EQ(replayed.size(), 12u);
    ASSERT_EQ(replayed[0].size(), 6u);
    EXPECT_EQ(replayed[0][2], "!StandIn::DrawSpriteFromStream 188:484,2,1,");
    EXPECT_EQ(HashOfCalls(replayed), 0x6F727A5127637C94u);
}
