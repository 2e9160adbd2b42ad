/*
 * Treats a byte buffer and its count, two members of the owning object, as one property whose text
 * form is a count line and a braced block of escaped characters. WriteValueLine splits the bytes
 * into lines, and AppendEncoded escapes those that would upset the reading of lines and braces.
 * FromText allocates the buffer from the announced count, and ReadDataLines fills it through
 * DecodeEscaped. The value owns its buffer, which DestroyValue frees before a new one is read.
 */
#include "engine/object/properties/scalars/binary_blob_property.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/strings/decimal_number.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/text_lines.h"

namespace
{
// Source bytes per data line.
const uint32_t BYTES_PER_LINE = 81;
const char ESCAPE = '!';
// Control bytes and the blank are written as '!' and the byte plus this,
// giving the characters '&' to 'F'.
const uint8_t CONTROL_SHIFT = 38;

// Escapes the bytes that would break reading back: the braces, '!' itself, 0xFF, and everything up
// to the blank. A line feed (10) becomes '!' and '0' (10 + 38 = 48), while 'A' goes out as it is.
void AppendEncoded(CString& line, uint8_t byte)
{
    char pair[2] = {ESCAPE, 0};
    switch (byte)
    {
    case '!':
        pair[1] = '"';
        break;
    case '{':
        pair[1] = '$';
        break;
    case '}':
        pair[1] = '%';
        break;
    case 0xFF:
        pair[1] = '#';
        break;
    default:
        if (byte > 0x20)
        {
            line += static_cast<char>(byte);
            return;
        }
        pair[1] = static_cast<char>(byte + CONTROL_SHIFT);
        break;
    }
    line.Append(pair, 2);
}

uint8_t DecodeEscaped(char code)
{
    switch (code)
    {
    case '"':
        return '!';
    case '#':
        return 0xFF;
    case '$':
        return '{';
    case '%':
        return '}';
    default:
        // Undoes CONTROL_SHIFT: 'F' is 70, and 70 - 38 = 32 gives the blank.
        return static_cast<uint8_t>(code - CONTROL_SHIFT);
    }
}
}

BinaryBlobProperty::BinaryBlobProperty(const char* fullName, CPropertyMember<uint8_t*> data,
                                       CPropertyMember<uint32_t> count, int32_t editorMode)
    : Property(fullName, nullptr, data.offset, data.size, editorMode)
    , m_CountOffset(count.offset)
{
}

uint32_t& BinaryBlobProperty::CountField(void* object) const
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(object) + m_CountOffset);
}

Property* BinaryBlobProperty::Clone() const
{
    return new BinaryBlobProperty(*this);
}

bool BinaryBlobProperty::HasSingleLineValue() const
{
    return false;
}

// Copies nothing, so this never leaves two objects holding one buffer that each would free.
void BinaryBlobProperty::CopyValue(void*, const void*, const Property*) const
{
}

void BinaryBlobProperty::ConstructValue(void* object) const
{
    DataField(object) = nullptr;
    CountField(object) = 0;
}

void BinaryBlobProperty::DestroyValue(void* object) const
{
    // The buffer comes from calloc, so free releases it, and freeing null does nothing.
    // ConstructValue then resets pointer and count together, which lets this run again on an empty
    // value.
    std::free(DataField(object));
    ConstructValue(object);
}

void BinaryBlobProperty::SetDefault(void* object) const
{
    DestroyValue(object);
}

bool BinaryBlobProperty::IsDefault(const void* object) const
{
    return CountField(const_cast<void*>(object)) == 0;
}

void BinaryBlobProperty::ToText(const void*, CString&) const
{
}

void BinaryBlobProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    void* owner = const_cast<void*>(object);
    const uint32_t count = CountField(owner);
    const uint8_t* bytes = DataField(owner);
    CString line;
    line.Format("%u bytes of binary in ASCII esc", count);
    stream.WriteLine(line);
    if (count == 0)
        return;

    stream.WriteLine("{");
    stream.Indent();
    for (uint32_t start = 0; start < count; start += BYTES_PER_LINE)
    {
        line.Empty();
        // The last line takes what remains: 200 bytes give lines of 81, 81 and 38.
        const uint32_t end = count - start < BYTES_PER_LINE ? count : start + BYTES_PER_LINE;
        for (uint32_t i = start; i < end; i++)
            AppendEncoded(line, bytes[i]);
        stream.WriteLine(line);
    }
    stream.Unindent();
    stream.WriteLine("}");
}

// Bytes the block does not hold stay zero.
void BinaryBlobProperty::ReadDataLines(uint8_t* bytes, uint32_t count, CObjectStream& stream) const
{
    uint32_t stored = 0;
    CString line;
    while (stored < count && stream.ReadLine(line))
    {
        const char* text = line.GetText();
        // Skipping the indent loses no data, since blanks and tabs of the value are written
        // escaped.
        while (*text == ' ' || *text == '\t')
            text++;
        // A bare '}' closes the block, because a brace in the data is written as '!' and '%'. Its
        // line is already consumed here, so the loop at the end must not run.
        if (*text == '}')
            return;
        for (; *text != '\0' && stored < count; text++)
        {
            if (*text != ESCAPE)
            {
                bytes[stored++] = static_cast<uint8_t>(*text);
                continue;
            }
            // A '!' that ends its line escapes nothing.
            if (text[1] == '\0')
                break;
            bytes[stored++] = DecodeEscaped(*++text);
        }
    }
    // The rest of the block, normally just its closing line.
    while (stream.ReadLine(line))
    {
        if (SkipLineIndent(line.GetText())[0] == '}')
            break;
    }
}

void BinaryBlobProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    // The old buffer goes first, so a zero count or a missing stream leaves the value empty.
    DestroyValue(object);
    const int32_t count = ParseDecimalInt(text);
    if (count == 0 || stream == nullptr)
        return;
    // Every byte takes at least one character of the file.
    if (count < 0 || static_cast<uint32_t>(count) > stream->GetBytesLeft())
        ReportBrokenPropertyData(*this, "announces a byte count that the file cannot hold");

    uint8_t* bytes = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(count), 1));
    DataField(object) = bytes;
    CountField(object) = static_cast<uint32_t>(count);
    // Without a block the value stays at count zero bytes, and the line just looked at remains for
    // the owner.
    if (!NextLineOpensBlock(*stream))
        return;
    CString line;
    stream->ReadNonBlankLine(line);
    ReadDataLines(bytes, static_cast<uint32_t>(count), *stream);
}

void BinaryBlobProperty::WriteBinary(const void*, CObjectStream&) const
{
}

bool BinaryBlobProperty::ReadBinary(void*, CObjectStream&) const
{
    // WriteBinary writes nothing, so an attempt to read a binary value counts as bad data.
    return false;
}
