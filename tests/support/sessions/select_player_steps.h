#pragma once

#include <string>
#include <vector>

// Player records of two players, "Dee" and "Zed", and the guest, as their
// file holds them.
inline constexpr const char* kRecordsOfDeeAndZed =
    "CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=3\r\n"
    "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Dee\r\n\t\t}\r\n"
    "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Zed\r\n\t\t}\r\n"
    "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Anonymous Guest\r\n\t\t}\r\n"
    "\t}\r\n\tCurrent Player=2\r\n}\r\n";

// A script of the autopilot's: from the start, "Select Player" lists the
// players given and none of the others, then the game ends.
inline std::string SelectPlayerListsScript(const std::vector<std::string>& listed,
                                           const std::vector<std::string>& notListed)
{
    std::string script = "wait-until state 1 600\nwait 30\nclick-window \"Play Game\"\n"
                         "wait-until window \"Select Player\" 120\nwait 5\n";
    for (const std::string& name : listed)
        script += "expect window \"" + name + "\"\n";
    for (const std::string& name : notListed)
        script += "expect no-window-named \"" + name + "\"\n";
    return script + "quit\n";
}
