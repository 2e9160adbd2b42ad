// The credits roll per frame: DrawRoll of the generated "Credits.txt" (its
// pictures from the generated "Frames") into a 640 x 400 16-bit frame at
// three places of the roll, beside FreeType rendering the same visible
// lines straight into an 8-bit buffer (FT_Load_Char with FT_LOAD_RENDER,
// every glyph each time, its coverage copied in): what the font's kept,
// display-ready glyphs save.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/frontend/credits/credits_control.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 400;
// Seconds after the roll's start: the logo leaving with the roles, the
// cast picture among the acknowledgements, the licence notices.
constexpr int64_t kSecondsIntoRoll[] = {20, 35, 50};

int64_t s_Nanoseconds = 1'000'000'000;

int64_t BenchClock()
{
    return s_Nanoseconds;
}

struct CRollScene
{
    CRollScene()
    {
        CContentTree tree;
        uint32_t changed = 0;
        if (!GenerateContent(folder.Path(), tree, changed))
            return;
        SetDataFolder((folder.Path() + "/Data").c_str());
        InitPixelFormatTables("Palettes", "GamePalette");
        SetFrameDepth(16);
        BuildFontFileList();
        InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
        font.SetDefaults();
        font.SetPointSize(12.0f);
        GetToolkitState().m_pDefaultFont = &font;
        SetNanosecondClock(&BenchClock);
        control = new CJCreditsControl(nullptr, false, "Credits.txt");
        target.Create(kWidth, kHeight, 16);
        fontPath = folder.Path() + "/Data/Resources/!default.ttf";
    }

    // The clock that many seconds after the roll's start.
    void SetClockInto(int64_t seconds) const
    {
        s_Nanoseconds = (static_cast<int64_t>(control->GetStartTime()) + seconds * 1000) * 1'000'000;
    }

    // The text lines DrawRoll draws at that time, with their tops.
    std::vector<std::pair<std::string, int32_t>> VisibleTextLines(int64_t seconds) const
    {
        std::vector<std::pair<std::string, int32_t>> visible;
        const int32_t height = control->GetRollHeight();
        const float elapsed = static_cast<float>(seconds * 1000);
        int32_t y = height - static_cast<int32_t>(std::lround(elapsed * CJCreditsControl::kPixelsPerMillisecond));
        for (const CreditsLine& line : control->GetLines())
        {
            if (y <= height && y + line.height >= 0 && line.picture == nullptr && !line.text.IsWide())
                visible.emplace_back(line.text.GetText(), y);
            y += line.height + CJCreditsControl::kLineGap;
        }
        return visible;
    }

    ScopedTempFolder folder;
    CFont font;
    CJCreditsControl* control = nullptr;
    CFrame target;
    std::string fontPath;
};

CRollScene& GetScene()
{
    static CRollScene s_Scene;
    return s_Scene;
}

void BM_CreditsDrawRoll(benchmark::State& state)
{
    CRollScene& scene = GetScene();
    if (scene.control == nullptr)
    {
        state.SkipWithError("the content could not be generated");
        return;
    }
    scene.SetClockInto(kSecondsIntoRoll[state.range(0)]);
    // Glyphs and pictures are made on the first draw; the roll is warm.
    scene.control->DrawRoll(scene.target);
    for (auto _ : state)
    {
        scene.control->DrawRoll(scene.target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreditsDrawRoll)->DenseRange(0, 2);

void BM_FreeTypeVisibleLines(benchmark::State& state)
{
    CRollScene& scene = GetScene();
    if (scene.control == nullptr)
    {
        state.SkipWithError("the content could not be generated");
        return;
    }
    const auto lines = scene.VisibleTextLines(kSecondsIntoRoll[state.range(0)]);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, scene.fontPath.c_str(), 0, &face);
    FT_Set_Char_Size(face, 12 * 64, 12 * 64, 72, 72);
    const int32_t ascender = static_cast<int32_t>(face->size->metrics.ascender >> 6);
    std::vector<uint8_t> buffer(static_cast<size_t>(kWidth) * kHeight);
    for (auto _ : state)
    {
        for (const auto& [text, top] : lines)
        {
            int32_t x = 40;
            for (unsigned char c : text)
            {
                FT_Load_Char(face, c, FT_LOAD_RENDER);
                const FT_GlyphSlot slot = face->glyph;
                const int32_t left = x + slot->bitmap_left;
                const int32_t glyphTop = top + ascender - slot->bitmap_top;
                for (int32_t row = 0; row < static_cast<int32_t>(slot->bitmap.rows); row++)
                {
                    const int32_t y = glyphTop + row;
                    if (y < 0 || y >= kHeight)
                        continue;
                    for (int32_t column = 0; column < static_cast<int32_t>(slot->bitmap.width); column++)
                    {
                        const int32_t px = left + column;
                        if (px >= 0 && px < kWidth)
                            buffer[static_cast<size_t>(y) * kWidth + px] =
                                slot->bitmap.buffer[row * slot->bitmap.pitch + column];
                    }
                }
                x += static_cast<int32_t>(slot->advance.x >> 6);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = static_cast<double>(lines.size());

    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeVisibleLines)->DenseRange(0, 2);

} // namespace
