#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"

namespace fs = std::filesystem;

namespace {

using ContentStartSettings = DamagedProgramFolder;

const char* const kSettings = "Vantrell Pellucine.CFG";

// A person's settings file of the given size: a section of their own notes
// the game does not know, in lines of 100 bytes.
std::string PersonsSettingsOfSize(size_t size)
{
    std::string settings = "[Notes]\r\n";
    for (int32_t line = 0; settings.size() + 100 <= size; line++)
    {
        std::string text = "Note " + std::to_string(line) + "=";
        text.resize(98, 'n');
        settings += text + "\r\n";
    }
    settings.resize(size - 2, ';');
    return settings + "\r\n";
}

// A settings file near the bound no settings file reaches stays the
// person's across starts: the keys the game adds to it at every start do
// not make the game set its own file aside at the next.
TEST_F(ContentStartSettings, ASettingsFileAtTheBoundStaysUsableAcrossStarts)
{
    for (size_t size : {size_t{1024 * 1024 - 200}, size_t{1024 * 1024}})
    {
        SCOPED_TRACE(size);
        const std::string settings = PersonsSettingsOfSize(size);
        ASSERT_EQ(settings.size(), size);
        WriteProgramFile(kSettings, settings);
        for (int32_t start = 0; start < 3; start++)
        {
            SCOPED_TRACE(start);
            ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
            EXPECT_EQ(CountInStderr("The settings file"), 0u) << m_Stderr;
            EXPECT_FALSE(fs::exists(ProgramFile(std::string(kSettings) + ".bad-0")));
            const std::string after = ReadProgramFile(kSettings);
            EXPECT_EQ(after.rfind(settings, 0), 0u);
            EXPECT_NE(after.find("\r\nScreen Width=800\r\n"), std::string::npos);
        }
    }
}

// A depth the display cannot show given on the command line (an old
// launcher's "8", a slip of the keys) starts at the settings' depth with
// one notice, as the same depth in the settings file does, instead of
// stopping the start.
TEST_F(ContentStartSettings, AnUnshowableDepthOnTheCommandLineStartsAtTheSettingsDepth)
{
    const struct
    {
        const char* settings; // empty: no settings file
        const char* depth;
        const char* notice;
    } cases[] = {
        {"", "8", "\"/ScreenBitDepth 8\" on the command line cannot be shown; starting at 16 bits.\n"},
        {"[Options]\r\nScreen Bit Depth=32\r\n", "8",
         "\"/ScreenBitDepth 8\" on the command line cannot be shown; starting at 32 bits.\n"},
        {"", "fifteen", "\"/ScreenBitDepth 0\" on the command line cannot be shown; starting at 16 bits.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.settings) + " /ScreenBitDepth " + c.depth);
        fs::remove(ProgramFile(kSettings));
        if (c.settings[0] != '\0')
            WriteProgramFile(kSettings, c.settings);
        ASSERT_EQ(Run(std::string("/exit /ScreenBitDepth ") + c.depth), 0) << m_Stderr;
        EXPECT_EQ(CountInStderr("Couldn't set resolution"), 0u) << m_Stderr;
        EXPECT_EQ(CountInStderr("ScreenBitDepth"), 1u) << m_Stderr;
        EXPECT_EQ(CountInStderr(c.notice), 1u) << m_Stderr;
    }
}

} // namespace
