// Names on disk come from anyone: another program, another system, a copy
// from a stick. The input is a list of names, one a line, each made a
// file's name in a folder of its own (bytes as given, but "/" and the 0
// byte no name can hold, "\" which the engine reads as a separator, and
// "." and ".." which name no file); the folder is listed as the game
// lists a person's Rounds folder, and every name listed must lead back to
// its own file, no two names listed may read alike, and each file is
// listed or passed over for one that reads as it does. Each name is also
// compared, as every New box compares it, with the others.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/files/enumerate_files.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/file_name_twins.h"
#include "engine/core/lists/listed_name_match.h"
#include "engine/platform/files/path_resolution.h"
#include "fuzz/support/fuzz_input.h"

namespace {

constexpr size_t kMostNames = 12;
// What a file system takes of one name, less the extension.
constexpr size_t kLongestName = 240;
const char* const kExtension = ".VantrellZK";

std::vector<std::string> NamesOf(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i <= size && names.size() < kMostNames; i++)
    {
        if (i < size && data[i] != '\n')
        {
            if (data[i] != '/' && data[i] != '\\' && data[i] != 0 && name.size() < kLongestName)
                name += static_cast<char>(data[i]);
            continue;
        }
        if (!name.empty() && name != "." && name != "..")
            names.push_back(name);
        name.clear();
    }
    return names;
}

// Keeps every name it is offered, as a library's listing does.
class CEveryName : public CFileSink
{
public:
    uint32_t GetCount() override { return static_cast<uint32_t>(m_Names.size()); }
    uint32_t Add(const char* name, const FileInformation&) override
    {
        m_Names.push_back(name);
        return GetCount();
    }
    bool Contains(const char*) override { return false; }

    std::vector<std::string> m_Names;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = GetFuzzFolder() + "Rounds/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<std::string> names = NamesOf(data, size);
    std::set<std::string> readings;
    for (const std::string& name : names)
    {
        std::ofstream(folder + name + kExtension, std::ios::binary) << name;
        readings.insert(ComposedReading(name + kExtension));
    }

    CEveryName listed;
    CSearchSpec search;
    search.SetFolderAndExtension(folder.c_str(), kExtension + 1);
    search.SetListsDotFiles(true);
    EnumerateFiles(listed, search, OPEN_NAME_UNCHANGED);

    std::set<std::string> listedReadings;
    for (const std::string& path : listed.m_Names)
    {
        FuzzCheck(ResolveSystemPath(path) == path, "a name listed does not lead back to its own file");
        FuzzCheck(std::filesystem::exists(path), "a name listed names no file");
        FuzzCheck(listedReadings.insert(ComposedReading(path.substr(folder.size()))).second,
                  "two names listed read alike");
    }
    FuzzCheck(listedReadings == readings, "a file is neither listed nor passed over for one that reads as it does");
    for (const std::string& a : names)
    {
        for (const std::string& b : names)
        {
            const bool same = IsSameListedFileName(CFileNameView(a.c_str()), CFileNameView(b.c_str()));
            FuzzCheck(same == IsSameListedFileName(CFileNameView(b.c_str()), CFileNameView(a.c_str())),
                      "a name matches another that does not match it");
            FuzzCheck(same || a != b, "a name does not match itself");
        }
    }
    return 0;
}
