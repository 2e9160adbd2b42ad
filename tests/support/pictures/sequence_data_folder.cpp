/*
 * Gives sequence tests fixed global settings and helpers that write, date and look up files below
 * Data. The bit depth and storage mode are global, so each test sets them anew.
 */
#include "tests/support/pictures/sequence_data_folder.h"

#include <chrono>
#include <filesystem>

#include "engine/core/files/stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/tga_file_io.h"
#include "tests/support/pictures/sequence_fixtures.h"

void SequenceDataFolder::SetUp()
{
    ArchiveTestFolder::SetUp();
    InitPixelFormatTables("Palettes", "GamePalette");
    SetDisplayBitDepth(16);
    SetCompressedStorageMode(false);
}

void SequenceDataFolder::TearDown()
{
    // Storage mode is global and would otherwise stay off for later tests.
    SetCompressedStorageMode(true);
    ArchiveTestFolder::TearDown();
}

void SequenceDataFolder::WriteSourceImage(const std::string& dataName, int32_t width, int32_t height) const
{
    CFrame* frame = MakeTestFrame(width, height);
    CTGAFileIO writer;
    writer.Write(*frame, dataName.c_str(), OPEN_CREATE | OPEN_WRITE | OPEN_CREATE_FOLDERS);
    delete frame;
}

void SequenceDataFolder::SetFileTime(const std::string& dataName, int64_t seconds) const
{
    const std::filesystem::path path = Absolute("Data/" + dataName);
    // The file clock may count from another epoch, so the time is carried over as a distance from
    // now: a moment an hour ago gives -3600 seconds, added to the file clock's now.
    const auto since = std::chrono::seconds(seconds) - std::chrono::system_clock::now().time_since_epoch();
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + since);
}

bool SequenceDataFolder::DataFileExists(const std::string& dataName) const
{
    return std::filesystem::exists(Absolute("Data/" + dataName));
}
