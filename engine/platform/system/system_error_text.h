#pragma once

#include <string>

// The error a file answers when something other than a file stands in its
// place: a named pipe, a device, a socket (or a link to one). The system
// has no number for it, so it is the program's own, far above the
// system's (which end below 200): no reader may open such a thing, since
// a pipe blocks the open until another program writes to it and a device
// never ends, and no save may replace it, since it is no file of the
// game's.
inline constexpr int kNotRegularFileError = 100000;

// The system's own words for an error number ("Permission denied", "No
// space left on device"), as a person is told them; safe on any thread.
// The program's own error above reads "it is not a regular file".
std::string SystemErrorText(int error);
