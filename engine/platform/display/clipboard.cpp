/*
 * Serves the two text names from SDL's clipboard, converting to and from UTF-8, and keeps a block
 * under any other name in a process-wide store. A private set empties the system text and
 * remembers what then reads back; a private get compares that with the present text and drops the
 * store once they differ. Text is read from the system afresh on each get, with no copy kept here.
 */
#include "engine/platform/display/clipboard.h"

#include <SDL.h>

#include <map>
#include <string>

#include "engine/platform/files/text_encoding.h"

namespace {

enum class Format
{
    Text,
    UnicodeText,
    Private
};

struct PrivateStore
{
    std::map<std::string, std::vector<uint8_t>> blocks; // by lower-case name
    // The system text when the blocks were set: another program's copy
    // changes it, and then the blocks are no longer the clipboard.
    std::string systemTextThen;
};

uint32_t s_ChangeCount = 0;

PrivateStore& GetPrivateStore()
{
    static PrivateStore* s_Store = new PrivateStore; // lives past static destructors
    return *s_Store;
}

std::string Lower(const char* text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

Format FormatOf(const std::string& lower)
{
    if (lower == "text")
        return Format::Text;
    if (lower == "unicodetext")
        return Format::UnicodeText;
    return Format::Private;
}

bool HasSystemClipboard()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string ReadSystemText()
{
    if (!HasSystemClipboard())
        return std::string();
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL's string belongs to the caller and must go back through SDL_free, so it is copied first.
    SDL_free(text);
    return copy;
}

bool WriteSystemText(const std::string& utf8)
{
    return HasSystemClipboard() && SDL_SetClipboardText(utf8.c_str()) == 0;
}

// Text up to its terminator or the block's end, whichever comes first.
std::string Utf8FromLatin1Block(const uint8_t* bytes, size_t size)
{
    size_t length = 0;
    while (length < size && bytes[length] != 0)
        length++;
    return Latin1ToUtf8(std::string(reinterpret_cast<const char*>(bytes), length));
}

std::string Utf8FromUtf16Block(const uint8_t* bytes, size_t size)
{
    std::string utf8;
    // An odd last byte is ignored, as a unit needs both its bytes inside the block.
    for (size_t i = 0; i + 1 < size; i += 2)
    {
        uint32_t unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < size)
        {
            const uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                // Steps over the low half; the loop's own step covers the high one.
                i += 2;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000)
            unit = 0xFFFD; // a lone surrogate
        AppendUtf8(utf8, unit);
    }
    return utf8;
}

std::vector<uint8_t> Utf16BlockFromUtf8(const std::string& utf8)
{
    std::vector<uint8_t> block;
    const auto put = [&block](uint32_t unit) {
        block.push_back(static_cast<uint8_t>(unit & 0xFF));
        block.push_back(static_cast<uint8_t>(unit >> 8));
    };
    for (size_t i = 0; i < utf8.size();)
    {
        const uint8_t lead = static_cast<uint8_t>(utf8[i]);
        // The lead byte tells how many bytes follow, and the shifted mask below keeps its payload
        // bits. For C3 A9 that is one extra byte, 0x03 from the lead, then 0xC0 | 0x29 = 0xE9.
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        i++;
        for (; extra > 0 && i < utf8.size(); extra--, i++)
            point = (point << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
        if (point >= 0x10000)
        {
            // Points past 16 bits need two units: 0x1F600 leaves 0xF600, whose upper bits give
            // D83D and lower ten DE00.
            point -= 0x10000;
            put(0xD800 + (point >> 10));
            put(0xDC00 + (point & 0x3FF));
        }
        else
            put(point);
    }
    put(0);
    return block;
}

} // namespace

bool SetClipboardBlock(const char* format, const uint8_t* bytes, size_t size)
{
    // Counted before the text is written, so a set the system refuses moves the count too.
    NoteClipboardChanged();
    PrivateStore& store = GetPrivateStore();
    // Clearing at each set means the store holds at most one block.
    store.blocks.clear();
    const std::string name = Lower(format);
    switch (FormatOf(name))
    {
    case Format::Text:
        return WriteSystemText(Utf8FromLatin1Block(bytes, size));
    case Format::UnicodeText:
        return WriteSystemText(Utf8FromUtf16Block(bytes, size));
    case Format::Private:
        break;
    }
    WriteSystemText(std::string());
    // Read back rather than assumed empty, so the later comparison holds even when the write above
    // had no effect.
    store.systemTextThen = ReadSystemText();
    store.blocks[name].assign(bytes, bytes + size);
    return true;
}

bool GetClipboardBlock(const char* format, std::vector<uint8_t>& bytes)
{
    const std::string name = Lower(format);
    const Format kind = FormatOf(name);
    if (kind == Format::Private)
    {
        PrivateStore& store = GetPrivateStore();
        const auto found = store.blocks.find(name);
        if (found == store.blocks.end())
            return false;
        if (ReadSystemText() != store.systemTextThen)
        {
            store.blocks.clear();
            return false;
        }
        bytes = found->second;
        return true;
    }
    const std::string utf8 = ReadSystemText();
    // Empty text and a video system that is not running look the same here: nothing is held.
    if (utf8.empty())
        return false;
    if (kind == Format::UnicodeText)
    {
        bytes = Utf16BlockFromUtf8(utf8);
        return true;
    }
    const std::string latin1 = Utf8ToLatin1(utf8);
    bytes.assign(latin1.begin(), latin1.end());
    // The assign copies the characters alone, so the terminator is added here.
    bytes.push_back(0);
    return true;
}

uint32_t GetClipboardChangeCount()
{
    return s_ChangeCount;
}

void NoteClipboardChanged()
{
    s_ChangeCount++;
}
