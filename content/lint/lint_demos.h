#pragma once

class CLintReport;

// Plays every demo clip of the clip list through the recorder into a
// screen-sized frame, as a commercial plays it: a clip must play to its
// last byte, each name it sends resolving, without a record the recorder
// refuses. A refused clip ends a commercial early, showing nothing.
void LintDemoClips(CLintReport& report);
