// "Game Files.txt" lies in the data folder, which the person may write to
// where the game folder is theirs. Whatever it holds, reading it neither
// crashes nor reads past its bytes, every name it lists is the game's in
// any letter case, and a name no line can hold (one with a line end in it)
// is never taken for the game's.
//
// The input: the list's bytes as they stand.

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/settings/paths.h"
#include "engine/object/libraries/game_file_list.h"
#include "fuzz/support/fuzz_input.h"

namespace {

// The list is read once for each data folder: each input gets a folder
// other than the one before.
uint32_t s_Input = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = (s_Input++ % 2 == 0 ? "even/" : "odd/") + std::string("Data/");
    WriteFuzzFile(folder + kGameFileListName, data, size);
    SetDataFolder((GetFuzzFolder() + folder).c_str());
    FuzzCheck(IsKnownNotToBeGameFile("Resources/a\nb.Background"), "a name no line holds is taken for the game's");

    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line.resize(std::strlen(line.c_str()));
        if (line.empty() || line[0] == '#')
            continue;
        FuzzCheck(!IsKnownNotToBeGameFile(line.c_str()), "a listed name is not taken for the game's");
        std::string upper = line;
        for (char& character : upper)
        {
            if (character >= 'a' && character <= 'z')
                character = static_cast<char>(character - 'a' + 'A');
        }
        FuzzCheck(!IsKnownNotToBeGameFile(upper.c_str()), "a listed name in capitals is not taken for the game's");
    }
    return 0;
}
