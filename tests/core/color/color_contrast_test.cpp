#include <gtest/gtest.h>

#include "engine/core/color/color.h"
#include "engine/core/color/color_contrast.h"

// The ratio runs from 1 for one colour to 21 for black on white, the same
// either way round; light text on a light fill stays near 1.
TEST(ColorContrast, RatioFollowsTheLightADisplayGives)
{
    const struct
    {
        const char* name;
        CColor first;
        CColor second;
        double ratio;
    } cases[] = {
        {"black on white", CColor(0, 0, 0, 255), CColor(255, 255, 255, 255), 21.0},
        {"white on black", CColor(255, 255, 255, 255), CColor(0, 0, 0, 255), 21.0},
        {"one colour", CColor(200, 40, 90, 255), CColor(200, 40, 90, 255), 1.0},
        {"mid grey on white", CColor(128, 128, 128, 255), CColor(255, 255, 255, 255), 3.95},
        {"yellow on pale yellow", CColor(255, 255, 0, 255), CColor(255, 240, 120, 255), 1.087},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01);
    }
}
