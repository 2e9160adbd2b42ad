#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/formats/hsl.h"
#include "engine/ui/color_picker/hue_gradient_control.h"
#include "tests/support/ui/window_test_tree.h"

// The colour picker repaints its whole hue field each time the lightness
// slider moves. Beside it, the floor: the same 32,768 colour conversions
// written as plain 32-bit words into a vector, so the ratio shows what the
// field's pixel writes add to the arithmetic.
static void BM_HueFieldBuildGradient(benchmark::State& state)
{
    CWindowTestTree tree;
    CHueGradientControl field(&tree.Root());
    for (auto _ : state)
    {
        field.BuildGradient();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HueFieldBuildGradient);

static void BM_HslToRgbIntoWords(benchmark::State& state)
{
    constexpr int32_t width = CHueGradientControl::FIELD_WIDTH;
    constexpr int32_t height = CHueGradientControl::FIELD_HEIGHT;
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    for (auto _ : state)
    {
        for (int32_t y = 0; y < height; y++)
        {
            const float saturation = static_cast<float>(y) / static_cast<float>(height - 1);
            for (int32_t x = 0; x < width; x++)
            {
                float red = 0.0f;
                float green = 0.0f;
                float blue = 0.0f;
                HslToRgb(static_cast<float>(x) / static_cast<float>(width - 1) * 360.0f, saturation, 0.5f, red, green,
                         blue);
                words[static_cast<size_t>(y) * width + x] =
                    0xFF000000u | static_cast<uint32_t>(red * 255.0f) << 16 |
                    static_cast<uint32_t>(green * 255.0f) << 8 | static_cast<uint32_t>(blue * 255.0f);
            }
        }
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HslToRgbIntoWords);
