/*
 * Turns a drawn picture into the bytes of a TGA or JPEG file and adds them to the content tree
 * under "Data/". Both public functions first bring the pixels into the layout their engine writer
 * takes, then hand that writer as a callback to one shared helper. The helper runs it on a
 * temporary file, reads the bytes back and ends the whole program if the writer reports failure.
 */
#include "content/images/image_item.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "content/content_tree.h"
#include "content/images/picture.h"
#include "engine/core/files/file.h"
#include "engine/core/files/stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "engine/graphics/images/tga_file_io.h"

namespace {

// The engine's writers write files; the tree wants bytes. A file of this
// process in the temporary folder carries them over.
void AddWrittenFile(CContentTree& tree, const std::string& path, const char* item, const char* extension,
                    const std::function<bool(const char* file)>& write)
{
    // The name differs only by process and extension, so calls within one process must run one
    // after another; each removes its file before it returns.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vp_content_" + std::to_string(getpid()) + extension);
    if (!write(file.c_str()))
    {
        std::fprintf(stderr, "content: the engine's writer refused \"%s\"\n", item);
        std::exit(1);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    tree.Add("Data/" + path, std::move(written), item);
}

} // namespace

void AddPictureFile(CContentTree& tree, const std::string& path, const CPicture& picture, const char* item)
{
    CFrame frame;
    frame.Create(static_cast<uint32_t>(picture.GetWidth()), static_cast<uint32_t>(picture.GetHeight()), 32);
    const std::vector<uint8_t>& bytes = picture.GetBytes();
    const size_t rowBytes = static_cast<size_t>(picture.GetWidth()) * 4;
    // Row by row, because the frame's own table says where each row starts. Its offsets count
    // pixels, hence the times 4, while the picture's rows lie packed: at 400 pixels wide, row 2
    // starts at byte 3200.
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
    {
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                  bytes.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes),
                  frame.GetPixels() + static_cast<size_t>(frame.GetRowOffsets()[y]) * 4);
    }
    AddWrittenFile(tree, path, item, ".tga", [&frame](const char* file) {
        CTGAFileIO writer;
        return writer.Write(frame, file, OPEN_NAME_UNCHANGED);
    });
}

void AddJpegFile(CContentTree& tree, const std::string& path, const CPicture& picture, const char* item)
{
    // The picture's blue, green, red, alpha bytes as red, green, blue.
    const std::vector<uint8_t>& bytes = picture.GetBytes();
    std::vector<uint8_t> rgb;
    // Three bytes out for every four in: a 400 x 240 picture goes from 384000 bytes to 288000.
    rgb.reserve(bytes.size() / 4 * 3);
    for (size_t at = 0; at < bytes.size(); at += 4)
        rgb.insert(rgb.end(), {bytes[at + 2], bytes[at + 1], bytes[at]});
    AddWrittenFile(tree, path, item, ".jpg", [&](const char* file) {
        CFile out;
        if (!out.Open(file, OPEN_WRITE | OPEN_CREATE | OPEN_NAME_UNCHANGED))
            return false;
        const bool encoded = EncodeJpeg(out, rgb.data(), picture.GetWidth(), picture.GetHeight(), true, 90);
        // Close comes first so that it runs even after a failed encoding, and a failed close
        // counts as a failed write too.
        return out.Close() && encoded;
    });
}
