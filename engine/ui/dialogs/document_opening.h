#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

class CJWindow;

// How a document or an address is handed to the desktop: its usual
// program (OpenDocument), or what a test puts in its place. True when an
// opener took it.
using DocumentOpener = bool (*)(CSystemBytes path);

// Only web addresses ("http://..." and "https://...", any letter case, no
// blanks or control characters) are opened from settings: a settings file
// is data anyone may have handed the person, and the desktop would open
// whatever it names (a local file, a mail with an attachment, a program).
bool IsWebAddress(const char* address);

// Opens the address a setting holds. Anything but a web address is refused
// with a message over the window naming the setting; when no opener is
// installed or it fails, a message says so.
void OpenAddressFromSetting(CJWindow* over, const char* settingName, const CString& address, DocumentOpener opener);

// Opens a document file; when no opener is installed or it fails, a
// message over the window names the document as its person reads it.
void OpenDocumentOrSay(CJWindow* over, CFileNameView path, DocumentOpener opener);
