/*
 * Pins down how CString stores and changes text. Copies share one counted representation, and
 * pointer comparisons show when a write has moved a string to storage of its own. A text is held
 * in either 8-bit or 16-bit characters; operations widen it when needed, and NarrowWhereItFits
 * goes back where no character is lost. The later tests cover appending, joining and splitting
 * paths, and substrings, including calls where source and destination are the same object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/strings/ref_string.h"

namespace {

std::u16string WideOf(const CString& text)
{
    return std::u16string(text.GetWideText(), text.GetLength());
}

CString Wide(const char16_t* text)
{
    return CString(text);
}

} // namespace

TEST(CStringSharing, CopiesShareUntilOneIsWritten)
{
    CString original("abc");
    CString copy(original);
    EXPECT_EQ(original.GetText(), copy.GetText());

    copy.Append("d");
    EXPECT_STREQ(original.GetText(), "abc");
    EXPECT_STREQ(copy.GetText(), "abcd");
    EXPECT_NE(original.GetText(), copy.GetText());
}

TEST(CStringSharing, InPlaceEditOfACopyLeavesTheOriginal)
{
    CString original("abc");
    CString copy = original;
    copy.SetAt(0, 'x');
    copy.MakeUpper();
    EXPECT_STREQ(original.GetText(), "abc");
    EXPECT_STREQ(copy.GetText(), "XBC");
}

// A default string, an empty literal and a null pointer end up at the same address, so making an
// empty string needs no storage of its own.
TEST(CStringSharing, EmptyStringsShareOneRepresentationUntilWritten)
{
    CString first;
    CString second("");
    CString third(static_cast<const char*>(nullptr));
    EXPECT_EQ(first.GetText(), second.GetText());
    EXPECT_EQ(first.GetText(), third.GetText());

    second.Append("x");
    EXPECT_NE(first.GetText(), second.GetText());
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(third.IsEmpty());
    EXPECT_TRUE(CString().IsEmpty());

    second.Empty();
    EXPECT_EQ(first.GetText(), second.GetText());
}

// Threads make empty strings at once, so the shared representation is never
// counted, and it reads as shared so that every write leaves it first.
TEST(CStringSharing, TheEmptyRepresentationIsNeverCountedNorWritten)
{
    const int32_t count = CString::GetEmptyRep()->m_RefCount;
    {
        CString first;
        CString second(first);
        CString third;
        third = second;
        third.Truncate();
        EXPECT_EQ(CString::GetEmptyRep()->m_RefCount, count);
        EXPECT_GT(count, 1);

        // Both calls leave the text empty but count as writes: storing a zero in the shared
        // representation would write to memory that other threads read, so each string moves to
        // its own storage.
        first.ReleaseBuffer(0);
        second.SetAt(0, 0);
        EXPECT_NE(first.GetText(), CString().GetText());
        EXPECT_NE(second.GetText(), CString().GetText());
    }
    EXPECT_EQ(CString::GetEmptyRep()->m_RefCount, count);
}

TEST(CStringSharing, SelfAssignmentKeepsTheText)
{
    CString text("abc");
    CString& alias = text;
    // Both sides hold the same representation; releasing the old one before taking the new one
    // would lose the text.
    text = alias;
    EXPECT_STREQ(text.GetText(), "abc");
}

TEST(CStringCapacity, AllocationIsExactAndReservedRoomIsWrittenInPlace)
{
    CString text("abc");
    text.Append("de");
    EXPECT_EQ(text.GetSpareCapacity(), 0u);

    text.Reserve(20);
    const char* storage = text.GetText();
    text.Append("fgh");
    EXPECT_EQ(text.GetText(), storage);
    // Reserve(20) sets the total room, not extra room: 20 less the 5 + 3 characters held leaves
    // 12. The append fits, so the address is unchanged.
    EXPECT_EQ(text.GetSpareCapacity(), 12u);
}

TEST(CStringCapacity, ReserveKeepsASharedStringWithEnoughRoomShared)
{
    CString text("abcdef");
    CString copy(text);
    text.Reserve(3);
    EXPECT_EQ(text.GetText(), copy.GetText());
}

TEST(CStringCapacity, AssigningShorterTextReusesAnUnsharedRepresentation)
{
    CString text("a longer text");
    const char* storage = text.GetText();
    // Reuse depends on two things: the room for 13 characters is enough for 5, and no other string
    // shares it.
    text = "short";
    EXPECT_EQ(text.GetText(), storage);
    EXPECT_STREQ(text.GetText(), "short");
}

TEST(CStringCapacity, TruncateKeepsStorageUnlessShared)
{
    CString text("abc");
    const char* storage = text.GetText();
    text.Truncate();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetText(), storage);

    CString shared("abc");
    CString copy(shared);
    // The storage can't be emptied in place while copy still reads it, so the string switches to
    // the shared empty representation instead.
    shared.Truncate();
    EXPECT_EQ(shared.GetText(), CString().GetText());
    EXPECT_STREQ(copy.GetText(), "abc");
}

TEST(CStringCapacity, BufferKeepsTextAndIsTerminatedOnRelease)
{
    CString text("ab");
    CString copy(text);
    // GetBuffer splits the string from copy, makes room for ten characters and keeps the text
    // "ab", so writing can continue at index 2.
    char* buffer = text.GetBuffer(10);
    EXPECT_STREQ(buffer, "ab");
    buffer[2] = 'c';
    buffer[3] = 0;
    // Without an argument the length is found by looking for the terminator, so the zero at index
    // 3 has to be written first.
    text.ReleaseBuffer();
    EXPECT_STREQ(text.GetText(), "abc");
    EXPECT_STREQ(copy.GetText(), "ab");

    // Asking for 0 doesn't cut the text. "abc" becomes "axc", and the explicit length 2 then cuts
    // it to "ax".
    text.GetBuffer(0)[1] = 'x';
    text.ReleaseBuffer(2);
    EXPECT_STREQ(text.GetText(), "ax");
}

TEST(CStringCapacity, BufferForOverwriteLeavesSharersAlone)
{
    CString text("abc");
    CString copy(text);
    char* buffer = text.GetBufferForOverwrite(5);
    std::memcpy(buffer, "hello", 5);
    // The memcpy wrote no terminator; the given length 5 tells the string where the text ends.
    text.ReleaseBuffer(5);
    EXPECT_STREQ(text.GetText(), "hello");
    EXPECT_STREQ(copy.GetText(), "abc");
}

TEST(CStringConstruction, RepeatedCharacterPicksItsWidth)
{
    CString dashes('-', 3);
    EXPECT_STREQ(dashes.GetText(), "---");
    EXPECT_FALSE(dashes.IsWide());

    CString wide(u'\u4E2D', 2);
    EXPECT_TRUE(wide.IsWide());
    EXPECT_EQ(WideOf(wide), u"\u4E2D\u4E2D");

    EXPECT_TRUE(CString('x', 0).IsEmpty());
}

TEST(CStringConstruction, WideTextStaysWideEvenWhenEmpty)
{
    CString wide(u"");
    EXPECT_TRUE(wide.IsWide());
    EXPECT_TRUE(wide.IsEmpty());
    // A null wide pointer gives the ordinary narrow empty string, unlike the empty wide literal
    // above.
    EXPECT_FALSE(CString(static_cast<const char16_t*>(nullptr)).IsWide());
}

TEST(CStringConstruction, WideBufferStopsAtATerminator)
{
    // The count is an upper limit: 4 units are offered, but the zero at index 2 ends the text
    // after "ab".
    const char16_t units[] = {u'a', u'b', 0, u'c'};
    CString text;
    text.Assign(units, 4);
    EXPECT_TRUE(text.IsWide());
    EXPECT_EQ(WideOf(text), u"ab");

    text.Assign(u"abcdef", 3);
    EXPECT_EQ(WideOf(text), u"abc");
}

TEST(CStringConstruction, ByteBufferNeedsNoTerminator)
{
    CString text;
    text.Assign("abcdef", 3);
    EXPECT_STREQ(text.GetText(), "abc");
    text.Assign("abc", 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringConstruction, LengthsInCharactersAndBytes)
{
    CString narrow("abc");
    EXPECT_EQ(narrow.GetLength(), 3u);
    EXPECT_EQ(narrow.GetByteLength(), 3u);
    // The byte size adds one terminator of the text's own width: 3 + 1 here, 6 + 2 for the wide
    // text.
    EXPECT_EQ(narrow.GetByteSize(), 4u);

    CString wide(u"abc");
    EXPECT_EQ(wide.GetLength(), 3u);
    EXPECT_EQ(wide.GetByteLength(), 6u);
    EXPECT_EQ(wide.GetByteSize(), 8u);
}

TEST(CStringAccess, CheckedGetAtAnswersZeroPastTheEnd)
{
    CString text("ab");
    EXPECT_EQ(text.GetAt(1), u'b');
    EXPECT_EQ(text.GetAt(2), 0);
    EXPECT_EQ(text.GetAt(100), 0);
    // Index 0 of an empty string is its terminator, so even the unchecked read has a zero to
    // return.
    EXPECT_EQ(CString().GetAtUnchecked(0), 0);
}

// A text is narrowed only where every character fits a byte: a letter
// past U+00FF is never lost.
TEST(CStringWidth, StoringALargeCharacterWidensAndNarrowingKeepsIt)
{
    CString text("abc");
    text.SetAt(1, u'\u4E2D');
    EXPECT_TRUE(text.IsWide());
    EXPECT_EQ(WideOf(text), u"a\u4E2Dc");
    EXPECT_FALSE(text.FitsInEightBits());

    // One character above U+00FF is enough to refuse; the whole text stays wide and unchanged.
    EXPECT_FALSE(text.NarrowWhereItFits());
    EXPECT_TRUE(text.IsWide());
    EXPECT_EQ(WideOf(text), u"a\u4E2Dc");

    text.SetAt(1, u'\u00E9');
    EXPECT_TRUE(text.NarrowWhereItFits());
    EXPECT_FALSE(text.IsWide());
    // The literal is split because a hex escape takes as many hex digits as follow, and "c" would
    // be one of them.
    EXPECT_STREQ(text.GetText(), "a\xE9" "c");
}

TEST(CStringWidth, AssigningEightBitTextNarrows)
{
    CString text(u"\u4E2D");
    text = "xyz";
    EXPECT_FALSE(text.IsWide());
    EXPECT_STREQ(text.GetText(), "xyz");
}

TEST(CStringWidth, LatinOneBytesWidenToTheSameValues)
{
    CString text("\xE9t\xE9");
    // Bytes are widened by value as Latin-1, not decoded as UTF-8: 0xE9 becomes U+00E9 and the
    // length stays 3.
    text.MakeWide();
    EXPECT_TRUE(text.IsWide());
    EXPECT_EQ(WideOf(text), u"\u00E9t\u00E9");
    EXPECT_TRUE(text.FitsInEightBits());
}

TEST(CStringWidth, AppendingWideTextWidensEvenWithoutLargeCharacters)
{
    CString text("ab");
    text.Append(Wide(u"c"));
    EXPECT_TRUE(text.IsWide());
    EXPECT_EQ(WideOf(text), u"abc");

    CString empty;
    // Even an empty wide text makes the result wide; the width follows the operand, not its
    // characters.
    empty.Append(Wide(u""));
    EXPECT_TRUE(empty.IsWide());

    CString wide(u"\u4E2D");
    wide.Append("\xE9");
    EXPECT_EQ(WideOf(wide), u"\u4E2D\u00E9");
}

TEST(CStringWidth, LargeRepeatedOrInsertedCharactersWiden)
{
    CString repeated("a");
    repeated.AppendRepeated(u'\u4E2D', 2);
    EXPECT_EQ(WideOf(repeated), u"a\u4E2D\u4E2D");

    CString inserted("ac");
    inserted.Insert(1, u'\u4E2D');
    EXPECT_EQ(WideOf(inserted), u"a\u4E2Dc");

    CString narrow("a");
    narrow.AppendRepeated('b', 3);
    EXPECT_FALSE(narrow.IsWide());
    EXPECT_STREQ(narrow.GetText(), "abbb");
}

TEST(CStringAppend, AppendOfACountIsClippedToTheOtherString)
{
    CString text("ab");
    text.Append(CString("xyz"), 10);
    EXPECT_STREQ(text.GetText(), "abxyz");
    text.Append(CString("123"), 2);
    EXPECT_STREQ(text.GetText(), "abxyz12");
}

TEST(CStringAppend, AppendingItselfDoublesTheText)
{
    CString text("ab");
    text.Append(text);
    EXPECT_STREQ(text.GetText(), "abab");
    // The source pointer lies in the string's own storage, so the old storage has to last until
    // the characters are copied to the larger one.
    text.Append(text.GetText());
    EXPECT_STREQ(text.GetText(), "abababab");
}

TEST(CStringAppend, OperatorsAppendTextAndSingleBytes)
{
    CString text("a");
    text += "b";
    text += CString("c");
    text += 'd';
    text += static_cast<const char*>(nullptr);
    EXPECT_STREQ(text.GetText(), "abcd");
}

TEST(CStringAppend, DelimitedAppendsTheSeparatorOnlyBetweenTexts)
{
    struct Case {
        const char* start;
        const char* addition;
        const char* expected;
    };
    const Case cases[] = {
        {"", "a", "a"},
        {"a", "b", "a, b"},
        {"a", "", "a"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CString text(c.start);
        text.AppendDelimited(", ", c.addition);
        EXPECT_STREQ(text.GetText(), c.expected) << c.start << " + " << c.addition;
    }
}

TEST(CStringPaths, AppendPathPutsOneSlashBetween)
{
    struct Case {
        const char* start;
        const char* addition;
        const char* expected;
    };
    // A separator of either kind at the end is kept and not doubled. An empty start gets no slash,
    // which would turn a relative path into an absolute one, while an empty or null addition still
    // leaves a closing slash after a non-empty start.
    const Case cases[] = {
        {"", "b", "b"},
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a", "", "a/"},
        {"a\\", "b", "a\\b"},
        {"a\\", "", "a\\"},
        {"a", nullptr, "a/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CString fromText(c.start);
        fromText.AppendPath(c.addition);
        EXPECT_STREQ(fromText.GetText(), c.expected) << c.start << " + " << (c.addition ? c.addition : "null");

        CString fromString(c.start);
        fromString.AppendPath(CString(c.addition));
        EXPECT_STREQ(fromString.GetText(), c.expected);
    }
}

TEST(CStringPaths, AssignPathJoinsFolderNameAndExtension)
{
    CString path;
    path.AssignPath("Data/Sounds", "Hit", ".wav");
    EXPECT_STREQ(path.GetText(), "Data/Sounds/Hit.wav");
    path.AssignPath("", "Hit");
    EXPECT_STREQ(path.GetText(), "Hit");
    path.AssignPath(nullptr, "Hit");
    EXPECT_STREQ(path.GetText(), "Hit");
    path.AssignPath("Data", "Hit");
    EXPECT_STREQ(path.GetText(), "Data/Hit");
    path.AssignPath("Data/", "Hit");
    EXPECT_STREQ(path.GetText(), "Data/Hit");
    path.AssignPath("C:\\Games\\", "Data");
    EXPECT_STREQ(path.GetText(), "C:\\Games\\Data");
}

TEST(CStringPaths, FlatPathMarksTheLastPartOfTheSourcePath)
{
    CString path;
    // The mark "-" goes before the last part of the second argument: "Data/Bricks/Red" becomes
    // "Data/Bricks/-Red". An extension is joined without a slash, and the backslash in "Data\Red"
    // comes out as a slash.
    path.AssignFlatPath("Cache", "Data/Bricks/Red", "Properties.txt", nullptr);
    EXPECT_STREQ(path.GetText(), "Cache/Data/Bricks/-Red/Properties.txt");
    path.AssignFlatPath("Cache", "Frames/Ball", ".frm");
    EXPECT_STREQ(path.GetText(), "Cache/Frames/-Ball.frm");
    path.AssignFlatPath("Cache", "Data\\Red", "P.txt", ".bak");
    EXPECT_STREQ(path.GetText(), "Cache/Data/-Red/P.txt.bak");
}

TEST(CStringPaths, SplitPathAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The separator belongs to neither part, so "/Hit.wav" and "Hit.wav" give the same two pieces
    // and the root slash can't be recovered from them.
    const Case cases[] = {
        {"Data/Sounds/Hit.wav", "Data/Sounds", "Hit.wav"},
        {"Hit.wav", "", "Hit.wav"},
        {"/Hit.wav", "", "Hit.wav"},
        {"Data\\Hit.wav", "Data", "Hit.wav"},
        {"Data/", "Data", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CString folder("old");
        CString name("old");
        SplitPath(CString(c.path), &folder, &name);
        EXPECT_STREQ(folder.GetText(), c.folder) << c.path;
        EXPECT_STREQ(name.GetText(), c.name) << c.path;
    }
    CString name;
    SplitPath("a/b", nullptr, &name);
    EXPECT_STREQ(name.GetText(), "b");

    // A bare name is shared, not copied, and a path may be either out.
    const CString bare("Hit.wav");
    SplitPath(bare, nullptr, &name);
    EXPECT_EQ(name.GetText(), bare.GetText());
    CString folder("Data/Sounds/Hit.wav");
    // The source is also the folder result, so the name has to be taken before the folder
    // overwrites the path, or the path kept alive meanwhile.
    SplitPath(folder, &folder, &name);
    EXPECT_STREQ(folder.GetText(), "Data/Sounds");
    EXPECT_STREQ(name.GetText(), "Hit.wav");
    SplitPath(name, &folder, &name);
    EXPECT_STREQ(folder.GetText(), "");
    EXPECT_STREQ(name.GetText(), "Hit.wav");
}

// A path a text shows splits with every character kept, however wide:
// nothing is narrowed to "*" on its way to a list's row.
TEST(CStringPaths, SplitPathKeepsWideTextWhole)
{
    struct Case {
        std::u16string path;
        std::u16string folder;
        std::u16string name;
    };
    // The last row's character lies outside the 16-bit range and takes two units, which have to
    // stay together.
    const Case cases[] = {
        {u"\u0423\u0440\u043E\u0432\u043D\u0438/\u0414\u043E\u0440\u043E\u0433\u0438", u"\u0423\u0440\u043E\u0432\u043D\u0438",
         u"\u0414\u043E\u0440\u043E\u0433\u0438"},
        {u"\u65E5\u672C", u"", u"\u65E5\u672C"},
        {u"Rounds\\\u041B\u0451\u0434 \u2744", u"Rounds", u"\u041B\u0451\u0434 \u2744"},
        {u"\u0423/Caf\u00E9", u"\u0423", u"Caf\u00E9"},
        {u"/\U0001F3B2", u"", u"\U0001F3B2"},
    };
    for (const Case& c : cases) {
        CString folder("old");
        CString name("old");
        SplitPath(CString(c.path.c_str()), &folder, &name);
        EXPECT_EQ(WideOf(folder), c.folder);
        EXPECT_EQ(WideOf(name), c.name);
    }
}

TEST(CStringSubstrings, CountsAreClippedAndWholeTextsShared)
{
    CString text("abc");
    CString out("old");
    EXPECT_TRUE(text.Mid(out, 3).IsEmpty());
    EXPECT_TRUE(text.Mid(out, 7).IsEmpty());
    EXPECT_EQ(text.Mid(out, 0).GetText(), text.GetText());
    EXPECT_STREQ(text.Mid(out, 1, 10).GetText(), "bc");
    EXPECT_STREQ(text.Mid(out, 1, 1).GetText(), "b");
    EXPECT_TRUE(text.Mid(out, 1, 0).IsEmpty());
    EXPECT_TRUE(text.Mid(out, 4, 2).IsEmpty());
    EXPECT_EQ(text.Mid(out, 0, 3).GetText(), text.GetText());
    EXPECT_STREQ(text.Left(out, 2).GetText(), "ab");
    EXPECT_STREQ(text.Right(out, 2).GetText(), "bc");
    // Asking for five of three characters yields the whole text, which is shared instead of
    // copied, so the addresses match.
    EXPECT_EQ(text.Right(out, 5).GetText(), text.GetText());
    EXPECT_TRUE(text.Right(out, 0).IsEmpty());
}

TEST(CStringSubstrings, OutMayBeTheSourceAndWidthIsKept)
{
    CString text("abcdef");
    // Source and result are one object: the characters at 2, 3 and 4 have to be read before the
    // old text is released.
    text.Mid(text, 2, 3);
    EXPECT_STREQ(text.GetText(), "cde");

    CString wide(u"a\u4E2Dc");
    CString out;
    wide.Mid(out, 1);
    EXPECT_TRUE(out.IsWide());
    EXPECT_EQ(WideOf(out), u"\u4E2Dc");

    CString left;
    left.AssignLeft(CString("hello"), 4);
    EXPECT_STREQ(left.GetText(), "hell");
}
