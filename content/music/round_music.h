#pragma once

#include <string>

// The "Music Tracks" lines of a background's object text: the songs of the
// mixer's full, medium and ambient levels, by their names in "Music/".
std::string MusicTracksText(const std::string& full, const std::string& medium, const std::string& ambient);

// The same lines naming the three mixes of the round music.
std::string RoundMusicTracksText();
