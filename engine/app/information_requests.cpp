/*
 * Looks through the command line for a help or version switch and, at the first one found, prints
 * the answer and reports that it did. The scan itself only compares words; the folders and the
 * version text are looked up inside the print functions, so a line with neither switch prints
 * nothing and costs none of that work.
 */
#include "engine/app/information_requests.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/localization/version_text.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/player_files.h"

namespace {

void PrintVersion()
{
    CString version;
    GetFullVersionText(version);
    std::printf("%s\n", version.GetText());
}

void PrintHelp(const char* program)
{
    const std::string gameFolder = FindGameFolder(GetProgramFilePath());
    // The five %s take their arguments in order: program, game folder, then the settings, pictures
    // and caches folders. A new %s in the text needs its argument at the matching place. Strings
    // returned by value live until the whole statement ends, so their c_str pointers hold during
    // the print.
    std::printf("Usage: %s [switch]...\n"
                "\n"
                "An arcade brick-breaking game with a level editor. Switches may stand\n"
                "anywhere on the line, in any letter case:\n"
                "\n"
                "  /exit               load everything, then end (a check of the data)\n"
                "  /NoJPEG             keep the compiled pictures lossless (no JPEG blocks)\n"
                "  /NoCompression      keep no compressed frame copies among the caches\n"
                "  /SkipMovies         accepted; the game plays no movies\n"
                "  /ScreenWidth N      screen width for this run (not saved)\n"
                "  /ScreenHeight N     screen height for this run (not saved)\n"
                "  /ScreenBitDepth N   bits per pixel for this run (not saved)\n"
                "  --help, -h, -?      this text\n"
                "  --version           the version\n"
                "\n"
                "The game's data and manual (readme.htm): %s\n"
                "\n"
                "Where your files go: when you may write to that folder, everything stays\n"
                "in it (settings, records, screenshots, demos, your round sets in\n"
                "\"Rounds\"). Otherwise:\n"
                "  settings and records          %s\n"
                "  screenshots, win screens,\n"
                "  demos and your round sets     %s (round sets in \"Rounds\")\n"
                "  caches                        %s\n",
                program, gameFolder.c_str(), GetPlayerFolder(PlayerFileKind::Settings).c_str(),
                GetPlayerFolder(PlayerFileKind::Pictures).c_str(), GetPlayerFolder(PlayerFileKind::Caches).c_str());
}

// The short forms a person types first, from habit of other programs.
bool IsHelpRequest(const char* word)
{
    return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0 || std::strcmp(word, "-?") == 0;
}

} // namespace

bool AnswerInformationRequest(int argc, const char* const* argv)
{
    // Starts at 1 because argv[0] is the program's name; with argc 0 or 1 the loop does not run
    // and the answer is false.
    for (int i = 1; i < argc; i++)
    {
        if (IsHelpRequest(argv[i]))
        {
            PrintHelp(argv[0]);
            // The first match decides: "--version --help" prints only the version.
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0)
        {
            PrintVersion();
            return true;
        }
    }
    return false;
}
