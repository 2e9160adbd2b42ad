#pragma once

class CLintReport;

// Every picture the credits roll names ("FRAME:" lines of "Credits.txt")
// is a frame of "Frames": a missing one would show its name instead.
void LintCreditsPictures(CLintReport& report);
