#pragma once

// Script lines (the autopilot's) that make a new player "Ada" from the main
// menu and choose her: "Play Game", "New Player", the name saved, Enter on
// her button. They end once "New Game Options" stands.
constexpr const char* kNewPlayerAdaScript = "wait-until state 1 600\n"
                                            "wait 30\n"
                                            "click-window \"Play Game\"\n"
                                            "wait-until window \"Select Player\" 120\n"
                                            "wait 5\n"
                                            "click-window \"New Player\"\n"
                                            "wait-until window \"Name:\" 120\n"
                                            "type \"Ada\"\n"
                                            "click-window \"Save\"\n"
                                            "wait-until window \"Ada\" 120\n"
                                            "wait 5\n"
                                            "key Enter\n"
                                            "wait-until window \"New Game Options\" 120\n"
                                            "wait 5\n";
