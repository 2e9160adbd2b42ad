/*
 * Prepares a data folder with one real font in it for each test, and takes the font file list down
 * again afterwards.
 */
#include "tests/support/pictures/font_test_folder.h"

#include <fstream>
#include <sstream>

#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/formats/pixel_formats.h"

const char* const kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void FontTestFolder::SetUp()
{
    ArchiveTestFolder::SetUp();
    // Glyphs are made display-ready for a 16-bit display.
    InitPixelFormatTables("Palettes", "GamePalette");
    SetFrameDepth(16);
    m_Folder.CopyFileIn(kDejaVuSansPath, std::string("Data/") + DefaultFontPath());
    // A list left from before would not know the copied font, so it is dropped and built only
    // after the copy.
    ForgetFontFileList();
    BuildFontFileList();
}

void FontTestFolder::TearDown()
{
    ForgetFontFileList();
    ArchiveTestFolder::TearDown();
}

std::string FontTestFolder::DejaVuSansBytes()
{
    std::ifstream in(kDejaVuSansPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
