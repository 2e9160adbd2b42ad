/*
 * Converts objects to text or binary strings and back through memory. The text functions go
 * through the object library's own writers and readers, while the binary pair calls the object's
 * WriteBinary and ReadBinary directly. Both readers into an existing object get their stream from
 * OpenForReading.
 */
#include "tests/support/files/object_forms.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "engine/object/object.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"

namespace
{
void OpenForReading(CObjectStream& stream, const std::string& bytes)
{
    CMemoryStream* memory = new CMemoryStream();
    memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Writing left the position at the end, and the reader has to start at the first byte.
    memory->Seek(0);
    stream.OpenOnMemory(memory, OPEN_READ);
}
}

std::string ObjectText(CObject* object)
{
    uint32_t size = 0;
    uint8_t* bytes = WriteObjectToMemory(object, size);
    std::string text(reinterpret_cast<char*>(bytes), size);
    // The buffer is this function's to release, with free and not delete, once the text holds its
    // copy.
    std::free(bytes);
    return text;
}

std::unique_ptr<CObject> ObjectFromText(const std::string& text)
{
    return std::unique_ptr<CObject>(
        CreateObjectFromText(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size())));
}

bool ReadObjectText(CObject* object, const std::string& text)
{
    CObjectStream stream;
    OpenForReading(stream, text);
    return ReadObjectFromStream(object, stream);
}

std::string ObjectBinary(CObject* object)
{
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(), OPEN_WRITE | OPEN_CREATE);
    object->WriteBinary(stream);
    std::string bytes(stream.GetSize(), '\0');
    stream.Seek(0);
    stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

bool ReadObjectBinary(CObject* object, const std::string& bytes)
{
    CObjectStream stream;
    OpenForReading(stream, bytes);
    // ReadBinary is called on the object directly, so the steps ahead of the read are made here;
    // AfterLoad is not called.
    object->BeforeLoad();
    object->SetDefaults();
    return object->ReadBinary(stream);
}

std::string LittleEndianWord(uint32_t value)
{
    std::string bytes(4, '\0');
    memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::string CountedString(const std::string& text)
{
    // "abc" takes 7 bytes: the count 3 in four, then the text without a closing zero.
    return LittleEndianWord(static_cast<uint32_t>(text.size())) + text;
}
