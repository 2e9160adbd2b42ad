/*
 * Loads one JPEG from the first of two places that has it and converts it to the display's bit
 * depth before handing it to the caller.
 */
#include "game/frontend/loading/channel_picture.h"

#include "engine/core/files/stream.h"
#include "engine/core/settings/paths.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"

std::unique_ptr<CFrame> LoadChannelPicture()
{
    auto channel = std::make_unique<CFrame>();
    CString loose;
    loose.AssignPath(GetDataFolder(), "Channel.jpg");
    // The second try runs only when the first fails.
    if (!channel->LoadJPEG(loose.GetText(), OPEN_NAME_UNCHANGED | OPEN_NO_REPORT) &&
        !channel->LoadJPEG("Channel.jpg", OPEN_NO_REPORT))
        return nullptr;
    CImageFilterChain toDisplay;
    toDisplay.AddStep(IMAGE_STEP_BIT_DEPTH);
    toDisplay.Apply(*channel);
    return channel;
}
