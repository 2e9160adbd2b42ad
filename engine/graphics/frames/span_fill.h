#pragma once

#include <cstdint>

// One 16- or 32-bit value stored into count pixels from at. Fills are most
// of what clears the play field and the controls, so the fast forms write
// sixteen bytes a store once the span is aligned; at may be anywhere, and
// nothing outside the span is touched.
void FillSpan16(uint8_t* at, uint16_t value, int32_t count);
void FillSpan32(uint8_t* at, uint32_t value, int32_t count);

// The pixel-at-a-time forms: the references the forms above must match.
void FillSpan16Portable(uint8_t* at, uint16_t value, int32_t count);
void FillSpan32Portable(uint8_t* at, uint32_t value, int32_t count);
