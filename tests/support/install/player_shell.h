#pragma once

#include <string>

class ScopedTempFolder;

// The shell of the install tests: lines run with their output kept, and an
// installed game started as its player would start it. The player is the
// account nobody logs in as (uid 65534) when the suite runs as root, the
// suite's own user otherwise; it has a home, XDG folders and a runtime
// folder of its own in the temporary folder, and starts the program from a
// folder it may not write, "/", with nothing of the suite's environment
// but the sanitizers' options.
class CPlayerShell
{
public:
    // Makes the player's folders below the temporary folder, which it opens
    // to everyone so that the player reaches them.
    explicit CPlayerShell(const ScopedTempFolder& temp);

    // Runs a line in the shell; answers its exit code, -1 when it did not
    // exit. Its output and errors are Output() until the next line.
    int Run(const std::string& line);
    const std::string& Output() const { return m_Output; }

    // Starts the program as the player, headless, silent, on the fake
    // clock, driven by the autopilot script when one is given; a program
    // without a slash is looked up in the player's PATH, which holds
    // /usr/games as a Debian user's does.
    int RunAsPlayer(const std::string& program, const std::string& arguments, const std::string& script = "");

    std::string DataFolder() const { return m_Folder + "data/Vantrell Pellucine/"; }
    std::string ConfigFolder() const { return m_Folder + "config/Vantrell Pellucine/"; }
    std::string CacheFolder() const { return m_Folder + "cache/Vantrell Pellucine/"; }

private:
    const ScopedTempFolder& m_Temp;
    std::string m_Folder;
    std::string m_Output;
};
