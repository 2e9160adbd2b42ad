#pragma once

#include <initializer_list>
#include <string>

// The box that tells of the person's own files the game read with a
// stand-in or did without: it shows in front, holding each part of a notice given
// (without double quotes), and Enter closes it.
inline std::string FileNoticeBoxSteps(std::initializer_list<std::string> holding)
{
    std::string steps = "wait-until window \"About Your Files\" 300\nwait 2\nexpect front-window \"About Your Files\"\n";
    for (const std::string& part : holding)
        steps += "expect text \"" + part + "\"\n";
    return steps + "key Enter\nwait 5\n";
}
