#pragma once

#include <string>

// The system's own words for an error number ("Permission denied", "No
// space left on device"), as a person is told them; safe on any thread.
std::string SystemErrorText(int error);
