#pragma once

#include <string>

#include "tests/support/files/scoped_temp_folder.h"

// The shell of the install tests: lines run with their output kept, and an
// installed game started as its player would start it. The player is the
// account nobody logs in as (uid 65534) when the suite runs as root, the
// suite's own user otherwise; it has a home, XDG folders and a runtime
// folder of its own, and starts the program from a folder it may not
// write, "/", with nothing of the suite's environment but the sanitizers'
// options.
//
// The shell's folder (Folder(), removed with the shell) holds the player's
// folders and whatever else the player must reach, an install's prefix
// above all. It is made in the system's shared temporary folder, "/tmp",
// which every user may enter, and not in the suite's temporary folder
// (TMPDIR), which may lie in a build tree inside a folder no other user
// may enter (a clone in root's home).
class CPlayerShell
{
public:
    // Makes the player's folders, open to everyone so that the player
    // reaches them.
    CPlayerShell();

    // Ends in "/".
    const std::string& Folder() const { return m_Temp.Path(); }

    // Runs a line in the shell; answers its exit code, -1 when it did not
    // exit. Its output and errors are Output() until the next line.
    int Run(const std::string& line);
    const std::string& Output() const { return m_Output; }

    // Starts the program as the player, headless, silent, on the fake
    // clock, driven by the autopilot script when one is given; a program
    // without a slash is looked up in the player's PATH, which holds
    // /usr/games as a Debian user's does.
    int RunAsPlayer(const std::string& program, const std::string& arguments, const std::string& script = "");

    std::string DataFolder() const { return Folder() + "data/Vantrell Pellucine/"; }
    std::string ConfigFolder() const { return Folder() + "config/Vantrell Pellucine/"; }
    std::string CacheFolder() const { return Folder() + "cache/Vantrell Pellucine/"; }

private:
    ScopedTempFolder m_Temp{"/tmp"};
    std::string m_Output;
};
