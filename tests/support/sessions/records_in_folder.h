#pragma once

#include <string>

class CStats;

// The player records a program run left in its folder, read as the next
// start reads them ("Stats.dat" there).
void ReadRecordsInFolder(const std::string& folder, CStats& records);
