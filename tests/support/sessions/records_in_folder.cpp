#include "tests/support/sessions/records_in_folder.h"

#include <filesystem>

#include "game/records/stats.h"

void ReadRecordsInFolder(const std::string& folder, CStats& records)
{
    // The records are read from the working folder, as the program reads
    // them from its own.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    records.Reload();
    std::filesystem::current_path(previous);
}
