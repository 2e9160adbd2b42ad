#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Hand-made recorded-call streams of the stand-in calls, for tests of what
// readers make of damaged demos.
typedef std::vector<uint8_t> Bytes;

Bytes operator+(Bytes first, const Bytes& second);

// The 32-bit count that opens a list's first symbol.
Bytes Count(uint32_t count);
// A name as a symbol sends it the first time: its bytes and a zero.
Bytes Name(const char* name);
Bytes Cut(Bytes bytes, size_t keep);

// Seven calls are recorded (the recorder's two and five stand-ins) and seven
// stand-in sounds, so a symbol index takes three bits.
// The record that opens every demo.
Bytes OpeningRecord();
// "Brick Break.wav" (index 1), the byte 206 and the bit 1, as the first
// call behind the opening record.
Bytes PlaySoundRecord();
// The end of a frame, once the call count went out.
Bytes EndOfFrameRecord();
