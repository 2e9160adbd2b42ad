// "Credits.txt" is a loose text file anyone can edit. Whatever its bytes,
// 8-bit or UTF-16, reading it gives a roll whose lines all have a height,
// and drawing the roll at any time, into a frame much smaller than the
// control, leaves the shared blit types at full opacity.
//
// The input: the file's bytes as they stand.

#include <cstdint>
#include <string>

#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "fuzz/support/fuzz_input.h"
#include "game/frontend/credits/credits_control.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

int64_t s_Nanoseconds = 0;

int64_t FuzzClock()
{
    return s_Nanoseconds;
}

// Glyphs for the printable ASCII codes only: a font without a face has no
// other glyphs, and answers none for them as a face lacking them would.
class CAsciiBlockFont : public CBlockFont
{
public:
    CAsciiBlockFont()
    {
        // The point size first: setting it drops the glyphs and the height.
        SetPointSize(12.0f);
        SetHeight(12);
        StoreBlockGlyphs(*this, kFirst, kLast, 8, 12);
    }

    CFrame* GetGlyphFrame(uint32_t code) override
    {
        return code >= kFirst && code <= kLast ? CBlockFont::GetGlyphFrame(code) : nullptr;
    }

private:
    static constexpr uint32_t kFirst = 32;
    static constexpr uint32_t kLast = 126;
};

CFrame& SmallFrame()
{
    static CFrame* s_pFrame = [] {
        CFrame* frame = new CFrame();
        frame->Create(96, 64, 16);
        return frame;
    }();
    return *s_pFrame;
}

// Times after the start that catch the roll entering, in the middle, and
// after one and several restarts.
constexpr int64_t kDrawMilliseconds[] = {0, 700, 9000, 60000, 3600000};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentFolder(GetFuzzFolder());
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    InitPixelFormatTables(nullptr, nullptr);
    SetNanosecondClock(&FuzzClock);
    static CAsciiBlockFont s_Font;
    GetToolkitState().m_pDefaultFont = &s_Font;
    // A picture for "FRAME:CompanyLogo" lines; any other name is shown as
    // text.
    GetFrameList().AddItemWithObject(MakeSolidFrame(40, 20, 0x1234), "CompanyLogo");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile("Data/Credits.txt", data, size);
    s_Nanoseconds = 1'000'000'000;
    CDeferredDestroyScope scope;
    CJCreditsControl* control = new CJCreditsControl(nullptr, true, "Credits.txt");
    for (const CreditsLine& line : control->GetLines())
        FuzzCheck(line.height > 0, "every line of the roll has a height");
    const int64_t start = s_Nanoseconds;
    for (int64_t milliseconds : kDrawMilliseconds)
    {
        s_Nanoseconds = start + milliseconds * 1'000'000;
        control->DrawRoll(SmallFrame());
        FuzzCheck(GetBlitTransparentMask().GetOpacity() == 1.0f && GetBlitBlendBlackBias().GetOpacity() == 1.0f,
                  "the roll gives the shared blit types back at full opacity");
    }
    control->Destroy();
    return 0;
}
