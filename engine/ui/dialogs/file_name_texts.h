#pragma once

#include "engine/core/localization/localized_string.h"

// The texts every dialog that names a new file shows. They are registered
// once, here, so the translation file lists each of them once, whichever
// dialogs a program links.
const CLocalizedString& ErrorTitleText();
const CLocalizedString& NoFileNameText();
const CLocalizedString& FileExistsText();
// A name the file system cannot hold: a character beyond Latin-1, or too
// long a name or path.
const CLocalizedString& UnusableNameText();
const CLocalizedString& CancelCaptionText();
// Told when a character no file name may hold is typed into a name.
const CLocalizedString& RefusedInNameText();
