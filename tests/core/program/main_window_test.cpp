#include <gtest/gtest.h>

#include "engine/core/program/main_window.h"

// Arguments name files and sets: they stay in the system's UTF-8, as every
// name does on its way to the disk.
TEST(CommandLineText, ArgumentsAfterTheProgramPathJoinedAndQuoted)
{
    const char* arguments[] = {"/opt/Vantrell Pellucine/vantrell", "/ScreenWidth", "1024", "Round Set",
                               "caf\xC3\xA9", ""};
    SetCommandLineArguments(6, arguments);
    EXPECT_STREQ(GetCommandLineText(), "/ScreenWidth 1024 \"Round Set\" caf\xC3\xA9 \"\"");

    SetCommandLineArguments(1, arguments);
    EXPECT_STREQ(GetCommandLineText(), "");
}
