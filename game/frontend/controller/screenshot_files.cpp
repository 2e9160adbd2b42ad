/*
 * Saves a frame as a picture file. The frame is first copied into a 32-bit picture of its own
 * size, which then goes to the JPEG or the TGA writer according to the name.
 */
#include "game/frontend/controller/screenshot_files.h"

#include <cerrno>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/files/data_file_save.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "engine/graphics/images/tga_file_io.h"

namespace {

constexpr int32_t kJpegQuality = 90;
constexpr int32_t kPictureBits = 32;

SaveResult StoreJpeg(CSystemBytes name, CFrame& picture)
{
    CMemoryStream* bytes = new CMemoryStream;
    CFile file;
    // The JPEG is encoded into memory first, so a failed encoding returns before the named file is
    // touched.
    if (!file.Attach(bytes, OPEN_WRITE | OPEN_CREATE) || !EncodeJpegExternal(picture, file, kJpegQuality, true))
        return SaveResult::Failed(0);
    return StoreDataFile(name, OPEN_NAME_UNCHANGED, bytes->GetData(), bytes->GetSize());
}

} // namespace

SaveResult WriteScreenshotFile(CSystemBytes name, CFrameInterface& frame)
{
    CRect bounds;
    frame.GetBounds(bounds);
    CFrame picture;
    picture.Create(static_cast<uint32_t>(bounds.right - bounds.left), static_cast<uint32_t>(bounds.bottom - bounds.top),
                   kPictureBits);
    // Null pixels are how a failed allocation shows here.
    if (picture.GetPixels() == nullptr)
        return SaveResult::Failed(ENOMEM);
    // The negative offset moves the frame's corner to the picture's origin: bounds starting at
    // (10, 20) are drawn at (-10, -20).
    picture.BlitAt(&frame, -bounds.left, -bounds.top, &GetBlitNormal());
    if (CFileName(name).ContainsNoCase(".JPG"))
        return StoreJpeg(name, picture);
    CTGAFileIO writer;
    return writer.Store(picture, name, OPEN_NAME_UNCHANGED);
}
