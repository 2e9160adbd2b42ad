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

// Script lines that suspend the game in play from its pause box: Escape,
// "Suspend Game" (Alt+S) and its confirmation, then the box saying so
// closed with Enter.
inline constexpr const char* kSuspendGameSteps = R"(key Esc
wait-until window "Pause" 60
wait 20
key Alt+S
wait-until window "Suspend Game Confirmation" 60
key Alt+S
wait-until window "Game Suspended" 60
wait 10
key Enter
)";
