#pragma once

#include <cstdint>
#include <vector>

// An Ogg Vorbis file of equally long channels of samples (full scale 1),
// encoded at a fixed quality with a fixed stream serial number, so a run
// repeats the bytes of the last one on the same encoder library.
std::vector<uint8_t> MakeOggVorbisFile(const std::vector<std::vector<float>>& channels, uint32_t sampleRate);
