#pragma once

#include "engine/core/strings/ref_string.h"

// Archives that mounting found unreadable and left out, so that the rest of
// the data still starts the game. Each is told once on standard error when
// it is skipped; a report of missing data names them all, since what is
// missing may have been in one of them.
void NoteSkippedArchive(const char* archivePath, const char* fault);
// "" when none was skipped; else a paragraph naming each archive and why.
CString DescribeSkippedArchives();
// Forgets them: the archives are mounted afresh.
void ForgetSkippedArchives();
