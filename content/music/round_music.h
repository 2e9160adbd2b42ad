#pragma once

#include <string>

// The "Music Tracks" lines of a background's object text: the songs of the
// mixer's full, medium and ambient levels, by their names in "Music/".
std::string MusicTracksText(const std::string& full, const std::string& medium, const std::string& ambient);

// The round pieces, each composed in three mixes named "<piece> Full
// Mix.ogg", "<piece> Medium Mix.ogg" and "<piece> Ambient.ogg".
inline constexpr const char* kArenaPiece = "Arena";
inline constexpr const char* kNightPiece = "Night";
inline constexpr const char* kShallowsPiece = "Shallows";

// The "Music Tracks" lines naming the three mixes of a round piece.
std::string RoundMusicTracksText(const char* piece);
