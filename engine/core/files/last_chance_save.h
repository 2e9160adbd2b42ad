#pragma once

#include <functional>

#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/save_result.h"

// A save at the program's end (the records, settings kept while their file
// refused them, the editor's round) is the work's last chance: where it
// fails, the person is told what is lost and asked, before it is, whether
// to try again (space freed, the folder made writable), as often as they
// like. lossText says, from the failed save's answer, what is lost. Where
// nobody can answer (no display, the system asked the program to end) the
// text goes to the error output and the save is tried once. Answers the
// last save's answer.
SaveResult SaveAsTheLastChance(const CString& caption, const std::function<SaveResult()>& save,
                               const std::function<CString(const SaveResult&)>& lossText);
