/*
 * Turns floats into whole numbers, intersects segments and lines, and shapes eased motion. The
 * integer conversions round first and then pass through SaturateToInt, because casting a NaN or an
 * out-of-range float is undefined. IntersectSegments rejects cheaply by ranges, then by ratios,
 * and divides only once the denominator is known not to be near zero.
 */
#include "engine/core/maths/maths_helpers.h"

#include <bit>
#include <cmath>

#include "engine/core/maths/maths_tables.h"

namespace {

// 2^31 is exact in single precision; every float below it fits an int32_t.
const float INT32_LIMIT = 2147483648.0f;

int32_t SaturateToInt(float whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole >= INT32_LIMIT)
        return INT32_MAX;
    // Strict, unlike the upper test: -2^31 itself fits an int32_t, while +2^31 is one too many.
    if (whole < -INT32_LIMIT)
        return INT32_MIN;
    return static_cast<int32_t>(whole);
}

} // namespace

int32_t FloorToInt(float x)
{
    return SaturateToInt(std::floor(x));
}

float Floor(float x)
{
    return std::floor(x);
}

int32_t CeilToInt(float x)
{
    return SaturateToInt(std::ceil(x));
}

float Ceil(float x)
{
    return std::ceil(x);
}

int32_t RoundToInt(float x)
{
    return SaturateToInt(std::nearbyint(x));
}

float HeldForPixels(float x)
{
    const float reach = 536870912.0f;
    // NaN is tested first because fmax ignores a NaN operand and would turn it into -reach.
    return std::isnan(x) ? 0.0f : std::fmin(std::fmax(x, -reach), reach);
}

int32_t RoundToPixel(float x)
{
    return RoundToInt(HeldForPixels(x));
}

bool RangesOverlap(float a1, float a2, float b1, float b2)
{
    return !(std::fmax(a1, a2) < std::fmin(b1, b2) || std::fmax(b1, b2) < std::fmin(a1, a2));
}

bool RatioWithinUnit(float num, float den)
{
    if (den > 0.0f)
        return num >= 0.0f && num <= den;
    // A negative den flips both comparisons: -16 / -32 passes. A zero den passes only with a zero
    // num.
    return num <= 0.0f && num >= den;
}

IntersectResult IntersectSegments(float x1, float y1, float x2, float y2,
                                  float x3, float y3, float x4, float y4,
                                  float& outX, float& outY, bool lines)
{
    if (!lines) {
        if (!RangesOverlap(x1, x2, x3, x4) || !RangesOverlap(y1, y2, y3, y4))
            return INTERSECT_NONE;
    }

    // num / den is the position along the first segment. For (0,0)-(4,4) against (0,4)-(4,0) it is
    // -16 / -32, giving the point (2,2).
    float den = (x3 - x4) * (y2 - y1) - (x2 - x1) * (y3 - y4);
    float num = (y3 - y4) * (x1 - x3) - (x3 - x4) * (y1 - y3);

    if (!lines) {
        if (!RatioWithinUnit(num, den))
            return INTERSECT_NONE;
        float num2 = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
        if (!RatioWithinUnit(num2, den))
            return INTERSECT_NONE;
    }

    // Parallel segments with a den of exactly 0 get here only when they share a line; endless
    // lines get here either way.
    if (den > -0.01f && den < 0.01f)
        return INTERSECT_PARALLEL;

    outX = x1 + (x2 - x1) * num / den;
    outY = y1 + (y2 - y1) * num / den;
    return INTERSECT_POINT;
}

IntersectResult IntersectLines(float x1, float y1, float x2, float y2,
                               float x3, float y3, float x4, float y4,
                               float& outX, float& outY)
{
    return IntersectSegments(x1, y1, x2, y2, x3, y3, x4, y4, outX, outY, true);
}

uint32_t BitsNeeded(uint32_t n)
{
    return static_cast<uint32_t>(std::bit_width(n));
}

float EaseCurve(float t, float easeInEnd, float easeOutStart)
{
    float a = easeInEnd;
    float b = easeOutStart;
    // Distances at a cruising speed of 1; dividing by their sum at the end scales the whole path
    // to 1.
    float easeIn = a * kTwoOverPi;
    float easeOut = (1.0f - b) * kTwoOverPi;
    float cruise = b - a;

    float position;
    // Strict comparisons keep an empty phase from dividing by zero: with a = 0 or b = 1, no t in
    // [0, 1] enters that branch.
    if (t < a)
        position = easeIn * (1.0f + FastSin(t / a * kHalfPi - kHalfPi));
    else if (t > b)
        position = easeIn + cruise + easeOut * FastSin((t - b) / (1.0f - b) * kHalfPi);
    else
        position = t + easeIn - a;
    // Summed in the order of the last branch so that t = 1 gives exactly 1.
    return position / (easeIn + cruise + easeOut);
}

float EaseCurveSymmetric(float t, float easeFraction)
{
    // The fraction applies to each end, so 0.5 leaves no cruise and more would put the joins in
    // the wrong order.
    return EaseCurve(t, easeFraction, 1.0f - easeFraction);
}

float LerpRound(float from, float to, float t)
{
    return std::nearbyint(from + (to - from) * t);
}

float Clamp(float x, float low, float high)
{
    // A NaN x fails both tests and is returned as it is.
    if (x < low)
        return low;
    if (x > high)
        return high;
    return x;
}
