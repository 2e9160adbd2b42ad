#pragma once

// Script lines (the autopilot's) that start a guest's game from the main
// menu: "Play Game", "Anonymous Guest", the first round's button. They end
// once the game plays.
constexpr const char* kGuestGameScript = "click-window \"Play Game\"\n"
                                         "wait-until window \"Select Player\" 60\n"
                                         "wait 5\n"
                                         "click-window \"Anonymous Guest\"\n"
                                         "wait-until window \"New Game Options\" 60\n"
                                         "wait 5\n"
                                         "click-window \"1\"\n"
                                         "wait-until state 0 60\n";
