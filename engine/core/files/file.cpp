/*
 * Puts binary reads and writes, counted strings and compressed storage on top of one owned stream.
 * Open picks that stream by name and flags: a decoded memory file, an empty memory stream that
 * gathers a compressed write, or what OpenStream gives, which may then be inflated or loaded
 * whole. The calls in between pass to the stream. Close ends its life, and for a compressed write
 * that is the moment the real file is written, so its answer is the one that tells whether the
 * data was stored.
 */
#include "engine/core/files/file.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/files/little_endian.h"
#include "engine/core/files/memory_file_name.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/program/profiler.h"
#include "engine/core/files/compressed_block.h"
#include "engine/core/memory/checked_allocation.h"
#include "engine/file_layer_only/system_call_bytes.h"

static CProfileSection s_OpenSection("CFile_Open");
static CProfileSection s_ReadSection("File_Read", 1);

CFile::CFile()
    : m_pStream(nullptr)
    , m_IndentLevel(0)
    , m_IndentationOn(true)
    , m_Flags(0)
    , m_Utf16(false)
    , m_MapInPlace(false)
    , m_MappedTotal(0)
    , m_LineCount(0)
{
}

CFile::~CFile()
{
    // The answer is dropped here, so a caller who must know that the data was stored calls Close
    // itself first. From a destructor the call reaches CFile's own Close, not an override.
    Close();
}

static CStream* InflateCompressedFile(CStream* stream, ReadBound bound);

bool CFile::Open(CSystemBytes systemName, uint32_t flags, ReadBound bound)
{
    const char* name = CSystemCallBytes::Of(systemName);
    // Closing first stores a pending compressed write under its own name
    // before this open can read or replace that file.
    Close();
    m_FileName = name;
    m_Utf16 = false;
    m_MapInPlace = false;
    m_MappedTotal = 0;
    m_LineCount = 0;

    if (IsMemoryFileName(name))
    {
        CMemoryStream* memory = DecodeMemoryFileName(name);
        if (!memory)
            return false;
        // From now on the file owns the stream, so the name must not open it
        // a second time.
        ForgetMemoryFileNames(memory);
        TakeStream(memory, flags);
        DetectUtf16();
        return true;
    }

    if ((flags & OPEN_COMPRESSED) && (flags & OPEN_WRITE))
    {
        // Nothing is opened under the real name yet; the name is kept for StoreCompressed, which
        // opens it at Close.
        m_RealFileName = name;
        TakeStream(new CMemoryStream(), flags);
        return true;
    }

    // One open of the name, whatever the mode: whole-file and compressed
    // reads load or inflate the stream it gives.
    CProfileScope scope(s_OpenSection);
    CStream* stream = OpenStream(name, flags, bound);
    // This tests the stored size. A small compressed file can still inflate past the bound, so the
    // bound also goes on to InflateCompressedFile.
    if (stream && (flags & OPEN_READ) && !bound.Admits(stream->GetSize()))
    {
        delete stream;
        TellFileOverBound(name);
        return false;
    }
    // A compressed write has returned above, so this is a read. It is tested before
    // OPEN_WHOLE_FILE because its result lies in memory anyway.
    if (stream && (flags & OPEN_COMPRESSED))
        stream = InflateCompressedFile(stream, bound);
    else if (stream && (flags & OPEN_WHOLE_FILE))
        stream = LoadStreamIntoMemory(stream);
    if (!stream)
        return false;
    TakeStream(stream, flags);
    DetectUtf16();
    return true;
}

// Takes the stream of a compressed file and answers its inflated bytes in
// memory; a file that was written plainly is read whole as it stands, no
// more than the size its open checked against the bound (a file that grows
// while it is read is cut there); none for a damaged block, a block that
// would inflate past the bound, or a plain file larger than any block may
// inflate to.
static CStream* InflateCompressedFile(CStream* stream, ReadBound bound)
{
    // A first byte of 1 marks a block; an empty file or any other first byte counts as plain. The
    // seek gives the tested byte back to whichever reader follows.
    uint8_t first = 0;
    bool isBlock = stream->Read(&first, 1) == 1 && first == 1;
    stream->Seek(0);
    if (!isBlock && stream->GetSize() > MAX_INFLATED_SIZE)
    {
        delete stream;
        return nullptr;
    }
    if (!isBlock)
        return LoadStreamIntoMemory(stream);
    // The local file takes the stream over and deletes it on return, whether or not the block
    // could be inflated.
    CFile packed;
    packed.Attach(stream, OPEN_READ);
    uint32_t size = 0;
    uint8_t* data = ReadCompressedBlock(packed, &size, bound);
    return data ? new CMemoryStream(data, size, true) : nullptr;
}

bool CFile::Attach(CStream* stream, uint32_t flags)
{
    // The old stream is closed even when the new one is none, so a false answer leaves the file
    // without a stream.
    Close();
    if (!stream)
        return false;
    TakeStream(stream, flags);
    return true;
}

void CFile::TakeStream(CStream* stream, uint32_t flags)
{
    m_pStream = stream;
    m_Flags = flags;
}

void CFile::DetectUtf16()
{
    // Needs m_pStream set, so it runs after TakeStream. The old position is restored, and a
    // negative one becomes 0. Both bytes must be there: a file of the single byte FF is not
    // UTF-16.
    int32_t position = m_pStream->Tell();
    m_pStream->Seek(0);
    uint8_t mark[2] = {};
    uint32_t count = m_pStream->Read(mark, 2);
    m_pStream->Seek(position < 0 ? 0 : position);
    m_Utf16 = count == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

bool CFile::Close()
{
    if (!m_pStream)
        return true;
    // StoreCompressed reads the gathered bytes out of m_pStream, so it must run before the stream
    // is closed and deleted. Those two steps follow even when storing failed.
    bool stored = true;
    if ((m_Flags & OPEN_COMPRESSED) && (m_Flags & OPEN_WRITE))
        stored = StoreCompressed();
    bool closed = m_pStream->Close();
    delete m_pStream;
    m_pStream = nullptr;
    return stored && closed;
}

bool CFile::StoreCompressed()
{
    // Without OPEN_COMPRESSED, closing the real file just closes it; with the flag, its Close
    // would come back into StoreCompressed.
    uint32_t plainFlags = m_Flags & ~(OPEN_COMPRESSED | OPEN_WHOLE_FILE);
    CFile real;
    if (!real.Attach(OpenStream(m_RealFileName.GetText(), plainFlags), plainFlags))
        return false;
    uint32_t size = m_pStream->GetSize();
    // After the writes the position is usually at the end, while Map hands out the bytes that
    // follow it.
    m_pStream->Seek(0);
    const uint8_t* data = m_pStream->Map(size);
    bool written = WriteCompressedBlock(real, data, size, COMPRESSED_FILE_LEVEL);
    // Close stands first so that it runs, and counts, after a failed write too.
    return real.Close() && written;
}

uint32_t CFile::Write(const void* bytes, uint32_t n)
{
    return m_pStream ? m_pStream->Write(bytes, n) : 0;
}

uint32_t CFile::WriteByte(uint8_t value)
{
    return Write(&value, 1);
}

CFile& CFile::WriteInt(int32_t value)
{
    uint8_t bytes[4];
    WriteLittleEndian32(bytes, static_cast<uint32_t>(value));
    Write(bytes, 4);
    return *this;
}

CFile& CFile::WriteInt64(int64_t value)
{
    uint64_t bits = static_cast<uint64_t>(value);
    uint8_t bytes[8];
    // Lowest byte first: 258 is stored as 02 01 and six zero bytes.
    for (int i = 0; i < 8; i++)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    Write(bytes, 8);
    return *this;
}

CFile& CFile::WriteChar(char value)
{
    Write(&value, 1);
    return *this;
}

CFile& CFile::WriteCountedString(const char* text)
{
    // A null text is stored as an empty one: a zero length and no bytes.
    uint32_t length = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
    WriteInt(static_cast<int32_t>(length));
    Write(text, length);
    return *this;
}

uint32_t CFile::Read(void* bytes, uint32_t n)
{
    CProfileScope scope(s_ReadSection);
    return m_pStream ? m_pStream->Read(bytes, n) : 0;
}

uint32_t CFile::ReadAt(uint32_t position, void* bytes, uint32_t n)
{
    return m_pStream ? m_pStream->ReadAt(position, bytes, n) : 0;
}

CFile& CFile::ReadInt(int32_t& value)
{
    // Cleared first because Read may fill only a part: 34 12 at the very end of the data reads as
    // 0x1234.
    uint8_t bytes[4] = {};
    Read(bytes, 4);
    value = static_cast<int32_t>(ReadLittleEndian32(bytes));
    return *this;
}

CFile& CFile::ReadInt64(int64_t& value)
{
    uint8_t bytes[8] = {};
    Read(bytes, 8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; i++)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    value = static_cast<int64_t>(bits);
    return *this;
}

CFile& CFile::ReadChar(char& value)
{
    value = 0;
    Read(&value, 1);
    return *this;
}

uint32_t CFile::GetBytesLeft()
{
    int32_t position = Tell();
    uint32_t size = GetSize();
    // The comparison keeps the subtraction from wrapping: position 12 in a file of 10 bytes gives
    // 0, not 4294967294. Without a stream, Tell's -1 gives 0 as well.
    return position >= 0 && static_cast<uint32_t>(position) < size ? size - position : 0;
}

static bool ReadLength(CFile& file, uint32_t& length)
{
    int32_t value = 0;
    // ReadInt would pad a cut length with zeros and pass it off as a real one. A stored -1 becomes
    // 4294967295 here, which the callers refuse as more than the bytes left.
    if (file.GetBytesLeft() < 4)
        return false;
    file.ReadInt(value);
    length = static_cast<uint32_t>(value);
    return true;
}

bool CFile::ReadCountedString(char*& text)
{
    // On entry text must be null or a block from malloc; an unset pointer would be freed here.
    std::free(text);
    text = nullptr;
    uint32_t length = 0;
    // Checked before allocating, so a damaged length cannot ask for gigabytes.
    if (!ReadLength(*this, length) || length > GetBytesLeft())
        return false;
    text = static_cast<char*>(AllocateChecked(static_cast<size_t>(length) + 1));
    uint32_t count = Read(text, length);
    // Ends the text at the bytes that came, so after a short read the caller still owns a
    // terminated block, though the answer is false.
    text[count] = 0;
    return count == length;
}

bool CFile::ReadCountedStringInto(char* buffer, uint32_t bufferSize)
{
    uint32_t length = 0;
    // Equality is refused to leave room for the terminator: a buffer of 8 takes 7 characters. On
    // refusal the buffer is left untouched, but a length that was read stays consumed.
    if (!ReadLength(*this, length) || length >= bufferSize || length > GetBytesLeft())
        return false;
    uint32_t count = Read(buffer, length);
    buffer[count] = 0;
    return count == length;
}

bool CFile::Seek(uint32_t position)
{
    return m_pStream && m_pStream->Seek(position);
}

bool CFile::SeekRelative(int32_t n)
{
    return m_pStream && m_pStream->SeekRelative(n);
}

int32_t CFile::Tell()
{
    return m_pStream ? m_pStream->Tell() : -1;
}

uint32_t CFile::GetSize()
{
    return m_pStream ? m_pStream->GetSize() : 0;
}

void CFile::SetSize(uint32_t n)
{
    if (m_pStream)
        m_pStream->SetSize(n);
}

uint8_t* CFile::GetBuffer()
{
    return m_pStream ? m_pStream->DetachBuffer() : nullptr;
}

uint8_t* CFile::Map(uint32_t n)
{
    uint8_t* mapped = m_pStream ? m_pStream->Map(n) : nullptr;
    if (mapped)
        m_MappedTotal += n;
    return mapped;
}
