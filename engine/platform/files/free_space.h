#pragma once

#include <cstdint>
#include <string>

// The bytes an unprivileged writer may still put on the file system that
// holds the system path (or, while the path does not exist yet, its
// nearest existing folder); UINT64_MAX when the system cannot say.
uint64_t GetFreeBytesAt(const std::string& systemPath);
