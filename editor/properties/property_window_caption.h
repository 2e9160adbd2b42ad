#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

// "name : class" for the inspected object's window, the name as its person
// spelt it. The name is the file name without its extension (from its last
// "."); a sequence's "Properties.txt" gives the name of its folder without
// a leading "-". An object without a file is captioned with its class name
// alone.
CString MakePropertyWindowCaption(CFileNameView fileName, const char* className);
