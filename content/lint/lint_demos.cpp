/*
 * Runs each demo clip through the one shared recorder and compares how far its stream was read
 * with the stream's length, so a clip that stops early is reported with the byte it reached.
 */
#include "content/lint/lint_demos.h"

#include <string>

#include "content/lint/lint_report.h"
#include "engine/app/demo_recorder.h"
#include "engine/app/file_list.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "game/frontend/commercials/commercial.h"
#include "content/lint/lint_libraries.h"

void LintDemoClips(CLintReport& report)
{
    CDirtyRectFrame screen;
    screen.Create(800, 600, 16);
    CDemoRecorder& recorder = CDemoRecorder::Get();
    CFileList& clips = GetDemoClipList();
    for (uint32_t i = 0; i < clips.GetCount(); i++)
    {
        const std::string item = GetLintItemName(clips, i);
        const std::string file = clips.GetPath(i).GetText();
        if (!recorder.PlayFile(&screen, file.c_str(), 0))
        {
            report.Add(file, item, "the clip does not open");
            continue;
        }
        // Every frame reads one byte at least.
        const uint32_t size = recorder.GetStream().GetLength();
        // The frame count bounds the loop even if the recorder never stops by itself: a clip of 10
        // bytes gets at most 11 calls.
        for (uint32_t frame = 0; frame <= size && recorder.IsPlaying(); frame++)
            recorder.PlayFrame();
        recorder.StopPlaying();
        const uint32_t read = recorder.GetStream().GetReadPosition();
        if (read != size)
            report.Add(file, item,
                       "the recorder refuses the record at byte " + std::to_string(read) + " of " +
                           std::to_string(size));
    }
    // The recorder outlives this function but the screen does not, so its target is cleared before
    // the screen goes.
    recorder.SetTargetFrame(nullptr);
}
