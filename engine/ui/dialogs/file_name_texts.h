#pragma once

#include "engine/core/localization/localized_string.h"

// The texts every dialog that names a new file shows. They are registered
// once, here, so the translation file lists each of them once, whichever
// dialogs a program links.
const CLocalizedString& ErrorTitleText();
const CLocalizedString& NoFileNameText();
// A name taken: a file of that name is there, or the list the new file
// would join lists one that matches it (IsSameListedFileName). Said the same
// way by every box, naming the list.
CString NameTakenRefusal(const CString& listName);
// A name that cannot be used; the fault that says why follows it (see
// UnusableNameRefusal).
const CLocalizedString& UnusableNameText();
// The faults: a name the game's listing of files passes over; a backslash
// the file layer would read as the end of a folder that stands there; too
// long a name or path.
const CLocalizedString& NameListedNowhereText();
const CLocalizedString& BackslashEndsAFolderText();
const CLocalizedString& TooLongNameText();
// UnusableNameText and the fault, so that the person learns which names
// the box takes.
CString UnusableNameRefusal(const CLocalizedString& fault);
const CLocalizedString& CancelCaptionText();
// Told when a character no file name may hold is typed into a name.
const CLocalizedString& RefusedInNameText();
// Told while a name or a location holds blanks at its ends, which the
// name is taken without.
const CLocalizedString& BlankEndsDroppedText();
