// Settings files are edited by hand. Whatever one holds, every accessor
// answers a value or its default, and a key just written reads back. Now and
// then the input heads a file too large to be settings: that one is kept
// aside byte for byte, and the settings start afresh.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/strings/ref_string.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/files/profile_file.h"
#include "fuzz/support/fuzz_input.h"

namespace {

struct SettingQuery
{
    const char* section;
    const char* key;
};

// Names the seeds use, so that mutations start from keys that are found.
const SettingQuery kQueries[] = {
    {"Options", "Screen Width"}, {"  Options", "Music Volume"}, {"options", "Title"},
    {"Options", "Mixed"},        {"Editor", "Grid"},            {"Channel", "Brightness"},
    {"Channel", "Additional Advertisement 1"}, {"Channel", "Name Of Advertisement To Skip 3"},
};

void ReadEveryKind(const char* file, const SettingQuery& query)
{
    ReadSettingInt(file, query.section, query.key, 7);
    ReadSettingBool(file, query.section, query.key, true);
    ReadSettingFloat(file, query.section, query.key, 0.5f);

    // A default with byte-1 markers asks for a marked result, cut to fit.
    char buffer[12] = "\001d\001e";
    ReadSettingString(file, query.section, query.key, buffer, sizeof(buffer));

    // A 16-bit default travels through the file as a "UNICODE-HEX<" escape,
    // and a stored escape is decoded on the way back.
    CSettingsFile store(file, query.section);
    CString text(u"\u0141\u00f3d\u017a");
    store.ReadString(query.key, text);
}

void IgnoreNotice(const std::string&, const std::vector<std::string>&)
{
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void CheckTheFileIsKeptAside(const uint8_t* data, size_t size)
{
    SetProfileNoticeSink(IgnoreNotice);
    std::string huge(reinterpret_cast<const char*>(data), size);
    huge.resize(kLargestProfileFileSize + 1);
    const std::string path = WriteFuzzFile("Fuzz.INI", reinterpret_cast<const uint8_t*>(huge.data()), huge.size());
    FuzzCheck(ReadSettingInt(path.c_str(), "Options", "Screen Width", 7) == 7, "a file kept aside still reads");
    FuzzCheck(ReadWholeFile(path + ".bad-0") == huge, "a file kept aside lost bytes");
    WriteSettingInt(path.c_str(), "Options", "Screen Width", 800);
    FuzzCheck(ReadSettingInt(path.c_str(), "Options", "Screen Width", 0) == 800, "the fresh settings do not stick");
    std::remove((path + ".bad-0").c_str());
    std::remove(path.c_str());
    ReadSettingInt(path.c_str(), "Options", "Screen Width", 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = WriteFuzzFile("Fuzz.INI", data, size);
    const char* file = path.c_str();
    for (const SettingQuery& query : kQueries)
        ReadEveryKind(file, query);

    WriteSettingInt(file, "Options", "Screen Width", 800);
    FuzzCheck(ReadSettingInt(file, "Options", "Screen Width", 0) == 800, "a written setting does not read back");

    // A missing file also drops what the settings reader remembers of it,
    // so every input is read afresh.
    std::remove(file);
    ReadSettingInt(file, "Options", "Screen Width", 0);

    if (size > 0 && data[0] == 0xFF)
        CheckTheFileIsKeptAside(data, size);
    return 0;
}
