#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What an AVI file says, read chunk by chunk the way a player walks it: the
// main header, the one video stream's header and format, the pictures of
// the "movi" list in order and the "idx1" entries. Every size is checked
// against the bytes that hold it; problems lists what did not add up, so a
// test prints all of them at once.
struct AviEntry
{
    std::string code;
    uint32_t flags = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct AviChunks
{
    std::vector<std::string> problems;
    uint32_t microsecondsPerFrame = 0;
    uint32_t mainFlags = 0;
    uint32_t totalFrames = 0;
    uint32_t streams = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string streamType;
    std::string handler;
    uint32_t scale = 0;
    uint32_t rate = 0;
    uint32_t length = 0;
    std::string compression;
    // The "00dc" chunks of "movi", with where each one's code starts,
    // counted from the "movi" code.
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint32_t> pictureOffsets;
    std::vector<AviEntry> index;
};

AviChunks ReadAviChunks(const std::string& bytes);
