// Commercials (".Commercial") are game data a module may bring. One is read
// through "Commercial" as the game reads it, played over the one demo clip
// of the data folder and its lines run for ten seconds of steps, the
// message box laying out what they show. Broken text ends in the fatal
// report, the end of that input.

#include <cstdint>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/platform/files/file_system.h"
#include "fuzz/support/fuzz_library_item.h"
#include "game/frontend/commercials/commercial.h"
#include "tests/support/pictures/block_glyphs.h"

namespace {

constexpr int32_t kSteps = 600;
constexpr float kStep = 1.0f / 60.0f;

CDirtyRectFrame& Screen()
{
    static CDirtyRectFrame screen;
    return screen;
}

void RecordClip(const char* name, int32_t frames)
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    for (int32_t i = 0; i < frames; i++)
        recorder.EndFrame();
    recorder.StopRecording();
    FuzzCheck(static_cast<bool>(recorder.Save(name, 0)), "the clip was not stored");
}

void PlayAndShow(CCommercial& commercial)
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    commercial.Play(&Screen());
    COnScreenMessage* message = GetOnScreenMessage();
    for (int32_t i = 0; i < kSteps; i++)
    {
        recorder.PlayFrame();
        commercial.UpdateText(kStep);
        message->Update(kStep);
        message->Draw(Screen());
    }
    recorder.StopPlaying();
    FuzzCheck(!recorder.IsPlaying(), "the clip still plays");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentFolder(GetFuzzFolder());
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    WriteFuzzDataFile("Resources/Clip.Demo", "");
    RecordClip("Resources/Clip.Demo", 3);
    CBlockFont* bigWhite = new CBlockFont(12);
    StoreBlockGlyphs(*bigWhite, 32, 126, 10, 12);
    GetFontLibrary().AddItemWithObject(bigWhite, "Big White");
    Screen().Create(800, 600, 16);
    LoadCommercials();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzDataFile("Resources/Fuzzed.Commercial", std::string(reinterpret_cast<const char*>(data), size));
    LoadFuzzedLibraryItem(GetCommercialLibrary(), LIBRARY_COMMERCIAL, "Fuzzed",
                          [](CObject& item) { PlayAndShow(static_cast<CCommercial&>(item)); });
    return 0;
}
