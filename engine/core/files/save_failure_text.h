#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/save_result.h"

class CLocalizedString;

// What a person is told when a save of their work failed: the caller's
// text, whose two "%s" are the file's name and the system's reason for the
// failed save ("No space left on device"), or, when the system gave none,
// that the file could not be written.
CString DescribeSaveFailure(const CLocalizedString& text, CFileNameView fileName, const SaveResult& failed);
