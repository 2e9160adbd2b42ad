#pragma once

#include <string>

// The generated program folder, ending in "/". Generating it is the slowest
// step of many tests (over a minute under the sanitizers), so under ctest
// the test content.generate makes it once for the whole run and
// VP_GENERATED_CONTENT names it; a test program run on its own makes it once
// with the generator program. Tests never change it: they copy it first.
const std::string& GeneratedContentFolder();

// Fills the folder (made if missing) with a copy of the generated program
// folder, byte for byte what the generator writes into an empty folder.
void CopyGeneratedContent(const std::string& folder);
