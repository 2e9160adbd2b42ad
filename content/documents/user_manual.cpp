#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"

// "readme.htm" in the program folder, the document the options menu's "User
// Manual" opens: the fragments of content/manual joined in name order, so
// a part of the manual is one more fragment file and no code.
namespace {

void MakeUserManual(CContentTree& tree, const char* item)
{
    std::vector<std::filesystem::path> fragments;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(VP_MANUAL_FOLDER))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".htm")
            fragments.push_back(entry.path());
    }
    std::sort(fragments.begin(), fragments.end());
    std::string manual;
    for (const std::filesystem::path& fragment : fragments)
    {
        std::ifstream in(fragment, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "vp_content: cannot read the manual fragment %s\n", fragment.string().c_str());
            std::exit(1);
        }
        manual.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The item's name is below "Data/"; the manual lies one folder up.
    tree.Add("readme.htm", manual, item);
}

} // namespace

static CContentItemRegistration s_UserManual("../readme.htm", MakeUserManual);
