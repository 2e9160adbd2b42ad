/*
 * Moves text and raw blocks between the program and the platform clipboard. The free functions
 * wrap the platform calls, and a read comes back as a heap array the caller must delete.
 * CClipboard sits on top and sends its reads through Fetch, which owns the one block held at a
 * time.
 */
#include "engine/app/clipboard.h"

#include <cstring>
#include <vector>

#include "engine/platform/display/clipboard.h"

void SetClipboardData(const char* format, const void* bytes, uint32_t size)
{
    SetClipboardBlock(format, static_cast<const uint8_t*>(bytes), size);
}

uint8_t* GetClipboardData(const char* format, uint32_t* size)
{
    std::vector<uint8_t> block;
    if (!GetClipboardBlock(format, block))
        return nullptr;
    // The extra byte is left unset and is not counted in the size, so readers must go by the size
    // and can't rely on a terminator there.
    uint8_t* copy = new uint8_t[block.size() + 1];
    // An empty block has no storage to copy from.
    if (!block.empty())
        std::memcpy(copy, block.data(), block.size());
    if (size)
        *size = static_cast<uint32_t>(block.size());
    return copy;
}

CClipboard::~CClipboard()
{
    delete[] m_pLastBlock;
}

void CClipboard::SetText(const CString& text)
{
    if (text.IsWide())
        SetClipboardData("UnicodeText", text.GetWideText(), text.GetByteLength() + 2);
    else
        SetClipboardData("Text", text.GetText(), text.GetByteLength() + 1);
}

void CClipboard::SetData(const char* format, const void* bytes, uint32_t size)
{
    SetClipboardData(format, bytes, size);
}

const uint8_t* CClipboard::Fetch(const char* format, uint32_t* size)
{
    // Freed before the new fetch, so an earlier pointer from GetData is dead even when this one
    // finds nothing; GetText ends it too.
    delete[] m_pLastBlock;
    m_pLastBlock = GetClipboardData(format, size);
    return m_pLastBlock;
}

bool CClipboard::GetText(CString& text)
{
    uint32_t size = 0;
    if (const uint8_t* wide = Fetch("UnicodeText", &size))
    {
        // An odd last byte is dropped: 7 bytes make 3 units.
        std::vector<char16_t> units(size / 2);
        // Low byte first: the bytes 0x41 0x04 make 0x0441.
        for (uint32_t i = 0; i < units.size(); i++)
            units[i] = static_cast<char16_t>(wide[2 * i] | (wide[2 * i + 1] << 8));
        uint32_t count = 0;
        while (count < units.size() && units[count] != 0)
            count++;
        text.Assign(units.data(), count);
        text.NarrowWhereItFits();
        return true;
    }
    const uint8_t* narrow = Fetch("Text", &size);
    if (!narrow)
        return false;
    const char* characters = reinterpret_cast<const char*>(narrow);
    text.Assign(characters, static_cast<uint32_t>(strnlen(characters, size)));
    return true;
}

const uint8_t* CClipboard::GetData(const char* format, uint32_t* size)
{
    return Fetch(format, size);
}

CClipboard& GetClipboard()
{
    static CClipboard s_Clipboard;
    return s_Clipboard;
}
