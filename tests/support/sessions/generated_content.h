#pragma once

#include <string>

// The generated program folder, ending in "/". Generating it is the slowest
// step of many tests (over a minute under the sanitizers), so under ctest
// the test content.generate makes it once for the whole run and
// VP_GENERATED_CONTENT names it; a test program run on its own makes it once
// with the generator program. Tests never change it: they copy it first.
const std::string& GeneratedContentFolder();

// What a copy holds of the pictures converted from the generated ones.
// Under ctest the test content.convert converts them all with this build
// once for the run; a copy that keeps them (and every file's and folder's
// time: a file's is how a cache is known to be its source's) starts
// without converting what it did not change, a fifth of a game session's
// time. A copy that drops them is what a new installation holds.
enum class Conversions
{
    Dropped,
    Kept,
};

// Fills the folder (made if missing) with a copy of the generated program
// folder, byte for byte what the generator writes into an empty folder.
void CopyGeneratedContent(const std::string& folder, Conversions conversions = Conversions::Dropped);

// Copies the folder "from" into "to" (made if missing) but for its entry
// "leftOut" (none when empty), each file and folder with the time it had: a program folder as
// a person's machine keeps it from one start to the next, on which every
// picture converted at the first start is found fresh at the next.
void CopyFolderKeepingTimes(const std::string& from, const std::string& to, const std::string& leftOut);
