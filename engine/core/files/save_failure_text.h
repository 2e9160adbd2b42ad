#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/save_result.h"

class CLocalizedString;

// What a person is told when a save of their work failed: the caller's
// text, whose two "%s" are the file's name and the system's reason for the
// failed save ("No space left on device"), or, when the system gave none,
// that the file could not be written. Where a folder on the file's way
// could not be made, the reason names that folder and the system's reason
// for it ("the folder "/home/ann/.config" could not be made (Permission
// denied)").
CString DescribeSaveFailure(const CLocalizedString& text, CFileNameView fileName, const SaveResult& failed);
