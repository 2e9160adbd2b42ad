/*
 * Puts a lasting mark on the stream when a binary read asks for more than is left. The read itself
 * still goes ahead, so a caller can load a whole object and ask HasReadCameShort once at the end.
 * Opening a file or memory clears both marks; the text helpers look around without setting either.
 */
#include "engine/object/object_stream.h"

#include <cstring>

#include "engine/core/files/memory_stream.h"

CObjectStream::CObjectStream()
    : m_ReadCameShort(false)
    , m_TextCutShort(false)
{
}

bool CObjectStream::Open(const char* name, uint32_t flags, ReadBound bound)
{
    m_ReadCameShort = false;
    m_TextCutShort = false;
    return CFile::Open(name, flags, bound);
}

bool CObjectStream::OpenOnMemory(CMemoryStream* stream, uint32_t flags)
{
    m_ReadCameShort = false;
    m_TextCutShort = false;
    return Attach(stream, flags);
}

// The text's last character: in a UTF-16 file its last two bytes.
static bool ReadLastCharacter(CObjectStream& stream, uint32_t& character)
{
    const uint32_t width = stream.IsUtf16() ? 2 : 1;
    const uint32_t size = stream.GetSize();
    if (size < width)
        return false;
    // The old position is put back after the look, so a reader in mid-text goes on where it was.
    const int32_t position = stream.Tell();
    stream.Seek(size - width);
    uint8_t bytes[2] = {};
    // The file's own Read is named here so that this look cannot set the short-read mark.
    const bool read = stream.CFile::Read(bytes, width) == width;
    stream.Seek(position < 0 ? 0 : static_cast<uint32_t>(position));
    // Low byte first: a UTF-16 line end, bytes 0A 00, gives 10, the same as a one-byte line end.
    character = bytes[0] | (static_cast<uint32_t>(bytes[1]) << 8);
    return read;
}

bool CObjectStream::IsLastLineUnended()
{
    uint32_t last = 0;
    const int32_t position = Tell();
    return position >= 0 && static_cast<uint32_t>(position) == GetSize() && ReadLastCharacter(*this, last) &&
           last != '\n' && last != '\r';
}

uint32_t CObjectStream::CountTextLines()
{
    const int32_t position = Tell();
    Seek(0);
    // "a\nb" gives 1 + 1 = 2; "a\nb\n" reaches 3 and drops back to 2 below. An empty text counts
    // as one line.
    uint32_t lines = 1;
    uint8_t chunk[4096];
    for (uint32_t n; (n = CFile::Read(chunk, sizeof(chunk))) != 0;)
    {
        for (uint32_t i = 0; i < n; i++)
            lines += chunk[i] == '\n' ? 1 : 0;
    }
    Seek(position < 0 ? 0 : static_cast<uint32_t>(position));
    // A text that ends with its line end has no line after it.
    uint32_t last = 0;
    return ReadLastCharacter(*this, last) && last == '\n' ? lines - 1 : lines;
}

void CObjectStream::NeedBytes(uint32_t n)
{
    // Must run before the read, while the bytes it will take still count as left.
    if (GetBytesLeft() < n)
        m_ReadCameShort = true;
}

uint32_t CObjectStream::Read(void* bytes, uint32_t n)
{
    const uint32_t count = CFile::Read(bytes, n);
    if (count < n)
        m_ReadCameShort = true;
    return count;
}

CObjectStream& CObjectStream::ReadInt(int32_t& value)
{
    NeedBytes(4);
    CFile::ReadInt(value);
    return *this;
}

CObjectStream& CObjectStream::ReadInt64(int64_t& value)
{
    NeedBytes(8);
    CFile::ReadInt64(value);
    return *this;
}

CObjectStream& CObjectStream::ReadChar(char& value)
{
    NeedBytes(1);
    CFile::ReadChar(value);
    return *this;
}

CObjectStream& CObjectStream::ReadFloat(float& value)
{
    int32_t bits = 0;
    // Uses this class's ReadInt, so a float cut off is marked too.
    ReadInt(bits);
    memcpy(&value, &bits, sizeof value);
    return *this;
}

bool CObjectStream::ReadCountedString(char*& text)
{
    // This check covers only the length; the answer below covers the text after it.
    NeedBytes(4);
    const bool read = CFile::ReadCountedString(text);
    if (!read)
        m_ReadCameShort = true;
    return read;
}

bool CObjectStream::ReadCountedStringInto(char* buffer, uint32_t bufferSize)
{
    NeedBytes(4);
    const bool read = CFile::ReadCountedStringInto(buffer, bufferSize);
    if (!read)
        m_ReadCameShort = true;
    return read;
}

CObjectStream& CObjectStream::WriteFloat(float value)
{
    int32_t bits = 0;
    memcpy(&bits, &value, sizeof bits);
    WriteInt(bits);
    return *this;
}
