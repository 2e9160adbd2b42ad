#pragma once

#include "engine/core/strings/ref_string.h"

// "name : class" for the inspected object's window. The name is the file
// name without its extension (from its last "."); a sequence's
// "Properties.txt" gives the name of its folder without a leading "-". An
// object without a file is captioned with its class name alone.
CString MakePropertyWindowCaption(const CString& fileName, const char* className);
