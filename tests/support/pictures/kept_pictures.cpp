/*
 * Writes test pictures to a temporary folder and copies them to the test output folder on request.
 * Write remembers each file name, and Keep goes through those names.
 */
#include "tests/support/pictures/kept_pictures.h"

#include <filesystem>
#include <fstream>

#include "engine/core/files/crc32.h"
#include "engine/graphics/images/tga_file_io.h"

uint32_t CKeptPictures::Write(CFrame& frame, const std::string& name)
{
    const std::string file = name + ".tga";
    CTGAFileIO writer;
    // A failed write answers 0 and is not remembered, so Keep does not look for its file.
    if (!writer.Write(frame, (m_Folder.Path() + file).c_str(), 0))
        return 0;
    m_Names.push_back(file);
    // The checksum covers the whole file as read back, header included, not just the pixels.
    const std::string bytes = m_Folder.ReadFile(file);
    return Crc32(bytes.data(), bytes.size());
}

std::string KeptPicturesFolder(const std::string& folder)
{
    const std::filesystem::path kept = std::filesystem::path(VP_TEST_OUT_DIR) / folder;
    std::filesystem::create_directories(kept);
    return kept.string() + "/";
}

void CKeptPictures::Keep(const std::string& folder) const
{
    const std::string kept = KeptPicturesFolder(folder);
    for (const std::string& name : m_Names)
        std::filesystem::copy_file(m_Folder.Path() + name, kept + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

void KeepPictureBytes(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path kept = std::filesystem::path(VP_TEST_OUT_DIR) / name;
    // The name may hold a folder, which must exist before the stream can open the file.
    std::filesystem::create_directories(kept.parent_path());
    std::ofstream(kept, std::ios::binary) << bytes;
}
