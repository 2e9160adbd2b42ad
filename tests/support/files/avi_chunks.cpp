/*
 * Turns the bytes of an AVI file into an AviChunks in one recursive pass. ReadAviChunks checks the
 * RIFF header, then a ChunkReader walks what follows: Walk descends into lists and hands other
 * chunks to Read, which picks fields by chunk code. What does not add up goes into problems, and
 * the pass goes on where it can.
 */
#include "tests/support/files/avi_chunks.h"

#include <cstring>

namespace {

class ChunkReader
{
public:
    ChunkReader(const std::string& bytes, AviChunks& out)
        : m_Bytes(bytes)
        , m_Out(out)
    {
    }

    uint32_t U32(size_t at) const
    {
        // A field that would run past the bytes reads as 0, and Code answers an empty string
        // likewise.
        if (at + 4 > m_Bytes.size())
            return 0;
        uint32_t value;
        std::memcpy(&value, m_Bytes.data() + at, 4);
        return value;
    }
    uint16_t U16(size_t at) const
    {
        if (at + 2 > m_Bytes.size())
            return 0;
        uint16_t value;
        std::memcpy(&value, m_Bytes.data() + at, 2);
        return value;
    }
    std::string Code(size_t at) const { return at + 4 <= m_Bytes.size() ? m_Bytes.substr(at, 4) : ""; }

    // The chunks from begin to end: lists are walked into, the others read.
    void Walk(size_t begin, size_t end, const std::string& list)
    {
        size_t at = begin;
        while (at + 8 <= end)
        {
            const std::string code = Code(at);
            const uint32_t size = U32(at + 4);
            // Without a believable size the next chunk's start is unknown, so this list ends here;
            // the enclosing list still goes on behind it.
            if (at + 8 + size > end)
            {
                m_Out.problems.push_back("chunk " + code + " runs past its list " + list);
                return;
            }
            if (code == "LIST" && size >= 4)
            {
                const std::string kind = Code(at + 8);
                // Noted before the walk below, because Read counts picture offsets from this code.
                if (kind == "movi")
                    m_Movie = at + 8;
                Walk(at + 12, at + 8 + size, kind);
            }
            else
                Read(code, at + 8, size, list);
            // Chunks are padded to an even length that the size leaves out: a size of 5 moves on
            // by 8 + 5 + 1 = 14 bytes, and so does a size of 6.
            at += 8 + size + (size & 1);
        }
        // Holds for 1 to 7 bytes left over, and also when a last odd-sized chunk lacks its pad
        // byte, which puts the position one past the end.
        if (at != end)
            m_Out.problems.push_back("list " + list + " ends inside a chunk header");
    }

private:
    void Read(const std::string& code, size_t data, uint32_t size, const std::string& list)
    {
        if (code == "avih" && size >= 40)
        {
            m_Out.microsecondsPerFrame = U32(data);
            m_Out.mainFlags = U32(data + 12);
            m_Out.totalFrames = U32(data + 16);
            m_Out.streams = U32(data + 24);
            m_Out.width = U32(data + 32);
            m_Out.height = U32(data + 36);
        }
        else if (code == "strh" && size >= 36)
        {
            m_Out.streamType = Code(data);
            m_Out.handler = Code(data + 4);
            m_Out.scale = U32(data + 20);
            m_Out.rate = U32(data + 24);
            m_Out.length = U32(data + 32);
        }
        else if (code == "strf" && size >= 20)
        {
            if (U32(data) != 40 || U16(data + 12) != 1)
                m_Out.problems.push_back("the stream format is no bitmap header");
            m_Out.compression = Code(data + 16);
        }
        else if (code == "00dc" && list == "movi")
        {
            // Takes off the 8-byte chunk header to reach the chunk's code: a picture directly
            // behind the "movi" code gets offset 4.
            m_Out.pictureOffsets.push_back(static_cast<uint32_t>(data - 8 - m_Movie));
            m_Out.pictures.emplace_back(m_Bytes.begin() + static_cast<std::ptrdiff_t>(data),
                                        m_Bytes.begin() + static_cast<std::ptrdiff_t>(data + size));
        }
        else if (code == "idx1")
        {
            if (size % 16 != 0)
                m_Out.problems.push_back("idx1 is no whole number of entries");
            for (size_t at = data; at + 16 <= data + size; at += 16)
                m_Out.index.push_back(AviEntry{Code(at), U32(at + 4), U32(at + 8), U32(at + 12)});
        }
    }

    const std::string& m_Bytes;
    AviChunks& m_Out;
    size_t m_Movie = 0;
};

} // namespace

AviChunks ReadAviChunks(const std::string& bytes)
{
    AviChunks out;
    ChunkReader reader(bytes, out);
    if (reader.Code(0) != "RIFF" || reader.Code(8) != "AVI ")
    {
        out.problems.push_back("no RIFF AVI header");
        return out;
    }
    if (size_t(reader.U32(4)) + 8 != bytes.size())
        out.problems.push_back("the RIFF size is not the file's");
    reader.Walk(12, bytes.size(), "RIFF");
    return out;
}
