#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"

// The names of the player's folders in the shell's folder: the home, and
// each XDG folder, or none (empty) for a variable left unset, whose folder
// is then its default below the home.
struct PlayerFolderNames
{
    std::string home = "home";
    std::string config = "config";
    std::string data = "data";
    std::string cache = "cache";
};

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
    explicit CPlayerShell(const PlayerFolderNames& names = PlayerFolderNames());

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
    // The same on the X server's display, driven by the script while the
    // test works the server's pointer and keys; answers the process (-1
    // when it did not start). WaitForPlayer calls meanwhile every 50 ms
    // until it ends, then answers its exit code (-1 when it did not exit),
    // its output and errors Output().
    pid_t StartAsPlayerOnX(const std::string& program, const std::string& display, const std::string& script);
    int WaitForPlayer(pid_t started, const std::function<void()>& meanwhile);

    std::string DataFolder() const { return XdgFolder(m_Names.data, ".local/share/"); }
    std::string ConfigFolder() const { return XdgFolder(m_Names.config, ".config/"); }
    std::string CacheFolder() const { return XdgFolder(m_Names.cache, ".cache/"); }
    std::string HomeFolder() const { return Folder() + m_Names.home + "/"; }

private:
    // The game's folder in an XDG folder, the named one or the default.
    std::string XdgFolder(const std::string& name, const char* homeDefault) const;
    // The shell line that starts the program as the player with the video
    // driver's settings ("SDL_VIDEODRIVER=... ").
    std::string PlayerLine(const std::string& program, const std::string& arguments, const std::string& script,
                           const std::string& video);

    PlayerFolderNames m_Names;
    ScopedTempFolder m_Temp{"/tmp"};
    std::string m_Output;
};
