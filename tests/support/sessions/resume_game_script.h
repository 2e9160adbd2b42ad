#pragma once

#include <string>

// Script lines (the autopilot's) that take up the player's suspended game
// from the main menu: "Play Game", the player's button, "Resume Game"
// answered with Enter. They end once the game plays.
inline std::string ResumeGameScript(const std::string& player)
{
    return "click-window \"Play Game\"\n"
           "wait-until window \"Select Player\" 120\n"
           "wait 5\n"
           "click-window \"" +
           player +
           "\"\n"
           "wait-until window \"Resume Game\" 120\n"
           "wait 5\n"
           "key Enter\n"
           "wait-until state 0 120\n";
}
