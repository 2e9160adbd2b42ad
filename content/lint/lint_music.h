#pragma once

class CLintReport;

// The songs the music mixer plays: the main menu's theme and the three
// songs of every background. Each must be a stereo 44.1 kHz 16-bit track of
// a minute or more, and a background's three songs must share their format
// and length: the mixer cross-fades between them in step, and a song of
// another format is started hard instead of faded in.
void LintMusic(CLintReport& report);

// The songs every background's file names for the mixer's three levels,
// read from the file's text: reading a background puts the music folder's
// first song (in a shuffled order) in place of a level left out or naming
// a song the folder lacks, so the object does not tell what was written.
void LintBackgroundSongNames(CLintReport& report);
