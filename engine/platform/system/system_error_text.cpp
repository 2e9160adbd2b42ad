#include "engine/platform/system/system_error_text.h"

#include <string.h>

// strerror's text may be overwritten by a call on another thread of the
// process; the reentrant form (glibc's) answers the text, in the buffer or
// a constant of its own.
std::string SystemErrorText(int error)
{
    if (error == kNotRegularFileError)
        return "it is not a regular file";
    char buffer[256];
    return std::string(strerror_r(error, buffer, sizeof(buffer)));
}
