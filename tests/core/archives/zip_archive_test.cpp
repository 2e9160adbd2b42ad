/*
 * Exercises the engine's zip archive reader and its in-place member rewrite against small archives
 * built on disk for each case. A test describes its members and layout, has them written to
 * Data/t.zip, opens that file under a mount prefix and reads members through streams, comparing
 * bytes, listings or notices on stderr. Some tests damage the built bytes at computed offsets
 * before opening. Rewrite tests open the archive as writable, let the writing stream finish, and
 * then open the file with a second archive object, so that what they check comes from the disk and
 * not from the first object's memory. Tests that expect the program to stop run under a separate
 * suite name.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/archives/zip_archive.h"
#include "engine/core/archives/zip_format.h"
#include "engine/core/files/crc32.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/stream.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/name_bytes.h"

// Archives lie in the data folder and are opened by data name.
class ZipArchiveTest : public ArchiveTestFolder
{
protected:
    // Writes the file anew before each open, so a test may call this repeatedly; streams of the
    // earlier archive must be deleted first. The directory is read at once here, since the
    // deferred argument is false. A test that needs damaged bytes or a deferred open writes the
    // file and calls Open itself.
    bool OpenArchive(const std::vector<TestZipMember>& members, const TestZipLayout& layout = {},
                     const char* prefix = "Pack/", bool writable = false)
    {
        WriteZip("Data/t.zip", members, layout);
        return m_Archive.Open("t.zip", writable, prefix, false, 0);
    }

    // A member that does not open comes back as the text "(no stream)", so a refusal can be
    // compared like any other content and is not mistaken for an empty member.
    std::string ReadMember(const char* name, uint32_t flags = OPEN_READ,
                           CZipArchive::MemberChoice choice = CZipArchive::kAnyMember)
    {
        return ReadAndDelete(m_Archive.OpenMember(name, flags, choice));
    }

    // Reused when a test opens several archives in turn: each successful Open replaces the entries
    // of the one before, and the entry counts checked after every round rely on that.
    CZipArchive m_Archive;
};

// With zip64 set, the builder puts a zip64 end record and its locator before the ordinary end
// record.
static TestZipLayout ZipLayoutWithZip64()
{
    TestZipLayout layout;
    layout.zip64 = true;
    return layout;
}

// As Linux tools write them: the local header carries 28 bytes of extra
// fields, the central record 24.
static std::vector<TestZipMember> MembersWithToolExtras()
{
    std::vector<TestZipMember> members = NamedMembers({"a.txt", "Sub/b.bin", "c.txt"});
    // The explicit length of 5 keeps the leading NUL. Together with 0xFF and the CR LF pair it
    // would show up any reading that stops at a NUL or translates line ends.
    members[1].data = std::string("\0\x01\xFF\r\n", 5);
    for (TestZipMember& member : members)
    {
        // Each extra field is a 4-byte header and its payload: 4 + 9 + 4 + 11 = 28 bytes locally
        // and 4 + 5 + 4 + 11 = 24 centrally.
        member.localExtra = TestZipExtraField(0x5455, 9) + TestZipExtraField(0x7875, 11);
        member.centralExtra = TestZipExtraField(0x5455, 5) + TestZipExtraField(0x7875, 11);
    }
    return members;
}

TEST_F(ZipArchiveTest, ReadsTheDirectoryThroughEitherEndSignatureAndPrefixesNames)
{
    // Both rounds reuse the same archive object, so the second also shows that reopening replaces
    // the first directory and does not add to it.
    for (uint32_t signature : {kZipEndSignature, kZipAlternateEndSignature})
    {
        TestZipLayout layout;
        layout.endSignature = signature;
        ASSERT_TRUE(OpenArchive(NamedMembers({"Rounds/One.txt", "b.txt"}), layout)) << std::hex << signature;
        ASSERT_EQ(m_Archive.GetEntryCount(), 2u);
        // The entry keeps the prefix and the stored spelling, while the lookups below it match in
        // any case.
        EXPECT_STREQ(m_Archive.GetEntry(0).name.GetText(), "Pack/Rounds/One.txt");
        EXPECT_TRUE(m_Archive.Contains("pack/ROUNDS/one.TXT"));
        EXPECT_EQ(ReadMember("PACK/rounds/ONE.txt"), "Rounds/One.txt data");
    }
}

TEST_F(ZipArchiveTest, ReadsEveryMemberWhenLocalAndCentralExtraFieldsDiffer)
{
    // Member data starts after the local header, name and local extra fields. A reader that took
    // the central length of 24 for the local 28 would start 4 bytes early and return the tail of
    // the extra fields.
    std::vector<TestZipMember> members = MembersWithToolExtras();
    ASSERT_TRUE(OpenArchive(members));
    for (const TestZipMember& member : members)
        EXPECT_EQ(ReadMember(("Pack/" + member.name).c_str()), member.data) << member.name;
}

TEST_F(ZipArchiveTest, WalksArchivesWhoseEndRecordIsNotInTheLastBytes)
{
    struct Case
    {
        const char* what;
        TestZipLayout layout;
    };
    // The first case puts 23 bytes of comment behind the end record, so it no longer starts a
    // fixed distance before the end of the file. The second leaves it in place but gives an offset
    // that cannot be used to find the directory.
    Case cases[2];
    cases[0].what = "trailing comment";
    cases[0].layout.archiveComment = "made for the level pack";
    cases[1].what = "directory offset asks for the walk";
    cases[1].layout.directoryOffsetOverride = kZipWalkDirectoryOffset;
    for (const Case& c : cases)
    {
        std::vector<TestZipMember> members = MembersWithToolExtras();
        ASSERT_TRUE(OpenArchive(members, c.layout)) << c.what;
        EXPECT_EQ(m_Archive.GetEntryCount(), 3u) << c.what;
        EXPECT_EQ(ReadMember("Pack/Sub/b.bin"), members[1].data) << c.what;
    }
}

TEST_F(ZipArchiveTest, FilesThatAreNoArchivesFailToOpen)
{
    // The literal is split after \x7F because the E of ELF is a hex digit and would be taken into
    // the escape. The count of 7 covers 7F, three letters and three more bytes.
    const std::string elfHeader = std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(100, '\0');
    TestZipLayout withoutDirectory;
    withoutDirectory.writeDirectory = false;
    // Intact local headers are not enough: entries come from the central directory, and none is
    // built here.
    const std::string directoryless = BuildTestZip(NamedMembers({"a.txt"}), withoutDirectory);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"executable", elfHeader},
        {"text", "Round 1\r\nBricks = 40\r\n"},
        {"empty", ""},
        {"local headers without a directory", directoryless},
    };
    for (const Case& c : cases)
    {
        // The same object is opened for each case, so the count of 0 must hold after every
        // failure.
        m_Folder.WriteFile("Data/t.zip", c.bytes);
        EXPECT_FALSE(m_Archive.Open("t.zip", false, "/", false, 0)) << c.what;
        EXPECT_EQ(m_Archive.GetEntryCount(), 0u) << c.what;
    }
}

TEST_F(ZipArchiveTest, ReadsTheWholeDirectoryWhateverCountTheEndRecordGives)
{
    // The directory holds two records, and the declared counts are too high, too low and zero. The
    // records themselves decide, so neither member may be lost and no extra one expected.
    for (int declared : {9, 1, 0})
    {
        TestZipLayout miscounted;
        miscounted.declaredEntries = declared;
        ASSERT_TRUE(OpenArchive(NamedMembers({"a.txt", "b.txt"}), miscounted)) << declared;
        EXPECT_EQ(m_Archive.GetEntryCount(), 2u) << declared;
        EXPECT_EQ(ReadMember("Pack/b.txt"), "b.txt data") << declared;
    }
}

TEST_F(ZipArchiveTest, DirectoryThatCannotBeReadWholeRefusesTheArchive)
{
    std::string zip = BuildTestZip(NamedMembers({"a.txt", "b.txt"}));
    // Takes away the end record and 8 bytes more, so the last central record is itself cut short.
    const std::string cutInLastRecord = zip.substr(0, zip.size() - kZipEndRecordSize - 8);
    // The byte changed below is number 11 of the locator. The 8-byte offset of the zip64 end
    // record starts at byte 8, so this is its fourth byte, and 0x7F there puts the offset near 2
    // GB.
    std::string badLocator = BuildTestZip(NamedMembers({"a.txt", "b.txt"}), ZipLayoutWithZip64());
    // The locator points past itself.
    badLocator[badLocator.size() - kZipEndRecordSize - kZip64LocatorSize + 11] = '\x7F';
    // A member placed past the directory, where a rewrite would write.
    std::string memberPastDirectory = zip;
    // Local headers follow one another, so a third member would start exactly where the directory
    // of the two-member archive starts. The member "c" is only added to have that offset computed.
    const size_t directoryOffset = TestZipLocalOffsets(NamedMembers({"a.txt", "b.txt", "c"})).back();
    // In a central record the local header offset lies at bytes 42 to 45, low byte first. Byte 45
    // is the highest, so 0x7F makes the first member's offset at least 0x7F000000.
    memberPastDirectory[directoryOffset + 42 + 3] = '\x7F';
    // In all three cases Open must report failure and keep no entries, even those records that
    // could be read before the fault.
    for (const std::string& bytes : {cutInLastRecord, badLocator, memberPastDirectory})
    {
        m_Folder.WriteFile("Data/t.zip", bytes);
        EXPECT_FALSE(m_Archive.Open("t.zip", false, "/", false, 0));
        EXPECT_EQ(m_Archive.GetEntryCount(), 0u);
    }
}

// Member names are engine names, UTF-8 as loose files' are: a name flagged
// UTF-8 opens and is listed as it stands, whatever its letters; bytes of a
// flagged name that are no UTF-8 are read as loose names' are, as Latin-1
// letters. Unflagged bytes stay as stored.
TEST_F(ZipArchiveTest, NameFlaggedUtf8OpensByItsOwnName)
{
    // The literal is split before c and d, which are hex digits and would otherwise lengthen the
    // escapes in front of them.
    const std::string utf8Name = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9/\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8.txt";
    std::vector<TestZipMember> members = NamedMembers({utf8Name, "Caf\xC3\xA9.raw", "Bad\xE9.txt"});
    // Only the first and third names carry the flag. The second is valid UTF-8 without it and must
    // still open by its stored bytes.
    members[0].flags = kZipFlagUtf8Name;
    members[2].flags = kZipFlagUtf8Name;
    ASSERT_TRUE(OpenArchive(members));
    EXPECT_EQ(ReadMember(("Pack/" + utf8Name).c_str()), members[0].data) << "the member named in UTF-8 does not open by its name";
    EXPECT_EQ(ReadMember("Pack/Caf\xC3\xA9.raw"), members[1].data);
    // The lone byte E9 is no valid UTF-8, so it is taken as the Latin-1 letter U+00E9, which is C3
    // A9 in UTF-8. The member therefore opens under a name one byte longer than the stored one.
    EXPECT_EQ(ReadMember("Pack/Bad\xC3\xA9.txt"), members[2].data) << "the flagged Latin-1 byte was not read as its letter";
    CFileNameList list;
    CSearchSpec search;
    search.SetFolderAndExtension("Pack/", "txt");
    // One of the two expected names lies in a subfolder, so the search has to descend.
    search.SetMode(CSearchSpec::kRecurse);
    m_Archive.Enumerate(list, search);
    // The .raw member is filtered out by extension. The list is in name order, not directory
    // order: "Bad" was stored last but comes first, as B sorts before the byte C3.
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(BytesOf(list.GetName(0)), "Pack/Bad\xC3\xA9.txt");
    EXPECT_STREQ(BytesOf(list.GetName(1)), ("Pack/" + utf8Name).c_str());
}

TEST_F(ZipArchiveTest, OfMembersThatDifferOnlyInCaseTheExactSpellingWins)
{
    // All three names are equal without case, so a lookup that took the first match would return
    // the data of "Round.txt" for each of them.
    std::vector<TestZipMember> members = NamedMembers({"Round.txt", "ROUND.txt", "round.TXT"});
    ASSERT_TRUE(OpenArchive(members));
    for (const TestZipMember& member : members)
        EXPECT_EQ(ReadMember(("Pack/" + member.name).c_str()), member.data) << member.name;
    // The prefix is matched without case; the stored name decides.
    EXPECT_EQ(ReadMember("PACK/ROUND.txt"), "ROUND.txt data");
    // No exact spelling: the first in the directory.
    EXPECT_EQ(ReadMember("Pack/rOUND.TXT"), "Round.txt data");
}

TEST_F(ZipArchiveTest, NamesOutsideThePrefixOrWithBackslashesAreNeverFound)
{
    // The prefix has two levels, so that names with only part of it can be tried below.
    ASSERT_TRUE(OpenArchive(NamedMembers({"x.txt", "Sub/y.txt"}), {}, "Levels/Pack/"));
    EXPECT_TRUE(m_Archive.Contains("levels/PACK/X.TXT"));
    EXPECT_TRUE(m_Archive.Contains("Levels/Pack/Sub/y.txt"));
    // In turn: no prefix, half of it, a folder one letter short, backslashes throughout, and
    // backslashes after a correct start. A backslash is not treated as a slash, so the last two
    // fail although their letters match.
    for (const char* name : {"x.txt", "Levels/x.txt", "Levels/Pac/x.txt", "Levels\\Pack\\x.txt", "Levels/Pack\\Sub\\y.txt"})
    {
        EXPECT_FALSE(m_Archive.Contains(name)) << name;
        EXPECT_EQ(m_Archive.OpenMember(name, OPEN_READ), nullptr) << name;
    }
}

// A name that climbs out of the mount point ("..", absolute, with either
// separator) would place what is built from it (a cache, an edited round)
// outside too: the member is never found, listed or opened, but keeps its
// place, so that a rewrite of another member writes it back unchanged.
TEST_F(ZipArchiveTest, MembersNamedOutsideTheMountPointAreLeftUnreadButKept)
{
    // "Sub/../../Evil.txt" goes down one folder and up two, so it ends outside although it starts
    // inside. A check of the first path part alone would miss it.
    const std::vector<std::string> climbing = {"../Evil.txt", "Sub/../../Evil.txt",    "/etc/Abs.txt",
                                               "\\Abs.txt",   "Sub\\..\\..\\Evil.txt", ".."};
    std::vector<std::string> names = {"x.txt"};
    names.insert(names.end(), climbing.begin(), climbing.end());
    // Dots within a longer part are ordinary letters; only a part that is exactly ".." climbs.
    // This member must stay readable.
    names.push_back("Sub/..name/ok..txt");
    ASSERT_TRUE(OpenArchive(NamedMembers(names), {}, "Pack/", true));
    // The count includes the refused members: 1 + 6 + 1 = 8. They hold their place in the
    // directory even though no lookup reaches them.
    EXPECT_EQ(m_Archive.GetEntryCount(), names.size());
    for (const std::string& name : climbing)
    {
        const std::string mounted = "Pack/" + name;
        EXPECT_FALSE(m_Archive.Contains(mounted.c_str())) << name;
        EXPECT_EQ(m_Archive.OpenMember(mounted.c_str(), OPEN_READ), nullptr) << name;
    }
    EXPECT_EQ(ReadMember("Pack/Sub/..name/ok..txt"), "Sub/..name/ok..txt data");

    CSearchSpec search;
    search.SetFolder("Pack/");
    search.AddExtension("");
    CFileNameList listed;
    m_Archive.Enumerate(listed, search);
    std::vector<std::string> found;
    for (uint32_t i = 0; i < listed.GetCount(); i++)
        found.push_back(BytesOf(listed.GetName(i)));
    // Neither search nor lookup shows a refused name. The list is sorted, so "Sub" comes before
    // "x" although x.txt was stored first.
    EXPECT_EQ(found, (std::vector<std::string>{"Pack/Sub/..name/ok..txt", "Pack/x.txt"}));

    CStream* stream = m_Archive.OpenMember("Pack/x.txt", OPEN_CREATE | OPEN_WRITE | OPEN_READ);
    // Rewriting x.txt, the first member, forces all the others to be moved, including the six
    // unreadable ones.
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Write("new", 3), 3u);
    // Deleting the writer completes the rewrite, directory included; the file must not be opened
    // again before this.
    delete stream;
    CZipArchive reread;
    ASSERT_TRUE(reread.Open("t.zip", false, "/", false, 0));
    EXPECT_EQ(reread.GetEntryCount(), names.size());
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("x.txt", OPEN_READ)), "new");
}

// A stored name is used as a C string once read, so a NUL byte in it would
// make the name used ("..", "Evil.txt") another than the one checked: such a
// member is left unread, with the notice of a name outside the folder.
TEST_F(ZipArchiveTest, AMemberNameHoldingANulByteIsLeftUnreadWithOneNotice)
{
    // The lengths are given because a plain C string would end at the NUL: 2 + 1 + 6 = 9 bytes and
    // 8 + 1 + 4 = 13 bytes.
    const std::vector<std::string> cut = {std::string("..\0/x.txt", 9), std::string("Evil.txt\0.png", 13)};
    std::vector<std::string> names = {"x.txt"};
    names.insert(names.end(), cut.begin(), cut.end());
    // Capturing starts before the open because the notices are given while the directory is read.
    // It ends before the lookups, so the text compared below is what opening alone produced.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(OpenArchive(NamedMembers(names)));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_Archive.GetEntryCount(), names.size());
    // These are the names as they look when cut at the NUL. Neither may lead to the member.
    for (const char* used : {"Pack/..", "Pack/Evil.txt"})
    {
        EXPECT_FALSE(m_Archive.Contains(used)) << used;
        EXPECT_EQ(m_Archive.OpenMember(used, OPEN_READ), nullptr) << used;
    }
    EXPECT_EQ(ReadMember("Pack/x.txt"), "x.txt data");
    EXPECT_EQ(told, "\"t.zip\" holds a file named \"..\", which would lie outside the archive's folder. The game "
                    "leaves that file unread.\n"
                    "\"t.zip\" holds a file named \"Evil.txt\", which would lie outside the archive's folder. The "
                    "game leaves that file unread.\n");
}

TEST_F(ZipArchiveTest, MemberStreamStaysInsideItsMember)
{
    std::vector<TestZipMember> members = NamedMembers({"a.txt", "lines.txt", "c.txt"});
    members[1].data = "first\r\nsecond\nlast";
    ASSERT_TRUE(OpenArchive(members));
    CStream* stream = m_Archive.OpenMember("Pack/lines.txt", OPEN_READ);
    ASSERT_NE(stream, nullptr);
    // 18 bytes: "first" and CR LF are 7, "second" and LF are 7, "last" is 4.
    const uint32_t size = static_cast<uint32_t>(members[1].data.size());
    EXPECT_EQ(stream->GetSize(), size);

    CString line;
    EXPECT_TRUE(stream->ReadLine(line));
    EXPECT_STREQ(line.GetText(), "first");
    // The line is returned without its CR LF, but the position counts both: 5 + 2 = 7.
    EXPECT_EQ(stream->Tell(), 7);
    EXPECT_TRUE(stream->ReadLine(line));
    // The last line has no line end and still counts as a line; only the call after it reports
    // that nothing is left.
    EXPECT_TRUE(stream->ReadLine(line));
    EXPECT_STREQ(line.GetText(), "last");
    EXPECT_FALSE(stream->ReadLine(line));

    // An absolute seek may land on the end itself, 18, but not on 19.
    EXPECT_TRUE(stream->Seek(size));
    EXPECT_FALSE(stream->Seek(size + 1));
    EXPECT_TRUE(stream->Seek(size - 2));
    // From 16 a relative step of 2 would reach the end, which is refused here although the
    // absolute seek allows it; a step of -18 would land before the start. Both failures leave the
    // position at 16, so the step of 1 that follows reaches 17, the final letter.
    EXPECT_FALSE(stream->SeekRelative(2));
    EXPECT_FALSE(stream->SeekRelative(-static_cast<int32_t>(size)));
    EXPECT_TRUE(stream->SeekRelative(1));
    char bytes[8];
    // Eight bytes are asked for and one remains. The read must stop at the member's end and not
    // run on into the directory data or the next member.
    EXPECT_EQ(stream->Read(bytes, sizeof(bytes)), 1u);
    EXPECT_EQ(bytes[0], 't');
    EXPECT_EQ(stream->Read(bytes, sizeof(bytes)), 0u);
    EXPECT_EQ(stream->Write("x", 1), 0u);
    delete stream;
    EXPECT_EQ(ReadMember("Pack/c.txt"), "c.txt data");
}

TEST_F(ZipArchiveTest, StreamsOnSharedAndOwnFilesReadAlternately)
{
    std::vector<TestZipMember> members = MembersWithToolExtras();
    ASSERT_TRUE(OpenArchive(members));
    // The first two streams share the archive's file, so each read has to start from the stream's
    // own position and not from where the other left the file. The third has a file of its own.
    CStream* streams[] = {
        m_Archive.OpenMember("Pack/a.txt", OPEN_READ),
        m_Archive.OpenMember("Pack/c.txt", OPEN_READ),
        m_Archive.OpenMember("Pack/Sub/b.bin", OPEN_READ | OPEN_OWN_ARCHIVE_FILE),
    };
    std::string read[3];
    // Takes one byte from each stream in turn and ends after a round in which none gave any. The
    // streams have different lengths, so one running dry must not stop the others.
    for (bool progress = true; progress;)
    {
        progress = false;
        for (int i = 0; i < 3; i++)
        {
            char byte;
            if (streams[i]->Read(&byte, 1) == 1)
            {
                read[i] += byte;
                progress = true;
            }
        }
    }
    for (CStream* stream : streams)
        delete stream;
    EXPECT_EQ(read[0], members[0].data);
    EXPECT_EQ(read[1], members[2].data);
    EXPECT_EQ(read[2], members[1].data);
}

TEST_F(ZipArchiveTest, ListedEntriesOnlyOpensWhatTheLastEnumerationListed)
{
    ASSERT_TRUE(OpenArchive(NamedMembers({"a.txt", "b.txt", "c.dat"})));
    // The list already holds a.txt, as a loose file met first would.
    CFileNameList list;
    // Enumerate finds a.txt already in the list and does not add it, so that name does not count
    // as listed by this archive.
    OfferFile(list, "Pack/a.txt", 1, 0);
    CSearchSpec search;
    search.SetFolderAndExtension("Pack/", "txt");
    m_Archive.Enumerate(list, search);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(BytesOf(list.GetName(1)), "Pack/b.txt");

    // a.txt is refused because another source supplied it, c.dat because its extension did not
    // match. The restriction lies in the call, not in the archive: without it a.txt opens again
    // below.
    EXPECT_EQ(ReadMember("Pack/a.txt", OPEN_READ, CZipArchive::kListedMembersOnly), "(no stream)");
    EXPECT_EQ(ReadMember("Pack/c.dat", OPEN_READ, CZipArchive::kListedMembersOnly), "(no stream)");
    EXPECT_EQ(ReadMember("Pack/b.txt", OPEN_READ, CZipArchive::kListedMembersOnly), "b.txt data");
    EXPECT_EQ(ReadMember("Pack/a.txt"), "a.txt data");
}

TEST_F(ZipArchiveTest, MemberTimesAreDosTimesInLocalTime)
{
    std::vector<TestZipMember> members = NamedMembers({"a.txt"});
    // 2021-03-14 15:09:26: the seconds are stored halved.
    members[0].dosDate = static_cast<uint16_t>(((2021 - 1980) << 9) | (3 << 5) | 14);
    // Hours start at bit 11, minutes at bit 5, and the seconds field holds 26 / 2 = 13. An even
    // second is used because an odd one could not be stored.
    members[0].dosTime = static_cast<uint16_t>((15 << 11) | (9 << 5) | (26 / 2));
    ASSERT_TRUE(OpenArchive(members));

    // tm counts years from 1900 and months from 0, so March is 2. With tm_isdst at -1, mktime
    // works out daylight saving itself, and the test holds in any time zone.
    std::tm local = {};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = 15;
    local.tm_min = 9;
    local.tm_sec = 26;
    local.tm_isdst = -1;
    // mktime gives seconds since 1970. The file time counts steps of 100 ns since 1601, so the
    // seconds are multiplied by ten million and the distance between the two starting points is
    // added.
    const uint64_t expected = static_cast<uint64_t>(std::mktime(&local)) * 10000000ull + 116444736000000000ull;
    EXPECT_EQ(m_Archive.GetFileTime("Pack/a.txt"), expected);
    // A name under the prefix that is not in the archive gets the time of the archive file; a name
    // outside the prefix gets 0.
    EXPECT_EQ(m_Archive.GetFileTime("Pack/missing.txt"), GetFileTimeOf("Data/t.zip", 0));
    EXPECT_EQ(m_Archive.GetFileTime("Other/a.txt"), 0u);
}

TEST_F(ZipArchiveTest, RewritingTheMiddleMemberKeepsTheOthersAndLeavesAValidDirectory)
{
    std::vector<TestZipMember> members = MembersWithToolExtras();
    ASSERT_TRUE(OpenArchive(members, {}, "/", true));
    const std::string before = FileBytes("Data/t.zip");

    // The name is given in another case on purpose: the rewritten entry must keep the stored
    // spelling "Sub/b.bin", as checked further down.
    CStream* stream = m_Archive.OpenMember("sub/B.BIN", OPEN_CREATE | OPEN_WRITE | OPEN_READ);
    ASSERT_NE(stream, nullptr);
    // 35 bytes in place of 5, so the new data would not fit into the old gap.
    const std::string rewritten = "a longer member than the one before";
    EXPECT_EQ(stream->Write(rewritten.data(), static_cast<uint32_t>(rewritten.size())), rewritten.size());
    EXPECT_TRUE(stream->Close());
    delete stream;

    // The first member has not moved; the third moved down over the second.
    const std::string after = FileBytes("Data/t.zip");
    // These offsets describe the archive before the rewrite: offsets[1] is where the second member
    // began and the third now begins.
    std::vector<uint32_t> offsets = TestZipLocalOffsets(members);
    // The whole member as it lies on disk: 30 bytes of header, 5 of name, 28 of local extra fields
    // and 10 of data, 73 in all. The local extra length is used because that is what the move must
    // carry along.
    const size_t thirdLength = kZipLocalHeaderSize + members[2].name.size() + members[2].localExtra.size() +
                               members[2].data.size();
    EXPECT_EQ(after.substr(0, offsets[1]), before.substr(0, offsets[1]));
    EXPECT_EQ(after.substr(offsets[1], thirdLength), before.substr(offsets[2], thirdLength));

    // The file ends exactly at an end record whose directory is sorted by
    // offset, and it reads back in full.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(after.data());
    ASSERT_EQ(ReadLittleEndian32(bytes + after.size() - kZipEndRecordSize), kZipEndSignature);
    ZipEndFields end;
    // The fields are the end record without its 4-byte signature, so they are decoded from a start
    // 4 bytes later than the record.
    DecodeZipEndFields(bytes + after.size() - kZipEndFieldsSize, end);
    EXPECT_EQ(end.directoryOffset + end.directorySize + kZipEndRecordSize, after.size());
    EXPECT_EQ(end.totalEntries, 3);

    CZipArchive reread;
    ASSERT_TRUE(reread.Open("t.zip", false, "/", false, 0));
    ASSERT_EQ(reread.GetEntryCount(), 3u);
    // The rewritten member now lies behind the others, so it is last by offset and has index 2.
    for (uint32_t i = 1; i < 3; i++)
        EXPECT_LT(reread.GetEntry(i - 1).fields.localHeaderOffset, reread.GetEntry(i).fields.localHeaderOffset);
    const ZipEntry& last = reread.GetEntry(2);
    EXPECT_STREQ(last.name.GetText(), "Sub/b.bin");
    EXPECT_EQ(last.fields.crc32, Crc32(rewritten.data(), rewritten.size()));
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("a.txt", OPEN_READ)), members[0].data);
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("c.txt", OPEN_READ)), members[2].data);
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("Sub/b.bin", OPEN_READ)), rewritten);
}

TEST_F(ZipArchiveTest, RewritingTheLastMemberShrinksTheFile)
{
    std::vector<TestZipMember> members = MembersWithToolExtras();
    // Far more than the five bytes written later, so the new file can only be shorter if it is
    // really cut at its new end.
    members[2].data = std::string(500, 'z');
    ASSERT_TRUE(OpenArchive(members, {}, "/", true));
    CStream* stream = m_Archive.OpenMember("c.txt", OPEN_CREATE | OPEN_WRITE);
    ASSERT_NE(stream, nullptr);
    stream->Write("short", 5);
    delete stream;

    CZipArchive reread;
    ASSERT_TRUE(reread.Open("t.zip", false, "/", false, 0));
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("c.txt", OPEN_READ)), "short");
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("a.txt", OPEN_READ)), members[0].data);
    // BuildTestZip gives the size of the archive as it was before the rewrite.
    EXPECT_LT(FileBytes("Data/t.zip").size(), BuildTestZip(members).size());
}

TEST_F(ZipArchiveTest, RewriteIsRefusedForReadOnlyArchivesAndWhileStreamsAreOpen)
{
    ASSERT_TRUE(OpenArchive(NamedMembers({"a.txt", "b.txt"}), {}, "/", false));
    EXPECT_EQ(m_Archive.OpenMember("a.txt", OPEN_CREATE | OPEN_WRITE), nullptr);

    // A rewrite moves other members' bytes, which would pull the data from under a reader. A
    // reader with its own file handle is affected just as much, so both kinds must block it.
    for (uint32_t readerFlags : {OPEN_READ, OPEN_READ | OPEN_OWN_ARCHIVE_FILE})
    {
        ASSERT_TRUE(OpenArchive(NamedMembers({"a.txt", "b.txt"}), {}, "/", true));
        CStream* reader = m_Archive.OpenMember("b.txt", readerFlags);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(m_Archive.OpenMember("a.txt", OPEN_CREATE | OPEN_WRITE), nullptr) << readerFlags;
        // The reader has to go before the next round writes and opens the archive again.
        delete reader;
    }
}

TEST_F(ZipArchiveTest, NoMemberOpensWhileARewriteIsUnderway)
{
    ASSERT_TRUE(OpenArchive(NamedMembers({"a.txt", "b.txt", "c.txt"}), {}, "/", true));
    CStream* writer = m_Archive.OpenMember("a.txt", OPEN_CREATE | OPEN_WRITE);
    ASSERT_NE(writer, nullptr);
    writer->Write("new a", 5);
    // While the writer is open the members behind it are being moved, so reading, reading through
    // an own file and a second rewrite are all refused.
    EXPECT_EQ(m_Archive.OpenMember("b.txt", OPEN_READ), nullptr);
    EXPECT_EQ(m_Archive.OpenMember("c.txt", OPEN_READ | OPEN_OWN_ARCHIVE_FILE), nullptr);
    EXPECT_EQ(m_Archive.OpenMember("c.txt", OPEN_CREATE | OPEN_WRITE), nullptr);
    // Writing goes on after the refusals to show that they left the rewrite undisturbed.
    writer->Write(" and more", 9);
    delete writer;

    // The object that did the rewrite must find all members at their new offsets without being
    // opened again; the second object then checks the same on disk.
    EXPECT_EQ(ReadMember("a.txt"), "new a and more");
    EXPECT_EQ(ReadMember("b.txt"), "b.txt data");
    CZipArchive reread;
    ASSERT_TRUE(reread.Open("t.zip", false, "/", false, 0));
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("a.txt", OPEN_READ)), "new a and more");
    EXPECT_EQ(ReadAndDelete(reread.OpenMember("c.txt", OPEN_READ)), "c.txt data");
}

TEST_F(ZipArchiveTest, DeferredArchiveReadsItsDirectoryOnFirstUse)
{
    WriteZip("Data/t.zip", NamedMembers({"a.txt"}));
    ASSERT_TRUE(m_Archive.Open("t.zip", false, "Pack/", true, 0));
    // Asking for the count does not trigger the reading; Contains does, and the count follows.
    EXPECT_EQ(m_Archive.GetEntryCount(), 0u);
    EXPECT_TRUE(m_Archive.Contains("Pack/a.txt"));
    EXPECT_EQ(m_Archive.GetEntryCount(), 1u);
}

using ZipArchiveDeathTest = ZipArchiveTest;

// The alias gives these tests a suite name ending in DeathTest, which googletest runs ahead of the
// other suites. The statement inside EXPECT_EXIT runs in a child process, so the fixture's own
// archive is not changed by it.
TEST_F(ZipArchiveDeathTest, CompressedMemberStopsTheProgram)
{
    std::vector<TestZipMember> members = NamedMembers({"a.txt", "packed.txt"});
    // Method 8 is deflate, while 0 means stored. The program stops while opening the archive,
    // before anyone asks for the member.
    members[1].method = 8;
    WriteZip("Data/t.zip", members);
    EXPECT_EXIT(m_Archive.Open("t.zip", false, "/", false, 0), testing::ExitedWithCode(255),
                "Compressed Zip File Found\nt.zip has been created using an unsupported type of compression");
}

TEST_F(ZipArchiveDeathTest, DamagedDeferredArchiveStopsTheProgramAtFirstUse)
{
    m_Folder.WriteFile("Data/t.zip", "not an archive at all");
    // A deferred open succeeds even on this text because nothing is read yet. The fault comes out
    // at the first lookup and ends the program, where an immediate open would have returned false.
    ASSERT_TRUE(m_Archive.Open("t.zip", false, "Pack/", true, 0));
    EXPECT_EXIT(m_Archive.Contains("Pack/a.txt"), testing::ExitedWithCode(255),
                "FATAL ERROR IN ZIP\nThere is something wrong with t.zip.  It may be an empty or damaged archive.");
}

TEST_F(ZipArchiveDeathTest, MemberWhoseLocalHeaderIsMissingStopsTheProgramWhenOpened)
{
    std::string zip = BuildTestZip(NamedMembers({"a.txt", "b.txt"}));
    // Spoils the first signature byte of the second local header only. The directory is intact, so
    // the archive opens and a.txt reads; the fault shows when b.txt is opened.
    zip[TestZipLocalOffsets(NamedMembers({"a.txt", "b.txt"}))[1]] = 'X';
    m_Folder.WriteFile("Data/t.zip", zip);
    ASSERT_TRUE(m_Archive.Open("t.zip", false, "/", false, 0));
    EXPECT_EQ(ReadMember("a.txt"), "a.txt data");
    EXPECT_EXIT(m_Archive.OpenMember("b.txt", OPEN_READ), testing::ExitedWithCode(255),
                "FATAL ERROR IN ZIP\nThere is something wrong with t.zip");
}

// A store-only member has nothing but its CRC-32 to tell damage by: the
// first open for reading checks it, and a member whose bytes do not match
// is left out (once told) while its whole neighbours read as ever. A check
// sum of 0 is none, as appended members carry.
TEST_F(ZipArchiveTest, AMemberWhoseBytesDoNotMatchItsCheckSumIsLeftOutWithOneNotice)
{
    std::vector<TestZipMember> members = NamedMembers({"whole.txt", "damaged.txt"});
    members[0].data = "whole bytes";
    members[1].data = "damaged bytes";
    std::string archive = BuildTestZip(members);
    // Changed after the check sum was computed. The search cannot hit the name, since
    // "damaged.txt" does not contain "damaged bytes".
    archive[archive.find("damaged bytes")] = 'D';
    m_Folder.WriteFile("Data/t.zip", archive);
    ASSERT_TRUE(m_Archive.Open("t.zip", false, "Pack/", false, 0));

    // Both refusals fall within one capture, so a second notice for the same member, even through
    // an own file, would fail the comparison.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadMember("Pack/damaged.txt"), "(no stream)");
    EXPECT_EQ(ReadMember("Pack/damaged.txt", OPEN_READ | OPEN_OWN_ARCHIVE_FILE), "(no stream)");
    EXPECT_EQ(ReadMember("Pack/whole.txt"), "whole bytes");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\"damaged.txt\" in the archive \"t.zip\" is damaged (its bytes do not match their check sum) and is "
              "not used.\n");
}

// A reader's bound refuses a member by the size the directory states,
// before its bytes are checked or read (the damaged byte below would
// otherwise be told as a check-sum fault): once told, as good as missing
// for that reader, while a reader that admits the size gets it.
TEST_F(ZipArchiveTest, AMemberStatedLargerThanTheReadersBoundIsRefusedUnreadWithOneNotice)
{
    std::vector<TestZipMember> members = NamedMembers({"ten.txt"});
    members[0].data = "ten bytes!";
    ASSERT_TRUE(OpenArchive(members));

    testing::internal::CaptureStderr();
    // The member has 10 bytes: a bound of 9 refuses it and a bound of 10, equal to the size,
    // admits it. Two rounds give two refusals but a single notice, and a refusal does not spoil
    // the open that follows.
    for (uint32_t flags : {OPEN_READ, OPEN_READ | OPEN_OWN_ARCHIVE_FILE})
    {
        EXPECT_EQ(ReadAndDelete(m_Archive.OpenMember("Pack/ten.txt", flags, CZipArchive::kAnyMember, ReadBound{9})),
                  "(no stream)");
        EXPECT_EQ(ReadAndDelete(m_Archive.OpenMember("Pack/ten.txt", flags, CZipArchive::kAnyMember, ReadBound{10})),
                  "ten bytes!");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\"ten.txt\" in the archive \"t.zip\" is damaged (it is larger than any file of its kind) and is not "
              "used.\n");
}

// The directory is read no further than its bound: an archive grown with
// zeros after its end record reads as it did, without the zeros being read.
TEST_F(ZipArchiveTest, ZerosAfterTheDirectoryAreNeverRead)
{
    std::vector<TestZipMember> members = NamedMembers({"a.txt", "b.txt"});
    m_Folder.WriteFile("Data/t.zip", BuildTestZip(members));
    // Growing the file fills it with zeros up to 2147483648 bytes, one more than a signed 32-bit
    // number holds. The operand is uintmax_t because 2 << 30 would overflow an int.
    std::filesystem::resize_file(m_Folder.Path() + "Data/t.zip", uintmax_t{2} << 30);
    ASSERT_TRUE(m_Archive.Open("t.zip", false, "Pack/", false, 0));
    EXPECT_EQ(ReadMember("Pack/b.txt"), members[1].data);
}
