/*
 * Writes a zip archive into one string: local headers with their data, then the central directory,
 * an optional ZIP64 pair and the end record. Both header kinds take their common fields from one
 * helper, so they agree on all but the extra length. The offsets for the directory are computed
 * from the members' sizes alone, which ties that sum to the layout BuildTestZip writes.
 */
#include "tests/support/files/test_zip_writer.h"

#include "engine/core/files/crc32.h"
#include "tests/support/files/little_endian_bytes.h"

static void Append64(std::string& out, uint64_t value)
{
    // The low half goes first, as little-endian order needs.
    Append32(out, static_cast<uint32_t>(value));
    Append32(out, static_cast<uint32_t>(value >> 32));
}

static uint32_t MemberCrc(const TestZipMember& member)
{
    return Crc32(member.data.data(), member.data.size());
}

// The local header and the central record share this run of fields, from
// the version needed to the extra field's length; only the extra differs.
static void AppendSharedHeaderFields(std::string& out, const TestZipMember& member, const std::string& extra)
{
    Append16(out, 10);
    Append16(out, member.flags);
    Append16(out, member.method);
    Append16(out, member.dosTime);
    Append16(out, member.dosDate);
    Append32(out, MemberCrc(member));
    // Compressed and uncompressed size are the same number, because the data is stored as given
    // whatever the method field says.
    Append32(out, static_cast<uint32_t>(member.data.size()));
    Append32(out, static_cast<uint32_t>(member.data.size()));
    Append16(out, static_cast<uint32_t>(member.name.size()));
    Append16(out, static_cast<uint32_t>(extra.size()));
}

std::vector<uint32_t> TestZipLocalOffsets(const std::vector<TestZipMember>& members)
{
    std::vector<uint32_t> offsets;
    uint32_t offset = 0;
    for (const TestZipMember& member : members)
    {
        offsets.push_back(offset);
        // 30 is the fixed part of a local header: a 4-byte signature and 26 bytes of shared
        // fields. A 5-byte name with 10 data bytes and no extra puts the next member at 45.
        offset += static_cast<uint32_t>(30 + member.name.size() + member.localExtra.size() + member.data.size());
    }
    return offsets;
}

std::string BuildTestZip(const std::vector<TestZipMember>& members, const TestZipLayout& layout)
{
    std::string body;
    for (const TestZipMember& member : members)
    {
        Append32(body, 0x04034b50);
        AppendSharedHeaderFields(body, member, member.localExtra);
        body += member.name;
        body += member.localExtra;
        body += member.data;
    }

    uint32_t directoryOffset = static_cast<uint32_t>(body.size());
    std::vector<uint32_t> offsets = TestZipLocalOffsets(members);
    // Without a directory the end record is left out as well, and the archive stops after the last
    // member's data.
    if (layout.writeDirectory)
    {
        for (size_t i = 0; i < members.size(); i++)
        {
            const TestZipMember& member = members[i];
            Append32(body, 0x02014b50);
            // The high byte 3 names Unix as the maker, which gives the upper half of the external
            // attributes below its meaning as a file mode: 0x81A4 is a regular file with mode
            // 0644.
            Append16(body, 0x031E);
            AppendSharedHeaderFields(body, member, member.centralExtra);
            Append16(body, static_cast<uint32_t>(member.comment.size()));
            Append16(body, 0);
            Append16(body, 0);
            Append32(body, 0x81A40000);
            Append32(body, offsets[i]);
            body += member.name;
            body += member.centralExtra;
            body += member.comment;
        }
        // Taken before any end record is added, so it covers the central records alone.
        uint32_t directorySize = static_cast<uint32_t>(body.size()) - directoryOffset;
        uint32_t entries = layout.declaredEntries < 0 ? static_cast<uint32_t>(members.size())
                                                      : static_cast<uint32_t>(layout.declaredEntries);
        if (layout.zip64)
        {
            // The locator further down points back to this place, so it is noted before the record
            // grows the body.
            uint64_t recordOffset = body.size();
            Append32(body, 0x06064b50);
            // The size leaves out the signature and this field itself: 2 + 2 + 4 + 4 and four
            // 8-byte values make 44.
            Append64(body, 44);
            Append16(body, 0x031E);
            Append16(body, 45);
            Append32(body, 0);
            Append32(body, 0);
            Append64(body, entries);
            Append64(body, entries);
            Append64(body, directorySize);
            Append64(body, directoryOffset);
            Append32(body, 0x07064b50);
            Append32(body, 0);
            Append64(body, recordOffset);
            Append32(body, 1);
            // Changed only after the 64-bit counts are written; 0xFFFF in the end record sends a
            // reader to the ZIP64 record.
            entries = 0xFFFF;
        }
        Append32(body, layout.endSignature);
        Append16(body, 0);
        Append16(body, 0);
        Append16(body, entries);
        Append16(body, entries);
        Append32(body, directorySize);
        // Zero stands for no override, so a test cannot declare offset 0 this way.
        Append32(body, layout.directoryOffsetOverride ? layout.directoryOffsetOverride : directoryOffset);
        Append16(body, static_cast<uint32_t>(layout.archiveComment.size()));
        body += layout.archiveComment;
    }
    return body;
}

std::string TestZipExtraField(uint16_t id, size_t dataLength)
{
    std::string field;
    Append16(field, id);
    // The length leaves out the 4 bytes of id and length: a dataLength of 9 makes a 13-byte block.
    Append16(field, static_cast<uint32_t>(dataLength));
    for (size_t i = 0; i < dataLength; i++)
        field += static_cast<char>(0x40 + i);
    return field;
}
