#pragma once

class CLintReport;

// The songs the music mixer plays: the main menu's theme and the three
// songs of every background. Each must be a stereo 44.1 kHz 16-bit track of
// a minute or more, and a background's three songs must share their format
// and length: the mixer cross-fades between them in step, and a song of
// another format is started hard instead of faded in.
void LintMusic(CLintReport& report);

// The songs every background's file names for the mixer's three levels,
// read before any background is: reading one replaces a level left out or
// naming a song the folder lacks with the folder's first song, in a
// shuffled order, and writes that back.
void LintBackgroundSongNames(CLintReport& report);
