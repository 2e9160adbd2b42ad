#pragma once

class CColor;

// How far apart two colours stand as a display shows them, from 1 (the
// same) to 21 (black and white), by their relative luminance. Small text
// reads from about 4.5 on.
double ContrastRatio(const CColor& first, const CColor& second);
