#pragma once

#include <memory>

class CFrame;

// The channel's picture "Channel.jpg", in the display's format, for the
// loading slide show: the loose file of the data folder first, then
// wherever the data has it (an archive). None when it is absent or not a
// JPEG.
std::unique_ptr<CFrame> LoadChannelPicture();
