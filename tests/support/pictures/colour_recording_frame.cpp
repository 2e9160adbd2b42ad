/*
 * Saves the demo recorder's recording, then plays it back into one recording frame per played
 * frame.
 */
#include "tests/support/pictures/colour_recording_frame.h"

#include <gtest/gtest.h>

#include "engine/app/demo_recorder.h"

std::vector<CColourRecordingFrame> SaveAndReplayRecording(const std::string& path, size_t count)
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StopRecording();
    EXPECT_TRUE(recorder.Save(path.c_str(), 0));
    std::vector<CColourRecordingFrame> replayed(count);
    recorder.PlayFile(recorder.GetTargetFrame(), path.c_str(), 0);
    for (size_t frame = 0; recorder.IsPlaying() && frame < replayed.size(); frame++)
    {
        // The target must change before PlayFrame, or two frames' calls would land in one element;
        // elements past the recording's end stay empty.
        recorder.SetTargetFrame(&replayed[frame]);
        recorder.PlayFrame();
    }
    recorder.StopPlaying();
    recorder.SetTargetFrame(nullptr);
    return replayed;
}
