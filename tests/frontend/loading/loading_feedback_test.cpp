#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/frontend/loading/loading_feedback.h"

// A 4-frame sequence at 10 frames a second, read every 500 ms from 0: the
// clock frame is 0, 1, 2, 3, 0 ... (5 frames a reading, modulo 4).
TEST(LoadingFeedback, ClockFrameIsTheRateTimesTheTimeModuloTheFrameCount)
{
    const uint32_t expected[] = {0, 1, 2, 3, 0, 1};
    for (uint32_t reading = 0; reading < 6; reading++)
        EXPECT_EQ(GetLoadingClockFrame(10.0f, reading * 500, 4), expected[reading]) << reading;
    EXPECT_EQ(GetLoadingClockFrame(12.0f, 0xFFFFFFFFu, 8), static_cast<uint32_t>(std::fmod(std::trunc(12.0 * 0xFFFFFFFFu * 0.001), 8.0)));
}

// A sequence without frames would divide by zero; a rate that is not a
// number would make the frame undefined.
TEST(LoadingFeedback, NoFramesOrARateThatIsNotFiniteGiveFrameZero)
{
    const float rates[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float rate : rates)
        EXPECT_EQ(GetLoadingClockFrame(rate, 12345, 4), 0u) << rate;
    EXPECT_EQ(GetLoadingClockFrame(10.0f, 12345, 0), 0u);
    EXPECT_EQ(GetLoadingClockFrame(-10.0f, 500, 4), 1u);
}
