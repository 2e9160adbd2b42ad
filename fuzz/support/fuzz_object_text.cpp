/*
 * Writes an object to text, reads that text into a second object and compares what the second one
 * writes with the first text, byte for byte. Apart from that, it scans raw input for declared
 * element counts and adds them up without making any object.
 */
#include "fuzz/support/fuzz_object_text.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/lists/virtual_array.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/object.h"
#include "engine/object/object_files.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/text_lines.h"
#include "fuzz/support/fuzz_input.h"

std::string ObjectTextOf(CObject& object)
{
    uint32_t size = 0;
    uint8_t* bytes = WriteObjectToMemory(&object, size);
    std::string text(reinterpret_cast<const char*>(bytes), size);
    // The string has its own copy by now, and the buffer is the caller's to free.
    std::free(bytes);
    return text;
}

void CheckObjectTextRoundTrip(CObject& object, bool personsFile)
{
    const std::string text = ObjectTextOf(object);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<uint32_t>(text.size());
    std::unique_ptr<CObject> copy;
    const bool read = RunReader([&] {
        copy.reset(personsFile ? CreateObjectFromTextRefusing(bytes, size) : CreateObjectFromText(bytes, size));
    });
    // A fatal report is no accepted end here: the program wrote this text itself.
    FuzzCheck(read && copy != nullptr, "an object's own text does not read");
    FuzzCheck(ObjectTextOf(*copy) == text, "an object's own text reads as another object");
}

uint64_t AcceptedDeclaredElements(const uint8_t* data, size_t size)
{
    uint64_t total = 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // Steps over one character, so "\r\n" leaves an empty line between its halves, which has
        // no '=' and adds nothing.
        start = end + 1;
        const char* key = SkipLineIndent(line.c_str());
        const char* equals = std::strchr(key, '=');
        if (equals == nullptr)
            continue;
        const std::string name(key, static_cast<size_t>(equals - key));
        if (CompareItemNames(name.c_str(), "Item Count") != 0 && CompareItemNames(name.c_str(), "Array Count") != 0)
            continue;
        const int32_t count = ParseDecimalInt(equals + 1);
        // The sign is tested before the cast, which would turn -1 into 4294967295.
        if (count > 0 && static_cast<uint32_t>(count) <= MAX_TEXT_ELEMENT_COUNT)
            total += static_cast<uint64_t>(count);
    }
    return total;
}
