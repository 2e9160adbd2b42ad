#pragma once

#include <cstdint>
#include <string>

// What the clients of an X server draw into its windows over a time, as
// the server reports it (its DAMAGE extension, one rectangle for each
// drawing request): the pixels a program sends it, where a screen dump
// only shows the result.
struct DrawnAreas
{
    // Rectangles reported, and their pixels.
    int64_t requests = 0;
    int64_t pixels = 0;
    int64_t largest = 0;
    // False when the server or its extension could not be reached.
    bool watched = false;
};

// Watches every window shown on the display (and the windows inside them)
// for the seconds given.
DrawnAreas WatchDrawnAreas(const std::string& display, double seconds);
