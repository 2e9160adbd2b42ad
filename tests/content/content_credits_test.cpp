#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/files/file.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/frontend/credits/credits_lines.h"
#include "tests/content/generated_content_fixture.h"
#include "tests/support/pictures/block_glyphs.h"

namespace {

// The generated roll and manual, as the credits window and the options
// menu's "User Manual" find them.
class CreditsContentTest : public GeneratedContentTest
{
protected:
    // "Credits.txt" as text: the byte-order mark checked and dropped, every
    // character one little-endian pair, the lines split at CR LF.
    std::vector<std::string> CreditsTextLines()
    {
        const std::string bytes = m_Folder.ReadFile("Data/Credits.txt");
        EXPECT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(bytes.size() % 2, 0u);
        std::string text;
        for (size_t at = 2; at + 1 < bytes.size(); at += 2)
        {
            EXPECT_EQ(bytes[at + 1], '\0') << at;
            text += bytes[at];
        }
        std::vector<std::string> lines;
        for (size_t start = 0; start < text.size();)
        {
            const size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "the last line ends too";
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    static bool Holds(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    static size_t CountStarting(const std::vector<std::string>& lines, const std::string& start)
    {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&start](const std::string& line) {
            return line.rfind(start, 0) == 0;
        }));
    }
};

TEST_F(CreditsContentTest, TheRollIsWideTextUsingEveryFormOfLine)
{
    const std::vector<std::string> lines = CreditsTextLines();
    EXPECT_TRUE(Holds(lines, "FRAME:CompanyLogo"));
    EXPECT_TRUE(Holds(lines, "FRAME:Credits/Cast"));
    EXPECT_GE(CountStarting(lines, "//"), 2u);
    EXPECT_GE(CountStarting(lines, "_"), 2u);
    EXPECT_GE(CountStarting(lines, "+"), 2u);
    EXPECT_TRUE(Holds(lines, ""));
    const size_t columns = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find('~') != std::string::npos && line[0] != '~';
    }));
    EXPECT_GE(columns, 6u);
    // The notices the libraries' licences ask of a program shipped without
    // its sources, word for word.
    EXPECT_TRUE(Holds(lines, "This software is based in part on the work of the Independent JPEG Group."));
    EXPECT_TRUE(Holds(lines, "Portions of this software are copyright (C) 2022 The FreeType Project"));
    EXPECT_TRUE(Holds(lines, "(www.freetype.org). All rights reserved."));
    for (const char* library : {"SDL 2", "zlib", "Ogg Vorbis", "libjpeg-turbo", "FreeType", "DejaVu Sans"})
        EXPECT_EQ(CountStarting(lines, std::string(library) + ": "), 1u) << library;
}

// Every picture the roll names is a picture of "Frames": none falls back to
// its name as text.
TEST_F(CreditsContentTest, EveryPictureOfTheRollIsFound)
{
    CBlockFont font(12);
    font.SetPointSize(12.0f);
    font.SetHeight(12);
    StoreBlockGlyphs(font, ' ', '~', 8, 12);
    CFile file;
    ASSERT_TRUE(file.Open("Credits.txt", OPEN_READ | OPEN_WHOLE_FILE));
    const std::vector<CreditsLine> lines = ReadCreditsLines(file, font);
    const std::vector<std::string> textLines = CreditsTextLines();
    EXPECT_EQ(lines.size(), textLines.size() - CountStarting(textLines, "//"));
    std::vector<std::string> pictures;
    for (const CreditsLine& line : lines)
    {
        if (line.picture == nullptr)
        {
            EXPECT_EQ(line.height, 12) << line.text.GetText();
            continue;
        }
        pictures.push_back(line.text.GetText());
        EXPECT_EQ(line.height, line.picture->GetHeight()) << line.text.GetText();
        // The cast picture is kept whole, as drawn, for the roll centres it
        // by its width.
        if (pictures.back() == "Credits/Cast")
        {
            EXPECT_EQ(line.picture->GetWidth(), 320);
            EXPECT_EQ(line.picture->GetHeight(), 140);
        }
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"CompanyLogo", "Credits/Cast"}));
}

// The manual beside the program tells of playing, the menus, the command
// keys and the controls window, each under its own heading.
TEST_F(CreditsContentTest, TheManualBesideTheProgramHasEachPart)
{
    const std::string manual = m_Folder.ReadFile("readme.htm");
    ASSERT_FALSE(manual.empty());
    size_t at = 0;
    for (const char* heading : {"<h2>Playing</h2>", "<h2>The menus</h2>", "<h2>Command keys</h2>",
                                "<h2>The controls window</h2>"})
    {
        const size_t found = manual.find(heading, at);
        EXPECT_NE(found, std::string::npos) << heading;
        if (found != std::string::npos)
            at = found;
    }
    EXPECT_NE(manual.find("F1"), std::string::npos);
    EXPECT_NE(manual.find("</html>"), std::string::npos);
}

// The manual tells the keys as the program has them, what a Quellorb is,
// and where a player's files go in either layout.
TEST_F(CreditsContentTest, TheManualTellsTheKeysAsBuiltAndWhereFilesGo)
{
    const std::string manual = m_Folder.ReadFile("readme.htm");
    for (const char* told : {"<tr><td>F6, F7</td><td>Switch between the game and the level editor.",
                             "<tr><td>F10</td><td>Saves a screenshot", "<b>Alt+Enter</b>", "press any key",
                             "<b>Quellorbs</b>", "<h2 id=\"files\">Where your files go</h2>",
                             "~/.local/share/Vantrell Pellucine/Rounds/", "~/.config/Vantrell Pellucine/"})
        EXPECT_NE(manual.find(told), std::string::npos) << told;
    EXPECT_EQ(manual.find("with F10 during a game"), std::string::npos);
}

} // namespace
