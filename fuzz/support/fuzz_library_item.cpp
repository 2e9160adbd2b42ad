/*
 * Cuts a fuzz input at its first 0 byte into two strings, and writes such strings as files for a
 * library to load.
 */
#include "fuzz/support/fuzz_library_item.h"

#include <cstring>

std::pair<std::string, std::string> SplitTextAndPicture(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(data, 0, size);
    if (zero == nullptr)
        return {std::string(text, size), std::string()};
    const size_t textSize = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
    // For the bytes 'a', 'b', 0, 'c', 'd' textSize is 2: the picture starts at 3 and holds 5 - 2 -
    // 1 = 2.
    return {std::string(text, textSize), std::string(text + textSize + 1, size - textSize - 1)};
}

void WriteFuzzDataFile(const std::string& dataName, const std::string& bytes)
{
    WriteFuzzFile("Data/" + dataName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
