/*
 * Checks the zip record codecs and the directory cursor on bytes in memory, without opening an
 * archive file. Most tests build a small zip, find its directory through the end record and step
 * the cursor over the central records, expecting a record, the end or damage at each step. The
 * others encode fields and decode them again, and also look at single bytes so that an error made
 * alike in both directions would not pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/archives/zip_format.h"
#include "tests/support/files/test_zip_writer.h"

// The pointer goes into the string's own buffer, so the string must outlive every cursor or name
// taken from it.
static const uint8_t* BytesOf(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

// The first member has extra fields, a comment and a time, while the second sets none of these. A
// cursor that skipped a record by a wrong length would miss the second one.
static std::vector<TestZipMember> TwoMembers()
{
    TestZipMember first;
    first.name = "Rounds/One.txt";
    first.data = "first";
    first.dosTime = 0x6B2C;
    first.dosDate = 0x5A21;
    first.centralExtra = TestZipExtraField(0x5455, 5);
    first.comment = "note";
    TestZipMember second;
    second.name = "b.bin";
    second.data = std::string("\0\1\2", 3);
    return {first, second};
}

// The directory block as the reader takes it: from the first central record
// to the end of the file.
static std::string DirectoryOf(const std::string& zip)
{
    // Relies on an archive without a trailing comment, since the end fields are taken from the
    // last bytes of the file. The end record stays in the returned block, as the cursor needs it
    // to recognise the end.
    ZipEndFields end;
    DecodeZipEndFields(BytesOf(zip) + zip.size() - kZipEndFieldsSize, end);
    return zip.substr(end.directoryOffset);
}

TEST(ZipFormat, EndRecordDescribesTheDirectory)
{
    std::string zip = BuildTestZip(TwoMembers());
    // The signature is read at the start of the record and the fields 4 bytes later.
    ASSERT_TRUE(IsZipEndSignature(ReadLittleEndian32(BytesOf(zip) + zip.size() - kZipEndRecordSize)));
    ZipEndFields end;
    DecodeZipEndFields(BytesOf(zip) + zip.size() - kZipEndFieldsSize, end);
    EXPECT_EQ(end.totalEntries, 2);
    EXPECT_EQ(end.directoryOffset + end.directorySize + kZipEndRecordSize, zip.size());
}

TEST(ZipFormat, CursorReadsEveryCentralRecordThenStops)
{
    std::vector<TestZipMember> members = TwoMembers();
    std::string directory = DirectoryOf(BuildTestZip(members));
    std::vector<uint32_t> offsets = TestZipLocalOffsets(members);

    CZipDirectoryCursor cursor(BytesOf(directory), directory.size());
    ZipCentralFields fields;
    const char* name = nullptr;
    for (size_t i = 0; i < members.size(); i++)
    {
        ASSERT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kRecord);
        // The name points into the directory and has no NUL behind it, so it is only valid
        // together with nameLength.
        EXPECT_EQ(std::string(name, fields.nameLength), members[i].name);
        EXPECT_EQ(fields.uncompressedSize, members[i].data.size());
        EXPECT_EQ(fields.localHeaderOffset, offsets[i]);
        EXPECT_EQ(fields.extraLength, members[i].centralExtra.size());
        EXPECT_EQ(fields.commentLength, members[i].comment.size());
        EXPECT_EQ(fields.time, members[i].dosTime);
        EXPECT_EQ(fields.date, members[i].dosDate);
    }
    EXPECT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kEnd);
}

TEST(ZipFormat, DirectoryCutBeforeItsEndRecordIsDamaged)
{
    std::string directory = DirectoryOf(BuildTestZip(TwoMembers()));
    // Cut inside the second record's name, inside its fixed fields, and
    // right after it, where the end record should begin.
    size_t firstRecord = kZipCentralRecordSize + 14 + 9 + 4;
    // The first record takes 46 + 14 + 9 + 4 = 73 bytes, so the cuts fall at 75, in the second
    // record's fixed part, at 73 + 46 + 2 = 121, in its name, and at 73 + 46 + 5 = 124, right
    // behind it.
    for (size_t cut : {firstRecord + 2, firstRecord + kZipCentralRecordSize + 2, directory.size() - kZipEndRecordSize})
    {
        CZipDirectoryCursor cursor(BytesOf(directory), cut);
        ZipCentralFields fields;
        const char* name = nullptr;
        EXPECT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kRecord);
        CZipDirectoryCursor::Step step = cursor.Next(fields, name);
        // Only the last cut leaves the second record whole. There the damage is the missing end
        // record and appears one step later.
        if (step == CZipDirectoryCursor::kRecord)
            step = cursor.Next(fields, name);
        EXPECT_EQ(step, CZipDirectoryCursor::kDamaged) << cut;
    }
}

TEST(ZipFormat, Zip64EndRecordEndsTheDirectoryAndCarriesTheTrueCount)
{
    TestZipLayout layout;
    layout.zip64 = true;
    std::vector<TestZipMember> members = TwoMembers();
    std::string zip = BuildTestZip(members, layout);
    const uint8_t* bytes = BytesOf(zip);
    // The locator stands directly before the ordinary end record, and both have a fixed size when
    // there is no comment.
    size_t locator = zip.size() - kZipEndRecordSize - kZip64LocatorSize;
    uint64_t recordOffset = 0;
    ASSERT_TRUE(DecodeZip64Locator(bytes + locator, recordOffset));
    Zip64EndFields end;
    ASSERT_TRUE(DecodeZip64EndRecord(bytes + recordOffset, end));
    EXPECT_EQ(end.totalEntries, 2u);
    // The zip64 end record follows the directory without a gap.
    EXPECT_EQ(end.directoryOffset + end.directorySize, recordOffset);

    // The block runs to the end of the file, so the cursor must take the zip64 end record as the
    // end and not as damage.
    CZipDirectoryCursor cursor(bytes + end.directoryOffset, zip.size() - end.directoryOffset);
    ZipCentralFields fields;
    const char* name = nullptr;
    EXPECT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kRecord);
    EXPECT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kRecord);
    EXPECT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kEnd);

    // The engine's own writer gives what the reader takes back.
    uint8_t written[kZip64EndRecordSize + kZip64LocatorSize];
    // 70000 does not fit the 16-bit count of an ordinary end record. The buffer gets the end
    // record first and the locator behind it; 0x01020304 is the record's supposed place in a file,
    // with four different bytes to show a wrong byte order.
    EncodeZip64EndRecords(Zip64EndFields{70000, 123456, 7890}, 0x01020304, written);
    ASSERT_TRUE(DecodeZip64Locator(written + kZip64EndRecordSize, recordOffset));
    EXPECT_EQ(recordOffset, 0x01020304u);
    ASSERT_TRUE(DecodeZip64EndRecord(written, end));
    EXPECT_EQ(end.totalEntries, 70000u);
    EXPECT_EQ(end.directorySize, 123456u);
    EXPECT_EQ(end.directoryOffset, 7890u);
}

TEST(ZipFormat, CursorCallsAnythingButARecordOrEndDamaged)
{
    std::string directory = DirectoryOf(BuildTestZip(TwoMembers()));
    // Spoils the second byte of the first record's signature, so not even one record may be
    // returned.
    directory[1] = 'Q';
    CZipDirectoryCursor cursor(BytesOf(directory), directory.size());
    ZipCentralFields fields;
    const char* name = nullptr;
    EXPECT_EQ(cursor.Next(fields, name), CZipDirectoryCursor::kDamaged);
}

TEST(ZipFormat, CentralFieldsSurviveEncoding)
{
    ZipCentralFields fields = {0x2A, 10, 2, 0, 0x1234, 0x5678, 0xDEADBEEF, 7, 7, 5, 24, 3, 0, 1, 0x81A40000, 0x01020304};
    uint8_t bytes[kZipCentralFieldsSize];
    EncodeZipCentralFields(fields, bytes);
    ZipCentralFields decoded;
    DecodeZipCentralFields(bytes, decoded);
    uint8_t again[kZipCentralFieldsSize];
    EncodeZipCentralFields(decoded, again);
    // Encoding the decoded fields again compares all of them at once: a field lost or swapped in
    // decoding changes the bytes.
    EXPECT_EQ(std::string(bytes, bytes + sizeof(bytes)), std::string(again, again + sizeof(again)));
    EXPECT_EQ(decoded.crc32, 0xDEADBEEFu);
    EXPECT_EQ(decoded.localHeaderOffset, 0x01020304u);
    // The offset fills the last four of the 42 field bytes, low byte first: 04 at 38 and 01 at 41.
    // This fixes the layout, which the comparison above does not.
    EXPECT_EQ(bytes[38], 0x04);
    EXPECT_EQ(bytes[41], 0x01);
}

TEST(ZipFormat, LocalHeaderCarriesTheMemberFields)
{
    // The two sizes are equal, as for stored data. The final 77 is the member's offset, which a
    // local header has no place for.
    ZipCentralFields fields = {0x2A, 10, 0, 0, 0x1111, 0x2222, 0xCAFEF00D, 9, 9, 5, 0, 0, 0, 0, 0, 77};
    uint8_t header[kZipLocalHeaderSize];
    EncodeZipLocalHeader(fields, header);
    EXPECT_EQ(ReadLittleEndian32(header), kZipLocalHeaderSignature);
    EXPECT_EQ(ReadLittleEndian16(header + 4), 10);
    EXPECT_EQ(ReadLittleEndian32(header + 14), 0xCAFEF00Du);
    ZipLocalHeaderInfo info;
    // The tail is the header after its signature, so decoding starts at byte 4.
    DecodeZipLocalHeaderTail(header + 4, info);
    EXPECT_EQ(info.compressedSize, 9u);
    EXPECT_EQ(info.nameLength, 5);
    EXPECT_EQ(info.extraLength, 0);
}
