#pragma once

#include <cstdint>
#include <vector>

class CFrame;

// A video as players and editors take it: a RIFF "AVI " file with one
// video stream of JPEG pictures ("MJPG"), each a key frame, and the "idx1"
// index after them so a player can seek. Built in memory, picture by
// picture; the caller stores the finished bytes, so a failed save leaves
// no half-written video behind.
class CMotionJpegAvi
{
public:
    // Every picture is width x height (1 to 65535 a side) and shown for
    // 1 / framesPerSecond seconds; the rate is kept to a thousandth.
    CMotionJpegAvi(int32_t width, int32_t height, float framesPerSecond, int32_t jpegQuality);

    // The frame, of the video's size, as the next picture; false when it
    // could not be encoded.
    bool AddPicture(CFrame& picture);
    uint32_t GetPictureCount() const { return static_cast<uint32_t>(m_Pictures.size()); }
    // The whole file.
    std::vector<uint8_t> Finish() const;

private:
    int32_t m_Width;
    int32_t m_Height;
    // Pictures per 1000 seconds: the stream's rate over a scale of 1000.
    uint32_t m_RateThousandths;
    int32_t m_JpegQuality;
    std::vector<std::vector<uint8_t>> m_Pictures;
};
